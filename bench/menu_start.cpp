// From the start of the process to the main menu taking a press: the real program started as a
// player starts it, headless and in a window, once with a new player's empty data folder and
// once with the save that start left behind. The program is driven through its automation
// console; the menu counts as interactive on the first frame where its Play button is shown and
// pressable with the main menu on top of every screen that takes presses (on a new player's
// first start, with the tutorial's first prompt over it: that is the menu a new player sees,
// and the prompt holds the Play button while it shows). The console's own
// round trip (one line each way per frame) is inside the figure, so it is an upper bound.
//
// The window needs a display. Without one (no DISPLAY or WAYLAND_DISPLAY) the program starts
// itself again under `xvfb-run -a` when that is installed, so the X server's own start stays
// outside the figure; by hand:  xvfb-run -a build/bench/bench_menu_start
//
// Counter: ms_to_menu (mean over the iterations).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/ChildProcess.h"
#include "bench/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

[[maybe_unused]] const bool g_display = bench::EnsureDisplay();

constexpr int kAnswerTimeoutMs = 20000;
/// Frames to wait for the menu before the start counts as failed.
constexpr int kMaxFrames = 2000;
const char* const kOverlays[] = {"DamageUI", "CoineAndDiamondFlyUI", "ToastUI"};

// The main menu is on top of every screen that takes presses; on a new player's first start
// the tutorial's first prompt sits over it, pointing at Play, and then that counts as shown.
bool MenuOnTop(const json& state) {
    const auto it = state.find("screens");
    if (it == state.end() || !it->is_array()) return false;
    const json guide = state.value("guide", json::object());
    const bool prompting = guide.is_object() && guide.value("on", false);
    bool underPrompt = false;
    for (auto screen = it->rbegin(); screen != it->rend(); ++screen) {
        if (!screen->is_string()) return false;
        const std::string name = screen->get<std::string>();
        if (std::find(std::begin(kOverlays), std::end(kOverlays), name) != std::end(kOverlays)) continue;
        if (name == "GuideUI" && prompting && !underPrompt) {
            underPrompt = true;
            continue;
        }
        return name == "MainUI";
    }
    return false;
}

bool Ask(bench::ChildProcess& game, const json& command, json& answer) {
    std::string line;
    if (!game.WriteLine(command.dump()) || !game.ReadLine(line, kAnswerTimeoutMs)) return false;
    answer = json::parse(line, nullptr, false);
    return answer.is_object();
}

/// Starts the program and returns the milliseconds until its menu took presses, or a negative
/// number when it never did.
double TimeToMenu(bool window, const fs::path& data) {
    std::vector<std::string> args = {"--console", "--data-dir", data.string()};
    if (!window) args.insert(args.begin(), "--headless");
    const auto t0 = std::chrono::steady_clock::now();
    bench::ChildProcess game(SPIREWARDEN_BINARY, args);
    const json play = {{"cmd", "find"}, {"path", "MainUI/**/Play"}};
    const json promptedPlay = {{"cmd", "find"}, {"path", "GuideUI/**/Play"}};
    const json state = {{"cmd", "state"}};
    const json step = {{"cmd", "step"}, {"frames", 1}};
    double ms = -1;
    for (int frame = 0; frame < kMaxFrames && game.started(); ++frame) {
        json button, shown;
        if (!Ask(game, state, shown)) break;
        const json guide = shown.value("guide", json::object());
        const bool prompting = guide.is_object() && guide.value("on", false);
        if (!Ask(game, prompting ? promptedPlay : play, button)) break;
        if (button.value("ok", false) && button.value("active", false) && button["interactable"] == true &&
            MenuOnTop(shown)) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
        // Headless frames run only when asked; a window runs its own, one per console drain.
        json ignored;
        if (!window && !Ask(game, step, ignored)) break;
    }
    game.WriteLine(json({{"cmd", "quit"}}).dump());
    game.Wait();
    return ms;
}

// Argument 0: headless, 1: in a window. The first iteration of each run starts on an empty data
// folder (a new player); the later ones find its save.
void BM_MsToMenu(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display and no xvfb-run: the window cannot be opened");
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("sw-bench-menu-" + std::to_string(::getpid()));
    fs::remove_all(data);
    double total = 0, first = 0;
    int64_t starts = 0;
    for (auto _ : state) {
        const double ms = TimeToMenu(window, data);
        if (ms < 0) {
            state.SkipWithError("the main menu never took presses");
            break;
        }
        if (starts == 0) first = ms;
        total += ms;
        ++starts;
        state.SetIterationTime(ms / 1000.0);
    }
    fs::remove_all(data);
    if (starts == 0) return;
    state.counters["ms_to_menu"] = total / static_cast<double>(starts);
    state.counters["ms_to_menu_new_player"] = first;
}
BENCHMARK(BM_MsToMenu)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
