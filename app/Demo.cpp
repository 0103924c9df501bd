/*
 * Drives the built-in player one step after each frame and reports on standard error how the game
 * stands. AfterFrame lets the player act first, then compares the profile with what was last
 * reported, then prints the status line if a second has passed. Until the GameManager exists it
 * does nothing, so no report is used up while the game starts.
 */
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
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/EnumExtentions.h"

namespace app {

namespace {

game::LevelBase* PlayingLevel() {
    if (!game::GameManager::HasInstance()) return nullptr;
    // Null both when no level is loaded and when the loaded one is not a LevelBase.
    return dynamic_cast<game::LevelBase*>(game::GameManager::Instance()->mLevel);
}

}  // namespace

DemoPlayer::DemoPlayer() : _player(PlayPolicy(PlayPolicy::Kind::first), std::nullopt), _tty(::isatty(STDERR_FILENO) != 0) {}

DemoPlayer::~DemoPlayer() {
    // Past 1 means a status line was printed; on a terminal it left the cursor on its own row,
    // which later output would overwrite.
    if (_tty && _nextReport > 1) std::fprintf(stderr, "\n");
}

void DemoPlayer::AfterFrame() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (!game::GameManager::HasInstance()) return;
    game::GameManager* gm = game::GameManager::Instance();
    _player.AfterFrame();
    // A demo has no end of runs: their records are not kept.
    if (!_player.inRun()) _player.TakeFinished();
    ReportProgress();
    const game::GameType type = gm->currentGameType();
    // The small margin lets a sum of frame times that falls just short of a whole second still
    // count. One report is made per call, so after a jump to 3.2 s with 1 due, this frame and the
    // next two each print one.
    if (now + 1e-9 >= _nextReport) {
        ++_nextReport;
        std::string line = "demo: " + std::to_string(static_cast<int>(now)) + " s, " +
                           std::string(game::EnumNames<game::GameType>::Name(type));
        if (game::LevelBase* level = PlayingLevel()) {
            line += ", level " + std::to_string(gm->mLevelBean().Id);
            if (level->mEnemyCtrl)
                line += ", kills " + std::to_string(level->mEnemyCtrl->mCurrentKillCount) + "/" +
                        std::to_string(level->mEnemyCtrl->mTotalEnemyCount());
            if (level->mPlayer)
                line += ", tower " + std::to_string(static_cast<int>(level->mPlayer->mHealth)) + "/" +
                        std::to_string(static_cast<int>(level->mPlayer->mDataModel.HP));
            line += ", purse " + std::to_string(static_cast<int>(level->mCurrentCoin));
        }
        // On a terminal the rest of the row is cleared and the cursor sent back, so the next
        // status overwrites this one; in a file or pipe each gets its own line.
        std::fprintf(stderr, "%s%s", line.c_str(), _tty ? "\x1b[K\r" : "\n");
    }
}

void DemoPlayer::ReportProgress() {
    if (!game::UserInfoManager::HasInstance()) return;
    const game::UserInfoModel& profile = game::UserInfoManager::Instance()->_data;
    const int scene = profile.mCurrentIdx;
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends
    // and the level falls back to 1.
    const int level = static_cast<size_t>(scene) < profile.mthemeInfo.size()
                          ? profile.mthemeInfo[static_cast<size_t>(scene)].leveleId
                          : 1;
    // The frame is over, its save written: a line here is progress a kill can no longer take.
    if (scene == _scene && level > _level)
        std::fprintf(stderr, "demo: scene %d, level %d won%s", scene + 1, level, _tty ? "\x1b[K\n" : "\n");
    // The -1 of the first frame keeps scenes that were already open from being announced as new.
    if (_scenesOpen >= 0 && profile.mMaxThemeId > _scenesOpen)
        std::fprintf(stderr, "demo: scene %d unlocked%s", profile.mMaxThemeId, _tty ? "\x1b[K\n" : "\n");
    _scene = scene;
    _level = level;
    _scenesOpen = profile.mMaxThemeId;
}

void DemoPlayer::AddTotals(nlohmann::json& summary) const {
    summary["runs"] = _player.runsStarted();
    summary["levelsWon"] = _player.levelsWon();
    summary["revives"] = _player.revives();
    summary["victories"] = _player.victories();
    summary["defeats"] = _player.defeats();
}

}  // namespace app
