// Analytics recording as a battle does it: bursts of catalogue events (spells cast, pauses,
// levels entered and won, reward videos) logged through the catalogue on the main loop, each
// reaching both analytics services and so the database queue, while the writer commits to a
// real database in the data folder. Reports the main loop's cost and the heap allocations per
// event (allocations of every thread are counted, the writer's included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "game/core/util/SingletonRegistry.h"
#include "game/services/SDKManager.h"

namespace {

namespace fs = std::filesystem;

void LogBurst(game::SDKManager* sdk, int level) {
    const int offered[] = {101, 205, 309};
    sdk->LogEventGame_Draw_CastSkill("circle");
    sdk->LogEventGame_BtnClick_Pause(level);
    sdk->LogEventLevel_Enter(level);
    sdk->LogEventGame_Choose_Show(level);
    sdk->LogEventGame_Choose(level, 205, offered);
    sdk->LogEventRewardVideo_ShowChance();
    sdk->LogEventFail_Show(level);
    sdk->LogEventLevel_Finish(level);
}
constexpr int kEventsPerBurst = 8;

void BM_AnalyticsBurst(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("sw-bench-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    game::SingletonRegistry::ResetAll();
    engine::World::Reset();
    game::SDKManager* sdk = game::SDKManager::Instance();
    // Warm up: the database opens and the buffers grow to the burst's size.
    for (int i = 0; i < 64; ++i) LogBurst(sdk, i);
    engine::AnalyticsStore::Get().Flush();

    const int bursts = static_cast<int>(state.range(0));
    uint64_t allocs = 0, events = 0;
    double seconds = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int b = 0; b < bursts; ++b) LogBurst(sdk, b % 60 + 1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::AllocationCount() - before;
        events += static_cast<uint64_t>(bursts) * kEventsPerBurst;
        state.PauseTiming();
        engine::AnalyticsStore::Get().Flush();  // a frame's worth of rows is on disk before the next
        state.ResumeTiming();
    }
    state.counters["us_per_event"] = seconds * 1e6 / static_cast<double>(events);
    state.counters["allocs_per_event"] = static_cast<double>(allocs) / static_cast<double>(events);
    engine::AnalyticsStore::Get().Close();
    engine::World::Reset();
    game::SingletonRegistry::ResetAll();
    engine::Application::SetPersistentDataPath({});
    fs::remove_all(folder);
}
// A burst of 8 events a frame for a second of battle, and a heavier 512-event spike.
BENCHMARK(BM_AnalyticsBurst)->Arg(60)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
