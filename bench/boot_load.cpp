// The data part of the boot, as the program runs it: every table manager made and loading
// through the asset loader, the profile read from a save in the data folder, the tuning asset
// requested, then the frame that delivers them all. Reports the time and the heap allocations of
// one whole boot load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/flow/DataManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/profile/UserInfoModel.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/util/LocalClock.h"
#include "game/core/util/SingletonRegistry.h"

namespace {

namespace fs = std::filesystem;

// A save of a player some way into the game, so that reading it costs what it will in the field.
void WriteSave(const fs::path& folder) {
    game::UserInfoModel profile = game::UserInfoModel::CreateFresh(game::LocalClock::Now());
    profile.money = 123456;
    profile.mDiamond = 789;
    for (int i = 0; i < 5; ++i) profile.mthemeInfo.push_back(game::ThemeModel{i, 1 + 3 * i, 4 + 3 * i});
    for (int i = 0; i < 6; ++i) profile.mHeroInfo.push_back(game::HeroInfoModel{i + 1, i % 3, 2 * i, 10 * i + 1, 10 * i + 10});
    for (int i = 0; i < 12; ++i) profile.mGetNomalRewardCount.push_back(i);
    std::ofstream(folder / "UserData", std::ios::binary | std::ios::trunc) << game::UserInfoSaveCodec::Write(profile);
}

void BM_BootLoad(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("sw-bench-boot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteSave(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});

    uint64_t allocs = 0;
    int64_t boots = 0;
    double ms = 0;
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        game::SingletonRegistry::ResetAll();
        engine::World::Reset();
        state.ResumeTiming();

        const uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        bool tuned = false;
        game::DataManager::InitAllData();
        game::ConfigTables::RequestGameConfig([&tuned](game::GameConfigBean, const std::vector<std::string>&) { tuned = true; });
        engine::World::Get().StepFrames(1);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::AllocationCount() - before;
        ++boots;
        complete = complete && tuned && game::ConfigTables::IsAllLoaded() && game::DataManager::_userInfoManager &&
                   game::DataManager::_userInfoManager->isInit;
    }
    if (!complete) state.SkipWithError("the boot load did not deliver every table, the tuning asset and the profile");
    state.counters["ms_per_boot_load"] = ms / static_cast<double>(boots);
    state.counters["allocs_per_boot_load"] = static_cast<double>(allocs) / static_cast<double>(boots);

    engine::World::Reset();
    engine::Log::SetSink(nullptr);
    engine::Application::SetPersistentDataPath({});
    fs::remove_all(folder);
}
BENCHMARK(BM_BootLoad)->Unit(benchmark::kMillisecond);

}  // namespace
