/*
 * Runs the loading screen as one routine with two endings, picked by the flag given on opening.
 * Without a scene to wait for, the routine fills the bar, restarts the hero tower and closes;
 * otherwise it polls mIsLoadSuccess, which the level-loaded event sets, and leaves the closing to
 * a short tween. Update holds game time at zero meanwhile, so progress is measured on unscaled
 * time.
 */
#include "game/ui/meta/LoginUI.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"

namespace game {

void LoginUI::Awake() {
    UIBase::Awake();
    LevelBase::OnLevelLoaded.Add(this, &LoginUI::OnLevelLoaded);
}

void LoginUI::OnDestroy() {
    LevelBase::OnLevelLoaded.Remove(this, &LoginUI::OnLevelLoaded);
    UIBase::OnDestroy();
}

void LoginUI::OnLevelLoaded() { mIsLoadSuccess = true; }

void LoginUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // The pointer form of any_cast gives null unless the value is exactly a bool, so even an int 1
    // takes the other branch.
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        _isNeedLoadScene = *flag;
    } else {
        // Anything but a flag would leave the screen waiting for a scene nobody loads.
        if (userData.has_value())
            PlatformLog::LogWarning("LoginUI: user data is not a flag; not waiting for a scene");
        _isNeedLoadScene = false;
    }
    BeginLoading();
}

void LoginUI::BeginLoading() {
    // Cleared before the routine starts, so a report from an earlier load cannot end this wait.
    mIsLoadSuccess = false;
    StopAllRoutines();
    _topUp.Kill();
    StartRoutine(BeginCountDown());
}

float LoginUI::Elapsed() const { return engine::Time::unscaledTime() - _time; }

engine::Routine LoginUI::BeginCountDown() {
    _progress = 0;
    _time = engine::Time::unscaledTime();
    SetBar(0);
    if (!_isNeedLoadScene) {
        for (;;) {
            _progress = Elapsed() / mDefaultTime;
            SetBar(_progress);
            if (_progress > 1) break;
            co_await engine::Wait::NextFrame();
        }
        if (RestartHeroTower) RestartHeroTower();
        Close();
        co_return;
    }
    while (!mIsLoadSuccess) {
        // Held at full when loading outlasts mDefaultTime; the top-up then runs from 1 to 1 and
        // still delays the close by kTopUpSeconds.
        SetBar(std::min(1.0f, Elapsed() / mDefaultTime));
        co_await engine::Wait::NextFrame();
    }
    // The tween's callbacks go through this reference because they may run after the screen is
    // gone.
    engine::ObjectRef<LoginUI> self(this);
    _topUp = engine::Tweens::To([self] { return self ? self->Bar() : 1.0f; },
                                [self](float v) {
                                    if (LoginUI* screen = self.Get()) screen->SetBar(v);
                                },
                                1.0f, kTopUpSeconds)
                 .SetTarget(this)
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true)
                 .OnComplete([self] {
                     if (LoginUI* screen = self.Get()) screen->Close();
                 });
}

void LoginUI::RestartLoadedHeroTower() {
    // The cast yields null both for no level and for a level of another type, so either case does
    // nothing.
    auto* level = dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel);
    if (level && level->mPlayer) level->mPlayer->RestartGame();
}

void LoginUI::SetBar(float value) {
    // The timed count ends only once it has passed 1, so its last value needs the clamp.
    if (mSlider) mSlider->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

float LoginUI::Bar() const { return mSlider ? mSlider->fillAmount() : 0.0f; }

void LoginUI::Update() {
    GameManager* game = GameManager::Instance();
    // Checked on each update, so a game resumed under the screen is stopped again.
    if (!game->isPauseGame) {
        engine::Time::SetTimeScale(0);
        game->isPauseGame = true;
    }
}

void LoginUI::OnClose() {
    UIBase::OnClose();
    GameManager* game = GameManager::Instance();
    game->SetGameState(GameType::Gameing);
    // The menu may have raised a tutorial prompt under the loading screen; the game stays stopped
    // until the player has done what it asks.
    if (game->mIsOnGuide) game->PauseGame();
}

void LoginUI::Reflect(engine::Reflector<LoginUI>& r) {
    r.Base<UIBase>()
        .Field("mDefaultTime", &LoginUI::mDefaultTime)
        .Field("mSlider", &LoginUI::mSlider);
}

}  // namespace game

SW_COMPONENT(game::LoginUI)
