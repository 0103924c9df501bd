// spirewarden: the game in a window, or headless with the automation console.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AnalyticsReport.h"
#include "app/AutoplayRunner.h"
#include "app/BalanceReport.h"
#include "app/BattleConsole.h"
#include "app/SpellConsole.h"
#include "app/FatalEnd.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/StrokeEvaluation.h"
#include "app/WindowedRunner.h"
#include "engine/assets/Catalogue.h"
#include "engine/console/BuiltinCommands.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/flow/Launcher.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/battle/DebugPanelKey.h"
#include "game/ui/meta/MetaConsoleCommands.h"
#include "game/ui/meta/MetaScreens.h"

namespace {
bool PrepareDataDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        error = "cannot use data folder '" + dir + "': " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}
// A content folder without the tables would play a game of no levels and call it a success.
bool RequireContent(std::string& error) {
    const std::vector<std::string> missing = game::ConfigTables::MissingContent();
    if (missing.empty()) return true;
    error = "the content folder '" + engine::Catalogue::Get().roots().front().string() +
            "' lacks the game's tables: " + std::to_string(missing.size()) + " missing (";
    for (size_t i = 0; i < missing.size(); ++i) error += (i ? ", " : "") + missing[i];
    error += "); give the folder of the game's content with --content-dir";
    return false;
}
// Two games on one data folder would overwrite each other's save: the second one stops.
int LockDataFolder(const std::string& dir) {
    const engine::DataFolderLock::Result lock = engine::DataFolderLock::Acquire(dir);
    switch (lock.outcome) {
        case engine::DataFolderLock::Outcome::Held:
            return 0;
        case engine::DataFolderLock::Outcome::Unavailable:
            // A folder that cannot be written cannot be saved to either; the game says so itself.
            std::fprintf(stderr, "spirewarden: warning: %s; another game on this folder would not be noticed\n",
                         lock.message.c_str());
            return 0;
        case engine::DataFolderLock::Outcome::InUse:
            std::fprintf(stderr, "spirewarden: %s; close it first, or give another folder with --data-dir\n",
                         lock.message.c_str());
            return 1;
        case engine::DataFolderLock::Outcome::Refused:
            std::fprintf(stderr, "spirewarden: %s\n", lock.message.c_str());
            return 1;
    }
    return 1;
}
/// Removed when main returns, after the last save into it.
struct TemporaryFolder {
    bool owned = false;
    std::string path;
    ~TemporaryFolder() {
        std::error_code ec;
        if (owned && !path.empty()) std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

int main(int argc, char** argv) {
    app::FatalEnd::Install();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    if (!app::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("spirewarden %s\n", engine::Application::version().c_str());
        return 0;
    }
    if (!options.contentDir.empty()) {
        if (!std::filesystem::is_directory(options.contentDir)) {
            std::fprintf(stderr, "spirewarden: cannot use content folder '%s': not a folder\n", options.contentDir.c_str());
            return 1;
        }
        engine::Catalogue::Get().SetContentDir(options.contentDir);
    }
    if (!options.balanceReport.empty()) {
        if (!RequireContent(error)) {
            std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
            return 1;
        }
        std::error_code ec;
        app::BalanceReportSettings report{.outDir = options.balanceReport,
                                          .runs = options.runs.value_or(10),
                                          .seed = options.seed.value_or(1),
                                          .program = std::filesystem::read_symlink("/proc/self/exe", ec),
                                          .content = engine::Catalogue::Get().roots().front(),
                                          .campaigns = options.campaigns,
                                          .campaignRuns = options.campaignRuns,
                                          .jobs = options.jobs};
        if (ec) report.program = argv[0];
        return app::RunBalanceReport(report);
    }
    if (!options.evaluateStrokes.empty()) return app::StrokeEvaluation::Run(options.evaluateStrokes, options.learnStrokes);
    // The tables, then every check registered beside them (battlefields, enemy and hero models).
    if (options.validateContent) return game::ContentValidator::RunAndReport(engine::Catalogue::Get().roots().front());

    // The player plays on the virtual clock; its runs are the point, not a window.
    if (options.autoplay) options.headless = true;
    std::unique_ptr<engine::Platform> platform =
        options.headless ? engine::CreateHeadlessPlatform() : engine::CreateSdlPlatform();
    std::string dataDir = options.dataDir.empty() ? platform->defaultDataPath() : options.dataDir;
    // Reading needs no lock: the report reads while a game plays.
    if (options.analyticsReport) return app::RunAnalyticsReport(dataDir, options.json);
    if (!RequireContent(error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }
    // Never the player's own save: an autoplay spends coins. A folder of its own unless given.
    TemporaryFolder autoplayFolder;
    std::string profileText;
    app::AutoplayRefusal refusal;
    if (options.autoplay) {
        if (!app::ReadAutoplayProfile(options, profileText, refusal) ||
            !app::PrepareAutoplayData(options, dataDir, autoplayFolder.owned, refusal)) {
            std::fprintf(stderr, "spirewarden: %s\n", refusal.error.c_str());
            return refusal.status;
        }
        if (autoplayFolder.owned) autoplayFolder.path = dataDir;
        // Removed at the end: nothing in it outlives the runs, so only the quit saves.
        game::UserInfoManager::SetSaveAtChanges(!autoplayFolder.owned);
    }
    if (!PrepareDataDir(dataDir, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }
    if (const int status = LockDataFolder(dataDir); status != 0) return status;
    if (options.autoplay && !app::InstallAutoplayProfile(options, profileText, dataDir, refusal)) {
        std::fprintf(stderr, "spirewarden: %s\n", refusal.error.c_str());
        return refusal.status;
    }
    engine::Application::SetPersistentDataPath(dataDir);
    engine::QuitSignals::Install();
    engine::RegisterBuiltinConsoleCommands();
    game::Launcher::Boot({.seed = options.seed});
    app::RegisterBattleConsole();
    app::RegisterSpellConsole();
    game::MetaScreens::Install();
    game::RegisterMetaConsoleCommands();
    game::DebugPanelKey::Install();

    if (!options.headless) {
        int status = app::RunWindowed(*platform, options);
        // The browser's loop has the window now and goes on after main returns.
        if (engine::MainLoopRunsOn()) (void)platform.release();
        if (status >= 0) return status;
        std::fprintf(stderr, "spirewarden: no window could be opened; running headless instead.\n");
        platform = engine::CreateHeadlessPlatform();
    }
    if (options.autoplay) return app::RunAutoplay(*platform, options);
    return app::RunHeadless(*platform, options);
}
