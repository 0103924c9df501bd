#include "game/core/flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/LocalClock.h"
#include "game/core/util/StringFormat.h"
#include "game/core/util/UtilsLog.h"

namespace game {

namespace {

const SceneinfoBean* CurrentScene() {
    const auto& rows = SceneinfoManager::Instance()->GetAllData();
    const int32_t idx = UserInfoManager::Instance()->_data.mCurrentIdx;
    if (idx < 0 || idx >= static_cast<int32_t>(rows.size())) {
        engine::Log::Error("{}", "Sceneinfo has no row " + std::to_string(idx) + " for the profile's current scene");
        return nullptr;
    }
    return &rows[static_cast<size_t>(idx)];
}

}  // namespace

void GameManager::SetGameState(GameType type, bool /*isSuccess*/, bool unlock) {
    _gameType = type;
    UIManager* ui = UIManager::Instance();
    // A battle lesson raised in the very frame its level ended (the last enemy or the hero
    // falling after the prompt stopped time) could never be finished and would hold the game
    // for good. It goes unrecorded, so it comes again with its level; and it goes before the
    // new state sets time, so the prompt's pause is undone first and a fall's pause still holds.
    if (type != GameType::Gameing && IsBattleLesson(mGuideStepOnScreen))
        if (UICache* guide = ui->GetUI(UIType::GuideUI); guide && guide->isLoaded() && guide->IsActive())
            ui->CloseUI(UIType::GuideUI);
    switch (type) {
        case GameType::None:
            ui->TryCloseUI(UIType::MainUI);
            ui->TryCloseUI(UIType::CoineAndDiamondFlyUI);
            ui->ShowUI(UIType::GamingUI);
            LoadScene();
            break;
        case GameType::Main:
            _pauseOwed = false;
            ui->ShowUI(UIType::MainUI, unlock);
            ui->ShowUI(UIType::CoineAndDiamondFlyUI);
            // Hidden at once, and only when it was ever shown (a boot straight to the menu never had it).
            if (UICache* hud = ui->GetUI(UIType::GamingUI); hud && hud->isLoaded() && hud->IsActive())
                ui->CloseUI(UIType::GamingUI);
            if (mLevel) mLevel->isShowRevive = false;
            ui->TryCloseUI(UIType::ChooseUI);
            ui->TryCloseUI(UIType::GamePause);
            break;
        case GameType::Gameing:
            RestartGame();
            break;
        case GameType::GameSuccess:
            if (mLevel) {
                mLevel->mCurrentCoin += _levelBean.coin * mLevel->HeroStat("Bonus");
                mLevel->mCurrentDiamond += _levelBean.Diamond;
            }
            // Only while the level is still won: a run left in the meantime flies no coins.
            AfterRealSeconds(0.5f, [this] {
                if (_gameType == GameType::GameSuccess) GameEvent::OnLevelWaveSuccess.Raise();
            });
            break;
        case GameType::GameEnd:
            OnGameEnd(true);
            break;
        case GameType::GameFailure:
            engine::Time::SetTimeScale(0);
            isPauseGame = true;
            if (mLevel && mLevel->isShowRevive) {
                AfterRealSeconds(0.5f, [this] {
                    if (_gameType == GameType::GameFailure) UIManager::Instance()->ShowUI(UIType::FailureUI, false);
                });
            } else {
                ui->ShowUI(UIType::ReviveUI);
            }
            break;
        case GameType::GameFailureEnd:
            OnGameEnd(false);
            break;
        case GameType::GameRevive:
            break;
    }
}

void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0);
    isPauseGame = true;
}

void GameManager::RestartGame() {
    engine::Time::SetTimeScale(UserInfoManager::Instance()->_data.TimeScale());
    isPauseGame = false;
    PauseIfUnfocused();
}

void GameManager::OnApplicationFocus(bool focused) {
    _pauseOwed = !focused && BattleOnScreen();
    PauseIfUnfocused();
}

