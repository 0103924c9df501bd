#pragma once
// Command-line options of the spirewarden program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool console = false;
    bool demo = false;
    bool validateContent = false;
    bool analyticsReport = false;
    bool json = false;
    double demoSeconds = 90.0;
    std::optional<uint32_t> seed;
    /// The window's size in pixels (--window WxH); portrait phones are 9:16 to 9:21.
    int windowWidth = 540;
    int windowHeight = 960;
    /// The window's frame-rate cap (--max-fps N; 0 lifts it); unset: the display's refresh
    /// rate (else 60) where vsync does not hold the frames back, no cap where it does.
    std::optional<double> maxFps;
    std::string dataDir;
    std::string contentDir;
    std::string evaluateStrokes;  // --evaluate-strokes FILE
    bool learnStrokes = false;    // --learn: the evaluation learns each person's hand as the game does
    bool autoplay = false;
    /// Whole runs the built-in player plays (--runs N); set only when given.
    std::optional<int> runs;
    std::string policy = "first";  // --policy NAME
    std::string profile;           // --profile FILE, a save to start from
    /// The scene (1-based) every run is played on (--scene N); set only when given.
    std::optional<int> scene;
    /// The autoplay stops after the run that clears this scene (--until-cleared N); set only when given.
    std::optional<int> untilCleared;
    std::string balanceReport;     // --balance-report OUT_DIR
    /// The report's campaigns: how many (one seed each) and the runs each may take at most.
    int campaigns = 20;
    int campaignRuns = 150;
    /// Autoplay processes the report runs at once.
    int jobs = 4;
};

/// Parses argv; on a bad option returns false and sets `error` to a message naming it.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

}  // namespace app
