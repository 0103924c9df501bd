#pragma once
// --evaluate-strokes: runs the game's stroke recogniser over a file of human-drawn strokes
// (one JSON object a line: {"gesture":"circle","points":[[x,y,t],…],…}, screen pixels, y down)
// and reports how often spell shapes cast their spell, how often other shapes cast nothing, and
// the time per stroke.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "game/skills/mana/SpellRecognizer.h"

namespace app {

struct StrokeSample {
    std::string gesture;
    int64_t subject = 0;  // who drew it (one person when the file does not say)
    std::vector<engine::Vector2> points;  // y up, as the game's reference coordinates
    int line = 0;
};

class StrokeEvaluation {
public:
    // Input bounds: a line of the logs is a few kilobytes; these are far above any real stroke.
    static constexpr size_t kMaxLineBytes = 1 << 20;
    static constexpr size_t kMaxPoints = 4096;       // as the console's `draw` takes
    static constexpr double kMaxCoordinate = 1e6;    // pixels either way
    static constexpr size_t kMaxStrokes = 200000;

    /// Reads every stroke of `path`. On failure returns false with `error` naming the file and line.
    static bool Load(const std::string& path, std::vector<StrokeSample>& out, std::string& error);
    /// Scores `samples` with `recognizer`: the report printed by the command.
    static nlohmann::ordered_json Evaluate(const std::vector<StrokeSample>& samples,
                                           const game::SpellRecognizer& recognizer);
    /// The same while learning as the game does: each subject's strokes in the file's order, each
    /// with their own learnt templates; a subject's first `kWarmUp` strokes of each spell teach
    /// but are not scored (the report's "learn" says how many were fed and kept).
    static nlohmann::ordered_json EvaluateLearning(const std::vector<StrokeSample>& samples,
                                                   game::SpellRecognizer& recognizer);
    static constexpr int kWarmUp = 5;
    /// The command: prints one JSON object on standard output and returns the exit status.
    static int Run(const std::string& path, bool learn = false);
};

}  // namespace app
