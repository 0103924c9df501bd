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
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/flow/Launcher.h"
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
    if (!options.evaluateStrokes.empty()) return app::StrokeEvaluation::Run(options.evaluateStrokes);
    // The tables, then every check registered beside them (battlefields, enemy and hero models).
    if (options.validateContent) return game::ContentValidator::RunAndReport(engine::Catalogue::Get().roots().front());

    // The player plays on the virtual clock; its runs are the point, not a window.
    if (options.autoplay) options.headless = true;
    std::unique_ptr<engine::Platform> platform =
        options.headless ? engine::CreateHeadlessPlatform() : engine::CreateSdlPlatform();
    std::string dataDir = options.dataDir.empty() ? platform->defaultDataPath() : options.dataDir;
    if (options.analyticsReport) return app::RunAnalyticsReport(dataDir, options.json);
    // Never the player's own save: an autoplay spends coins. A folder of its own unless given.
    TemporaryFolder autoplayFolder;
    if (options.autoplay) {
        if (!app::PrepareAutoplayData(options, dataDir, autoplayFolder.owned, error)) {
            std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
            return 2;
        }
        if (autoplayFolder.owned) autoplayFolder.path = dataDir;
    }
    if (!PrepareDataDir(dataDir, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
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
        if (status >= 0) return status;
        std::fprintf(stderr, "spirewarden: no window could be opened; running headless instead.\n");
        platform = engine::CreateHeadlessPlatform();
    }
    if (options.autoplay) return app::RunAutoplay(*platform, options);
    return app::RunHeadless(*platform, options);
}
