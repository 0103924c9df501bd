#include "app/Demo.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/EnumExtentions.h"

namespace app {

namespace {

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

}  // namespace

DemoPlayer::DemoPlayer() : _tty(::isatty(STDERR_FILENO) != 0) {}

DemoPlayer::~DemoPlayer() {
    if (_tty && _nextReport > 1) std::fprintf(stderr, "\n");
}

void DemoPlayer::AfterFrame() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!game::GameManager::HasInstance()) return;
    game::GameManager* gm = game::GameManager::Instance();
    const game::GameType type = gm->currentGameType();
    if (type != _lastType) {
        if (type == game::GameType::GameSuccess) ++_totals.levelsWon;
        _lastType = type;
    }
    if (now >= _nextPress) {
        const std::string top = TopScreen();
        bool pressed = false;
        if (top == "MainUI" && type == game::GameType::Main) {
            pressed = Press("MainUI/**/Play");
            if (pressed) ++_totals.runs;
        } else if (top == "ChooseUI") {
            pressed = Press("ChooseUI/**/First/**/Btn");
        } else if (top == "ReviveUI") {
            pressed = Press("ReviveUI/**/SRevive");
            if (pressed) ++_totals.revives;
        } else if (top == "FailureUI") {
            const bool victory = gm->mLevel && gm->mLevel->isShowRevive && gm->currentGameType() == game::GameType::GameSuccess;
            pressed = Press("FailureUI/**/Back");
            if (pressed) ++(victory ? _totals.victories : _totals.defeats);
        }
        if (pressed) _nextPress = now + kPressGap;
    }
    if (now + 1e-9 >= _nextReport) {
        ++_nextReport;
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
        std::fprintf(stderr, "%s%s", line.c_str(), _tty ? "\x1b[K\r" : "\n");
    }
}

void DemoPlayer::AddTotals(nlohmann::json& summary) const {
    summary["runs"] = _totals.runs;
    summary["levelsWon"] = _totals.levelsWon;
    summary["revives"] = _totals.revives;
    summary["victories"] = _totals.victories;
    summary["defeats"] = _totals.defeats;
}

}  // namespace app
