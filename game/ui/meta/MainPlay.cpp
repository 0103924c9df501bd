/*
 * Drives the menu's scene carousel together with the level-reward bar and the quest dot. RefresUI
 * is the full pass: it fills the cards from the profile, jumps to the furthest unlocked scene the
 * first time, then updates the controls, the quest dot and the bar. Between passes the page view
 * reports moves to OnItemChange, which stores the shown page in mSelecetIdx, and the day-end event
 * reruns the quest check. A press on Play carries mSelecetIdx into the profile as the current
 * scene. Scene indices start at 0 while mMaxThemeId counts unlocked scenes from 1, hence the
 * offsets of one between them.
 */
#include "game/ui/meta/MainPlay.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/QuestManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/meta/MainPlayItem.h"
#include "game/ui/meta/MainUI.h"
#include "game/ui/Show.h"

namespace game {

// Both subscriptions made here are undone in OnDestroy, so neither event keeps a pointer to a
// destroyed panel.
void MainPlay::Awake() {
    UIViewBase::Awake();
    if (mScrollView) mScrollView->onPanelChanged.Add(this, &MainPlay::OnItemChange);
    GameEvent::OnTodayEnd.Add(this, &MainPlay::OnTodayEnd);
}

void MainPlay::OnDestroy() {
    if (mScrollView) mScrollView->onPanelChanged.Remove(this, &MainPlay::OnItemChange);
    GameEvent::OnTodayEnd.Remove(this, &MainPlay::OnTodayEnd);
    UIViewBase::OnDestroy();
}

int32_t MainPlay::SceneCount() const { return static_cast<int32_t>(mScenes.size()); }

void MainPlay::RefresUI() {
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    for (int32_t idx = 0; idx < SceneCount(); ++idx) {
        // Creates a missing profile entry before the card below reads its best level. One push per
        // pass is enough because idx climbs from 0, so the entries before it already exist.
        if (profile.mthemeInfo.size() <= static_cast<size_t>(idx)) {
            ThemeModel theme;
            theme.mThemeId = idx;
            profile.mthemeInfo.push_back(theme);
        }
        // The second argument is true for a locked scene: with mMaxThemeId 2, indices 0 and 1 give
        // false, and index 2 gives 2 < 3, true.
        if (mScenes[static_cast<size_t>(idx)]) mScenes[static_cast<size_t>(idx)]->RefresUI(idx, profile.mMaxThemeId < idx + 1);
    }
    // _isFirst becomes true once the opening jump is made, so later refreshes leave the player on
    // the scene they turned to.
    if (!_isFirst) {
        _isFirst = true;
        mSelecetIdx = profile.mMaxThemeId - 1;
        if (mScrollView) mScrollView->GoToScreen(mSelecetIdx, true);
    }
    // The panel-changed event only reports moves; the controls follow the scene shown now too.
    OnItemChange(mSelecetIdx);
    CheckQuestDot();
    RefreshProgress();
}

// An empty carousel has to return before std::clamp, whose upper bound would be -1 and so below
// its lower one. The clamp covers callers whose index comes from the profile: with 3 cards, index
// 3 becomes 2.
void MainPlay::OnItemChange(int32_t p) {
    const int32_t count = SceneCount();
    if (count == 0) return;
    p = std::clamp(p, 0, count - 1);
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (ui_Play) ui_Play->SetInteractable(p < profile.mMaxThemeId);
    if (ui_Left) ui_Left->gameObject()->SetActive(p != 0);
    if (ui_Right) ui_Right->gameObject()->SetActive(p != count - 1);
    mSelecetIdx = p;
    if (mTitle && mScenes[static_cast<size_t>(p)]) mTitle->SetText(mScenes[static_cast<size_t>(p)]->_data.Scene_name);
}

// Does nothing, unlock screen included, until the carousel holds a page for the new scene:
// mMaxThemeId 4 gives target 3 and needs at least 4 pages.
void MainPlay::SetSceneViewSelect() {
    const int32_t target = UserInfoManager::Instance()->_data.mMaxThemeId - 1;
    if (!mScrollView || mScrollView->pageCount() < target + 1 || target < 0) return;
    mScrollView->GoToScreen(target);
    mSelecetIdx = target;
    UIManager::Instance()->ShowUI(UIType::UnLockNewUI);
}

// Leaves mSelecetIdx alone; it follows through OnItemChange when the page view reports the move.
void MainPlay::TurnScene(int step) {
    if (!mScrollView) return;
    mScrollView->GoToScreen(mSelecetIdx + step);
}

void MainPlay::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    if (item == ui_Play) {
        GameManager* gm = GameManager::Instance();
        gm->CheckGuideAndSetEnd(0);
        UserInfoManager* profile = UserInfoManager::Instance();
        profile->OnDailyAddProgress(QuestType::playGames);
        const LevelBase* level = dynamic_cast<LevelBase*>(gm->mLevel);
        // Worked out before mLevel may be cleared below, so a change of scene does not by itself
        // set it. It is true when there is no level, when the level is no LevelBase, or when it
        // has no player.
        const bool needScene = !(level && level->mPlayer);
        UIManager::Instance()->ShowUI(UIType::LoginUI, needScene);
        // Playing the same scene again keeps the level the game manager holds; another scene drops
        // it. Both the level and the profile index are settled before SetGameState runs.
        if (mSelecetIdx != profile->_data.mCurrentIdx) {
            gm->mLevel = nullptr;
            profile->_data.mCurrentIdx = mSelecetIdx;
        }
        gm->SetGameState(GameType::None);
        SDKManager::Instance()->LogEventMain_BtnClick_Play();
    } else if (item == ui_LR) {
        SDKManager::Instance()->LogEventMain_BtnClick_LevelReward();
        // The dot is hidden only if OpenIfBuilt returns true. The callback reruns RefreshProgress,
        // which brings the dot back if another reward is due.
        if (MainUI::OpenIfBuilt(UIType::LevelRewardsUI, std::function<void()>([this] { OnLevelRewardClose(); })))
            Show(ui_expDot, false);
    } else if (item == ui_Quest) {
        MainUI::OpenIfBuilt(UIType::DailyQuestUI, {});
    }
}