void GameManager::PauseIfUnfocused() {
    // Only over a battle that runs: the skill choice, the revive offer, a tutorial prompt and the
    // other screens that stop time already hold it.
    if (!_pauseOwed || _gameType != GameType::Gameing || isPauseGame || !BattleOnScreen()) return;
    _pauseOwed = false;
    // At once: the pause screen may take a frame to come.
    PauseGame();
    UIManager::Instance()->ShowUI(UIType::GamePause);
}

bool GameManager::BattleOnScreen() const {
    UIManager* ui = UIManager::Instance();
    const auto isUp = [ui](UIType type) {
        const UICache* cache = ui->GetUI(type);
        return cache && cache->isLoaded() && cache->IsActive();
    };
    return isUp(UIType::GamingUI) && !isUp(UIType::MainUI);
}

void GameManager::NextLevel(bool isFiniesh) {
    if (isFiniesh) ++_wave;
    SetGameState(GameType::None, isFiniesh, false);
}

void GameManager::LoadScene() {
    const SceneinfoBean* scene = CurrentScene();
    const auto& levels = LevelManager::Instance()->GetAllData();
    const int32_t row = _wave + (scene ? scene->Star : 1) - 1;
    if (row < 0 || row >= static_cast<int32_t>(levels.size())) {
        engine::Log::Error("{}", "Level has no row " + std::to_string(row) + " (level " + std::to_string(_wave + 1) +
                           " of scene " + (scene ? scene->Name : std::string("?")) + ")");
    } else {
        _levelBean = levels[static_cast<size_t>(row)];
    }
    if ((_wave + 1) % 5 == 1) SkillManager::Instance()->RandomLevelSkill();
    if (mLevel) {
        mLevel->CheckFov();
        mLevel->BeginEnemyWaves();
        SetGameState(GameType::Gameing);
        return;
    }
    // The menu's chosen scene is the profile's current one (the menu sets it before play).
    const int32_t sceneNumber = UserInfoManager::Instance()->_data.mCurrentIdx + 1;
    const std::string address =
        StringFormat::Format("{0}Scene{1}.lvscene", AddressPathConfig::ScenesPath, sceneNumber);
    engine::ObjectRef<GameManager> self(this);
    AssetLoader::LoadScene(address, [self, address](engine::Scene* scene) {
        GameManager* manager = self.Get();
        if (scene || !manager) return;
        // Without a battle scene the loading screen would wait for ever: say which scene is
        // missing and go back to the menu.
        engine::Log::Error("{}", "the battle scene '" + address + "' could not be loaded; back to the main menu");
        UIManager::Instance()->TryCloseUI(UIType::LoginUI);
        manager->LastLevel(false);
    });
}

void GameManager::OnGameEnd(bool isFinish) { StartRoutine(WaitForNextLevel(isFinish)); }

engine::Routine GameManager::WaitForNextLevel(bool isFinish) {
    co_await engine::Wait::RealSeconds(WaitForNextLevelTime());
    if (_gameType == GameType::GameSuccess) NextLevel(isFinish);
}

float GameManager::WaitForNextLevelTime() const {
    if (_wait) return *_wait;
    return GameConfigBean{}.WaitForNextLevelTime;
}

void GameManager::OnCoinFlyEnd() {
    // Coins landing after the run was left (from the pause screen) belong to no level.
    if (_gameType != GameType::GameSuccess) return;
    UserInfoManager* profile = UserInfoManager::Instance();
    // A profile that never showed the menu has no progress record for the scene yet; give it
    // the records the menu would have made rather than write past the end of the list.
    auto& themes = profile->_data.mthemeInfo;
    while (static_cast<int32_t>(themes.size()) <= profile->_data.mCurrentIdx) {
        ThemeModel theme;
        theme.mThemeId = static_cast<int32_t>(themes.size());
        themes.push_back(theme);
    }
    profile->NextLevel(1);
    // A won level is a save point: a game killed later starts no further back than this.
    profile->RequestSave();
    const SceneinfoBean* scene = CurrentScene();
    const int32_t levelsInScene = scene ? scene->End - scene->Star + 1 : 1;
    if (_wave + 1 >= levelsInScene) {
        if (mLevel) mLevel->isShowRevive = true;
        engine::Time::SetTimeScale(0);
        isPauseGame = true;
        AfterRealSeconds(0.5f, [this] {
            if (_gameType == GameType::GameSuccess) UIManager::Instance()->ShowUI(UIType::FailureUI, true);
        });
        return;
    }
    engine::ObjectRef<GameManager> self(this);
    std::function<void()> onChooseEnd = [self] {
        if (GameManager* gm = self.Get()) gm->OnChooseEnd();
    };
    UIManager::Instance()->ShowUI(UIType::ChooseUI, onChooseEnd);
}

