// Whole runs of the built-in player, timed from the outside: the real program started with
// `--headless --autoplay --runs 1`, from a new player's profile, boot and exit included. Its
// line says how long the run lasted for a player (`seconds_played`, the real time the game
// counted); against the wall time of the whole process that is sim_speed_x, the times real time
// the game plays on this machine.
//
// Argument: the policy (0 first, 1 greedy: more levels, skill cards, spells drawn). Counters:
// sim_speed_x, seconds_played and levels_won (means over the iterations, seed 1, 2, ...).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/ChildProcess.h"

namespace {

constexpr int kRunTimeoutMs = 600000;

void BM_AutoplayRun(benchmark::State& state) {
    const std::string policy = state.range(0) == 0 ? "first" : "greedy";
    double played = 0, wall = 0, won = 0;
    int seed = 0;
    for (auto _ : state) {
        ++seed;
        const auto t0 = std::chrono::steady_clock::now();
        bench::ChildProcess game(SPIREWARDEN_BINARY, {"--headless", "--autoplay", "--runs", "1", "--seed", std::to_string(seed),
                                                      "--policy", policy});
        std::string line;
        const bool answered = game.ReadLine(line, kRunTimeoutMs);
        const int status = game.Wait();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const nlohmann::json run = nlohmann::json::parse(line, nullptr, false);
        if (!answered || status != 0 || !run.is_object() || !run.contains("seconds_played")) {
            state.SkipWithError("the autoplay did not finish its run");
            return;
        }
        state.SetIterationTime(seconds);
        wall += seconds;
        played += run["seconds_played"].get<double>();
        won += run["levels_won"].get<double>();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sim_speed_x"] = played / wall;
    state.counters["seconds_played"] = played / runs;
    state.counters["levels_won"] = won / runs;
}
BENCHMARK(BM_AutoplayRun)->ArgName("greedy")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