// Uses the member _type as the parse target, so each call overwrites it. A type text that does not
// parse counts as unfinished, and reaching the target exactly is enough: 5 of 5 is done.
bool MainPlay::CheckProgress(const QuestBean& quest) {
    if (!TryParseQuestType(quest.type, _type)) return false;
    const UserInfoModel& p = UserInfoManager::Instance()->_data;
    int32_t counter = 0;
    switch (_type) {
        case QuestType::playGames: counter = p.todayPlayTimes; break;
        case QuestType::upgrades: counter = p.todayUpgradeTimes; break;
        case QuestType::killEnemies: counter = p.todayKillEnemies; break;
        case QuestType::openChests: counter = p.todayChestsTimes; break;
        case QuestType::killBosses: counter = p.todayKillBossTimes; break;
    }
    return counter >= quest.count;
}

// Rebuilds today's quests, then lights the dot in two cases: a quest is finished but not taken, or
// all are taken and the reward for the whole set is not.
void MainPlay::CheckQuestDot() {
    _currentQuestData.clear();
    const auto& rows = QuestManager::Instance()->GetAllData();
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (rows.empty()) {
        Show(ui_QuestDot, false);
        return;
    }
    for (int32_t i = 0; i < 3; ++i) {
        // Each day takes the next three rows and wraps at the end of the table: with 10 rows and
        // lastRefreshDailyPos 3 the positions are 9, 0 and 1.
        const int64_t pos = (static_cast<int64_t>(i) + static_cast<int64_t>(profile.lastRefreshDailyPos) * 3) %
                            static_cast<int64_t>(rows.size());
        // The remainder of a negative number is negative in C++, so it is raised by the table
        // size: -1 with 10 rows becomes row 9.
        _currentQuestData.push_back(rows[static_cast<size_t>(pos < 0 ? pos + static_cast<int64_t>(rows.size()) : pos)]);
    }
    // Tested only after the list is built, so _currentQuestData holds today's quests even when
    // everything has been collected.
    if (profile.isTodayGetAll) {
        Show(ui_QuestDot, false);
        return;
    }
    for (const QuestBean& quest : _currentQuestData) {
        auto it = profile.todayDailyInfo.find(quest.ID);
        if (it != profile.todayDailyInfo.end() && it->second) {
            Show(ui_QuestDot, false);
            continue;
        }
        if (it == profile.todayDailyInfo.end()) profile.todayDailyInfo[quest.ID] = false;
        if (CheckProgress(quest)) {
            Show(ui_QuestDot, true);
            return;
        }
    }
    // No quest is both finished and untaken at this point, so a full count means that all of them
    // were taken.
    _finishCount = 0;
    for (const QuestBean& quest : _currentQuestData)
        if (CheckProgress(quest)) ++_finishCount;
    // Every quest done and taken, the all-done reward still waiting.
    Show(ui_QuestDot, _finishCount == static_cast<int32_t>(_currentQuestData.size()));
}