void GameManager::OnChooseEnd() { OnGameEnd(true); }

void GameManager::LastLevel(bool isSuccess) {
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    isUnlock = false;
    if (isSuccess && profile.mCurrentIdx + 1 >= profile.mMaxThemeId &&
        profile.mMaxThemeId < static_cast<int32_t>(profile.mthemeInfo.size())) {
        profile.mMaxThemeId += 1;
        isUnlock = true;
    }
    _wave = 0;
    if (const SceneinfoBean* scene = CurrentScene()) {
        const auto& levels = LevelManager::Instance()->GetAllData();
        const int32_t row = scene->Star - 1;
        if (row >= 0 && row < static_cast<int32_t>(levels.size())) _levelBean = levels[static_cast<size_t>(row)];
    }
    if (mLevel) {
        mLevel->mCurrentCoin = 0;
        mLevel->mCurrentDiamond = 0;
    }
    SkillManager::Instance()->RandomLevelSkill();
    // The end of a run is a save point: what it paid, the levels it recorded, a scene it unlocked.
    UserInfoManager::Instance()->RequestSave();
    GameEvent::OnLevleFailed.Raise();
    RunDamageRecord::Clear();
    SetGameState(GameType::Main, isSuccess, isUnlock);
}

void GameManager::BackToMain() {
    UserInfoManager* profile = UserInfoManager::Instance();
    if (mLevel) {
        profile->AddMoney(static_cast<int64_t>(mLevel->mCurrentCoin));
        profile->AddDiamond(mLevel->mCurrentDiamond);
    }
    if (profile->_data.mTotalLevelCount < _levelBean.Id - 1) profile->_data.mTotalLevelCount = _levelBean.Id - 1;
    LastLevel(false);
}

void GameManager::Revive(float rate) {
    if (mLevel) {
        const GameConfigBean defaults;
        mLevel->OpenHeroInvincible(GameConfig() ? GameConfig()->mReviveInvincibleTime : defaults.mReviveInvincibleTime);
        // Counted from empty: a tower felled by a blow bigger than its last health would
        // otherwise come back still below zero, revived in name only.
        const float below = std::max(0.0f, -mLevel->HeroHealth());
        mLevel->AddHeroHealth(below + rate * mLevel->HeroStat("HP"));
        mLevel->ShowTower();
    }
    SetGameState(GameType::Gameing);
}

void GameManager::CheckGuideAndSetEnd(int32_t id) {
    if (mIsOnGuide && mGuideStepOnScreen == id) GameEvent::CloseGuide.Raise();
}

void GameManager::OpenReview() { StartRoutine(BeginOpenReview()); }

engine::Routine GameManager::BeginOpenReview() {
    if (!_reviewManager) _reviewManager = ReviewPrompt::Create();
    // Shared with the prompt's callbacks, which may answer after this routine has gone.
    struct Pending {
        bool done = false;
        int32_t error = 0;
        ReviewInfo info;
    };
    auto request = std::make_shared<Pending>();
    _reviewManager->RequestReviewFlow([request](int32_t error, ReviewInfo got) {
        request->error = error;
        request->info = got;
        request->done = true;
    });
    while (!request->done) co_await engine::Wait::NextFrame();
    if (request->error != 0) {
        UtilsLog::LogError("requestFlowOperation：" + std::to_string(request->error));
        co_return;
    }
    _reviewInfo = request->info;
    auto launch = std::make_shared<Pending>();
    _reviewManager->LaunchReviewFlow(*_reviewInfo, [launch](int32_t error) {
        launch->error = error;
        launch->done = true;
    });
    while (!launch->done) co_await engine::Wait::NextFrame();
    _reviewInfo.reset();
    if (launch->error == 0) {
        UserInfoManager::Instance()->_data.isOpenReview = true;
    } else {
        UtilsLog::LogError("requestFlowOperation：" + std::to_string(launch->error));
    }
}

