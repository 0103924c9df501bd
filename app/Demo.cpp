#include "app/Demo.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/EnumExtentions.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Real seconds between two presses, so a screen sliding out is not pressed twice.
constexpr double kPressGap = 0.6;

bool Press(const std::string& path) {
    nlohmann::ordered_json command = {{"cmd", "click"}, {"path", path}};
    return engine::Console::Get().ExecuteJson(command).value("ok", false);
}

std::string TopScreen() {
    const std::vector<std::string> names = game::UIManager::OpenScreenNames();
    // The always-there layers never take a press.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (*it != "DamageUI" && *it != "CoineAndDiamondFlyUI" && *it != "ToastUI") return *it;
    return {};
}

game::LevelBase* Level() {
    if (!game::GameManager::HasInstance()) return nullptr;
    return dynamic_cast<game::LevelBase*>(game::GameManager::Instance()->mLevel);
}

struct Totals {
    int levelsWon = 0;
    int runs = 0;
    int revives = 0;
    int victories = 0;
    int defeats = 0;
};

}  // namespace

int RunDemo(double seconds) {
    engine::World& world = engine::World::Get();
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    Totals totals;
    double nextPress = 0;
    double nextReport = 1;
    game::GameType lastType = game::GameType::None;
    for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        world.StepFrames(1, kFrame);
        const double now = engine::Time::unscaledTimeAsDouble();
        if (!game::GameManager::HasInstance()) continue;
        game::GameManager* gm = game::GameManager::Instance();
        const game::GameType type = gm->currentGameType();
        if (type != lastType) {
            if (type == game::GameType::GameSuccess) ++totals.levelsWon;
            lastType = type;
        }
        if (now >= nextPress) {
            const std::string top = TopScreen();
            bool pressed = false;
            if (top == "MainUI" && type == game::GameType::Main) {
                pressed = Press("MainUI/**/Play");
                if (pressed) ++totals.runs;
            } else if (top == "ChooseUI") {
                pressed = Press("ChooseUI/**/First/**/Btn");
            } else if (top == "ReviveUI") {
                pressed = Press("ReviveUI/**/SRevive");
                if (pressed) ++totals.revives;
            } else if (top == "FailureUI") {
                const bool victory = gm->mLevel && gm->mLevel->isShowRevive && gm->currentGameType() == game::GameType::GameSuccess;
                pressed = Press("FailureUI/**/Back");
                if (pressed) ++(victory ? totals.victories : totals.defeats);
            }
            if (pressed) nextPress = now + kPressGap;
        }
        if (now + 1e-9 >= nextReport) {
            ++nextReport;
            std::string line = "demo: " + std::to_string(static_cast<int>(now)) + " s, " +
                               std::string(game::EnumNames<game::GameType>::Name(type));
            if (game::LevelBase* level = Level()) {
                line += ", level " + std::to_string(gm->mLevelBean().Id);
                if (level->mEnemyCtrl)
                    line += ", kills " + std::to_string(level->mEnemyCtrl->mCurrentKillCount) + "/" +
                            std::to_string(level->mEnemyCtrl->mTotalEnemyCount());
                if (level->mPlayer)
                    line += ", tower " + std::to_string(static_cast<int>(level->mPlayer->mHealth)) + "/" +
                            std::to_string(static_cast<int>(level->mPlayer->mDataModel.HP));
                line += ", purse " + std::to_string(static_cast<int>(level->mCurrentCoin));
            }
            std::fprintf(stderr, "%s%s", line.c_str(), tty ? "\x1b[K\r" : "\n");
        }
    }
    if (tty) std::fprintf(stderr, "\n");
    engine::Application::Quit();
    nlohmann::json summary = {{"demo", "finished"},
                              {"frames", engine::Time::frameCount()},
                              {"gameSeconds", engine::Time::timeAsDouble()},
                              {"objects", world.objectCount()},
                              {"runs", totals.runs},
                              {"levelsWon", totals.levelsWon},
                              {"revives", totals.revives},
                              {"victories", totals.victories},
                              {"defeats", totals.defeats}};
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
