/*
 * Turns the command line into an Options in two stages. One pass from left to right matches each
 * argument, checks its value and stores it; the checks after the loop then refuse options that do
 * not go together, so the order they were typed in does not matter. The first problem ends the
 * parse with false and one message in `error`, and the fields set before it stay set. An option
 * given twice keeps its last value.
 */
#include "app/Options.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace app {
namespace {
// The type of `out` decides what is read: a double for the demo's length, unsigned for the seed
// and window, int for the rest. Ranges are left to the callers.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    return engine::numbers::Parse(text, out);
}
// A demo long enough to show a frame and short enough to end today; from_chars also reads
// "inf", "nan" and 1e300, none of which is a duration.
constexpr double kMinDemoSeconds = 0.1, kMaxDemoSeconds = 86400;
// Also the upper limit of --campaign-runs. The help text and the error for --runs spell the number
// out by hand, so a change here must be made there too.
constexpr int kMaxRuns = 100000;
// Shared by --scene and --until-cleared, whose errors print this constant. It only bounds the
// number typed; whether the content has such a scene is not checked here.
constexpr int kMaxScenes = 99;
constexpr int kMaxFps = 1000;
}  // namespace

const char* UsageText() {
    // Adjacent literals join into one constant string, so the pointer stays valid for the whole
    // run. The limits and defaults in it are plain text that nothing ties to the constants above
    // or to the parser's checks.
    return "Usage: spirewarden [options]\n"
           "\n"
           "Spirewarden: defend the spire against waves of enemies.\n"
           "\n"
           "Options:\n"
           "  --headless            run without a window on a virtual clock, as fast as the CPU allows\n"
           "  --console             automation console: JSON commands on standard input, one answer\n"
           "                        per line on standard output (with or without --headless)\n"
           "  --demo [SECONDS]      play real levels through the screens for SECONDS of real time\n"
           "                        (default 90, at most 86400) printing their progress, then exit;\n"
           "                        headless runs them as fast as the CPU allows\n"           "  --data-dir DIR        the persistent data folder (save file, preferences, analytics)\n"
           "  --content-dir DIR     where the game content lives (default: the built-in content folder)\n"
           "  --seed N              fix the random source (whole number)\n"
           "  --window WxH          the window's size in pixels (default 540x960); headless, the\n"
           "                        virtual screen's\n"
           "  --max-fps N           hold the window to N frames a second (0: no cap; default: the\n"
           "                        display's refresh rate, else 60, when vsync is not available)\n"
           "  --validate-content    check every table and reference of the content, then exit\n"
           "  --evaluate-strokes FILE  score the stroke recogniser on a file of drawn strokes, then exit;\n"
           "                        with --learn it learns each subject's hand as the game does and\n"
           "                        scores their strokes after the first five of each spell\n"
           "  --autoplay            with --headless: the built-in player plays whole runs through the\n"
           "                        screens and prints one JSON line per run, then exits\n"
           "  --runs N              runs to play (default 1; 1 to 100000)\n"
           "  --policy NAME         how the player plays: first (default), greedy or random\n"
           "  --profile FILE        start from a copy of this save (the file itself is never changed)\n"
           "  --scene N             play every run on scene N, turned to on the menu (it must be unlocked)\n"
           "  --until-cleared N     with --autoplay: stop after the run that clears scene N\n"
           "  --balance-report DIR  play a matrix of profiles and policies (--runs N each, default 10)\n"
           "                        and greedy campaigns from a new profile, and write DIR/index.html\n"
           "                        with tables and charts, then exit\n"
           "  --campaigns N         the report's campaigns, one seed each (default 20; 0 to 1000)\n"
           "  --campaign-runs N     runs a campaign plays at most before it counts as stuck (default 150)\n"
           "  --jobs N              autoplay processes the report runs at once (default 4; 1 to 64)\n"
           "  --analytics-report    print the analytics of the data folder (--json for machines), then exit\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n";
}