void GameManager::RegisterLevel(BattleScene* level) { mLevel = level; }

void GameManager::UnregisterLevel(BattleScene* level) {
    if (mLevel == level) mLevel = nullptr;
}

void GameManager::AfterRealSeconds(float seconds, std::function<void()> then) {
    auto dummy = std::make_shared<float>(0.0f);
    engine::Tweens::To([dummy] { return *dummy; }, [dummy](float v) { *dummy = v; }, 1.0f, seconds)
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete(std::move(then));
}

engine::Routine GameManager::CheckTodayTime() {
    _todayEnd = NextDayStart(LocalClock::Now());
    _timeSpan = TimeSpan{0};
    for (;;) {
        TickTodayTime();
        co_await engine::Wait::RealSeconds(_seconds);
    }
}

void GameManager::TickTodayTime() {
    const LocalDateTime now = LocalClock::Now();
    if (_timeSpan >= TimeSpan{0}) {
        _current = now;
        _timeSpan = _todayEnd.Utc() - now.Utc();
        // Noticed on the tick after midnight, as the watch always has.
        return;
    }
    _todayEnd = NextDayStart(now);
    _current = now;
    _timeSpan = _todayEnd.Utc() - now.Utc();
    // A clock set back and then forward again reaches a day the quests already had: nothing
    // is refreshed, and nothing claimed comes back.
    if (UserInfoManager::Instance()->StartNewDayIfLater(now)) GameEvent::OnTodayEnd.Raise();
}

LocalDateTime GameManager::NextDayStart(const LocalDateTime& now) {
    // After the clock was set back the quests wait for a day later than their last refresh,
    // so that is the day whose end the countdown shows.
    LocalDateTime day = now;
    if (UserInfoManager::HasInstance()) {
        const LocalDateTime last = UserInfoManager::Instance()->_data.lastRefreshDailyTime.WithOffset(now.Offset());
        if (last.LocalDate() > now.LocalDate()) day = last;
    }
    return day.StartOfDay() + std::chrono::hours(24);
}

void GameManager::Start() {
    StartRoutine(CheckTodayTime());
    engine::ObjectRef<GameManager> self(this);
    ConfigTables::RequestGameConfig([self](GameConfigBean config, const std::vector<std::string>&) {
        GameManager* manager = self.Get();
        if (!manager) return;
        manager->_gameInitBean = std::move(config);
        UserInfoManager* profile = UserInfoManager::Instance();
        if (profile->_data.isFirstLoad == 0) {
            profile->AddMoney(manager->_gameInitBean->FirstLauncherMoney);
            profile->_data.isFirstLoad = 1;
        }
        manager->_wait = manager->_gameInitBean->WaitForNextLevelTime;
    });
    GameEvent::OnFlyCoineEndCallBack.Add(this, &GameManager::OnCoinFlyEnd);
    engine::Application::OnFocusChanged.Add(this, &GameManager::OnApplicationFocus);
    // The profile records a won level against the flow's level index.
    UserInfoManager::Instance()->partners.currentWave = [self] {
        const GameManager* manager = self.Get();
        return manager ? manager->mWave() : 0;
    };
}

void GameManager::OnDestroy() {
    GameEvent::OnFlyCoineEndCallBack.Remove(this, &GameManager::OnCoinFlyEnd);
    engine::Application::OnFocusChanged.Remove(this, &GameManager::OnApplicationFocus);
}

void GameManager::Reflect(engine::Reflector<GameManager>& r) { r.Field("isPauseGame", &GameManager::isPauseGame); }

}  // namespace game

SW_COMPONENT(game::GameManager)