void MainPlay::RefreshProgress() {
    const int32_t n = UserInfoManager::Instance()->_data.mTotalLevelCount;
    // Below five levels the reward table is not consulted; 3 levels fill the bar to 3 / 5 = 0.6.
    if (n < 5) {
        Show(ui_expDot, false);
        if (ui_exp) ui_exp->SetValue(static_cast<float>(n % 5) / 5.0f);
        return;
    }
    const auto& rows = LevelRewardManager::Instance()->GetAllData();
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    _payRewardBean.reset();
    _freeRewardBean.reset();
    bool freeDue = false;
    // The number of rewards taken serves as the index of the next row, which holds as long as they
    // are taken in table order.
    const size_t freeTaken = profile.mGetNomalRewardCount.size();
    if (freeTaken < rows.size()) {
        _freeRewardBean = rows[freeTaken];
        if (n - 1 >= _freeRewardBean->IDkey) {
            _isShowdot = true;
            freeDue = true;
        }
    }
    // The paid row is looked up only while no free reward is due; otherwise _payRewardBean stays
    // empty.
    if (!freeDue) {
        _isShowdot = false;
        const size_t payTaken = profile.mGetPayRewardCount.size();
        if (payTaken < rows.size()) {
            _payRewardBean = rows[payTaken];
            _isShowdot = n >= _payRewardBean->IDkey;
        }
    }
    Show(ui_expDot, _isShowdot);
    // A due reward shows a full bar. Otherwise the bar shows the progress within the current five
    // levels: n = 12 gives fmod(7, 5) = 2, so 0.4.
    if (ui_exp) ui_exp->SetValue(_isShowdot ? 1.0f : std::fmod(static_cast<float>(n - 5), 5.0f) / 5.0f);
}

// The underscore fields are runtime state and are not registered. mSelecetIdx is, but the first
// RefresUI replaces its value.
void MainPlay::Reflect(engine::Reflector<MainPlay>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Play", &MainPlay::ui_Play)
        .Field("mSelecetIdx", &MainPlay::mSelecetIdx)
        .Field("mScrollView", &MainPlay::mScrollView)
        .Field("mScenes", &MainPlay::mScenes)
        .Field("ui_exp", &MainPlay::ui_exp)
        .Field("ui_expDot", &MainPlay::ui_expDot)
        .Field("ui_QuestDot", &MainPlay::ui_QuestDot)
        .Field("ui_Left", &MainPlay::ui_Left)
        .Field("ui_Right", &MainPlay::ui_Right)
        .Field("ui_LR", &MainPlay::ui_LR)
        .Field("ui_Quest", &MainPlay::ui_Quest)
        .Field("mTitle", &MainPlay::mTitle);
}

}  // namespace game

SW_COMPONENT(game::MainPlay)