// `args` must not include the program's own name, since every element is matched as an option and
// that one would be refused as unknown. Fields whose option is absent keep what the caller passed
// in.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    // A flag is needed because the values cannot tell: `--jobs 4` asks for the very number the
    // help names as the default.
    bool reportOnly = false;  // an option that means something to the balance report alone
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves `i` onto it, so the loop's own
        // step goes past it. Anything starting with two dashes counts as the next option, not a
        // value: `--seed --headless` fails here, while `--max-fps -5` gets through and is refused
        // by its range check. On null the error is already written, so callers just return false.
        // The pointer refers into `args`, which nothing changes during the parse.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--console") {
            o.console = true;
        } else if (a == "--demo") {
            o.demo = true;
            // The seconds are optional: at the end of the line or before another `--` option the
            // preset length stays. Any other word is taken as the number, so `--demo fast` is an
            // error.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // The finite test cannot be left to the range tests, because NaN compares false
                // with both limits and would pass them.
                if (!ParseNumber(args[i + 1], o.demoSeconds) || !std::isfinite(o.demoSeconds) ||
                    o.demoSeconds < kMinDemoSeconds || o.demoSeconds > kMaxDemoSeconds) {
                    error = "--demo takes a number of seconds from 0.1 to 86400, not '" + args[i + 1] + "'";
                    return false;
                }
                // Stepped over only once accepted, since the message above still names the value
                // as the argument after `i`.
                ++i;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return false;
            o.dataDir = *v;
        } else if (a == "--content-dir") {
            const std::string* v = value("a folder");
            if (!v) return false;
            o.contentDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number");
            if (!v) return false;
            uint32_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return false;
            }
            o.seed = seed;
        } else if (a == "--window") {
            const std::string* v = value("a size such as 540x1260");
            if (!v) return false;
            const size_t x = v->find('x');
            uint32_t w = 0, h = 0;
            // The missing 'x' must be tested first. Without it, `x + 1` would wrap to 0 and both
            // halves would be the whole text, so a plain "540" would pass as 540 by 540.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--window takes WIDTHxHEIGHT in pixels, each from 64 to 8192, not '" + *v + "'";
                return false;
            }
            // The limit of 8192 checked above makes the narrowing to int lossless.
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--max-fps") {
            const std::string* v = value("a number of frames a second");
            if (!v) return false;
            int fps = 0;
            if (!ParseNumber(*v, fps) || fps < 0 || fps > kMaxFps) {
                error = "--max-fps takes a whole number of frames a second from 0 (no cap) to " +
                        std::to_string(kMaxFps) + ", not '" + *v + "'";
                return false;
            }
            o.maxFps = fps;
        } else if (a == "--evaluate-strokes") {
            const std::string* v = value("a file");
            if (!v) return false;
            o.evaluateStrokes = *v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--runs") {
            const std::string* v = value("a number of runs");
            if (!v) return false;
            int runs = 0;
            if (!ParseNumber(*v, runs) || runs < 1 || runs > kMaxRuns) {
                error = "--runs takes a whole number from 1 to 100000, not '" + *v + "'";
                return false;
            }
            o.runs = runs;
        } else if (a == "--policy") {
            const std::string* v = value("a policy: first, greedy or random");
            if (!v) return false;
            // The name is kept as text, so a new policy has to be added to this test as well as to
            // the message and the help.
            if (*v != "first" && *v != "greedy" && *v != "random") {
                error = "--policy takes first, greedy or random, not '" + *v + "'";
                return false;
            }
            o.policy = *v;
        } else if (a == "--profile") {
            const std::string* v = value("a save file");
            if (!v) return false;
            o.profile = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene number");
            if (!v) return false;
            int scene = 0;
            if (!ParseNumber(*v, scene) || scene < 1 || scene > kMaxScenes) {
                error = "--scene takes a scene number from 1 to " + std::to_string(kMaxScenes) + ", not '" + *v + "'";
                return false;
            }
            o.scene = scene;
        } else if (a == "--until-cleared") {
            const std::string* v = value("a scene number");
            if (!v) return false;
            int scene = 0;
            if (!ParseNumber(*v, scene) || scene < 1 || scene > kMaxScenes) {
                error = "--until-cleared takes a scene number from 1 to " + std::to_string(kMaxScenes) + ", not '" + *v + "'";
                return false;
            }
            o.untilCleared = scene;
        } else if (a == "--campaigns" || a == "--campaign-runs" || a == "--jobs") {
            const std::string* v = value("a whole number");
            if (!v) return false;
            // One branch serves three options with their own ranges: campaigns 0 to 1000, jobs 1
            // to 64, campaign runs 1 to 100000. So `--campaigns 0` is accepted and `--jobs 0`
            // refused. The assignment below picks its target field with a conditional, which works
            // only while the three fields share one type.
            const int low = a == "--campaigns" ? 0 : 1;
            const int high = a == "--campaigns" ? 1000 : a == "--jobs" ? 64 : kMaxRuns;
            int n = 0;
            if (!ParseNumber(*v, n) || n < low || n > high) {
                error = a + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" +
                        *v + "'";
                return false;
            }
            (a == "--campaigns" ? o.campaigns : a == "--jobs" ? o.jobs : o.campaignRuns) = n;
            reportOnly = true;
        } else if (a == "--balance-report") {
            const std::string* v = value("a folder");
            if (!v) return false;
            // The folder is handed to the autoplays it runs, quoted.
            if (v->find('\'') != std::string::npos) {
                error = "--balance-report takes a folder without a ' in its name, not '" + *v + "'";
                return false;
            }
            o.balanceReport = *v;
        } else if (a == "--validate-content") {
            o.validateContent = true;
        } else if (a == "--analytics-report") {
            o.analyticsReport = true;
        } else if (a == "--learn") {
            o.learnStrokes = true;
        } else if (a == "--json") {
            o.json = true;
        } else {
            // A stray value lands here too: in `--headless 30` the flag takes nothing, so '30' is
            // reported as unknown.
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // The player's options mean nothing without the player.
    if (!o.autoplay && (o.policy != "first" || !o.profile.empty() || o.scene || o.untilCleared ||
                        (o.runs && o.balanceReport.empty()))) {
        // The policy is judged by its value, so `--policy first` without --autoplay is let through
        // as if not given. --runs alone has a second home: `--balance-report out --runs 5` passes.
        error = "--runs, --policy, --profile, --scene and --until-cleared go with --autoplay (--runs also with "
                "--balance-report)";
        return false;
    }
    // Tested after the loop so that `--jobs 8 --balance-report out` works although the folder
    // comes second.
    if (reportOnly && o.balanceReport.empty()) {
        error = "--campaigns, --campaign-runs and --jobs go with --balance-report";
        return false;
    }
    if (o.learnStrokes && o.evaluateStrokes.empty()) {
        error = "--learn goes with --evaluate-strokes";
        return false;
    }
    if (o.autoplay && !o.balanceReport.empty()) {
        error = "--autoplay and --balance-report are two different runs; give one";
        return false;
    }
    // These checks run in order and the first to fail gives the only message: `--autoplay --demo
    // --max-fps 30` is told about --max-fps, not about --demo.
    if (o.maxFps && (o.headless || o.autoplay)) {
        error = "--max-fps is for the window; headless runs go as fast as the CPU allows";
        return false;
    }
    if (o.autoplay && (o.demo || o.console)) {
        error = "--autoplay plays on its own; it does not go with --demo or --console";
        return false;
    }
    // Success does not mean a single mode was chosen: --help, --version and --demo can all be set
    // together, and the caller decides which goes first. --help does not stop the parse either, so
    // a wrong option after it still fails.
    return true;
}

}  // namespace app
