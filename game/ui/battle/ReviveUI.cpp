/*
 * Runs a timed revive offer on top of a paused level. Opening marks the level, pauses the game and
 * starts one tween, `_countDown`, which drives both the number and the ring. The offer ends in one
 * of three ways: the tween completes and the defeat screen is shown, a rewarded video succeeds, or
 * the immediate button is pressed. Both revive paths kill the tween before calling Revive, so its
 * completion cannot bring up the defeat screen afterwards.
 */
#include "game/ui/battle/ReviveUI.h"

#include <algorithm>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/services/SDKManager.h"

namespace game {

void ReviveUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    GameManager* gm = GameManager::Instance();
    if (gm->mLevel) gm->mLevel->isShowRevive = true;
    gm->PauseGame();
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventFail_Show(gm->mLevelBean().Id);
    if (ui_Diamond) ui_Diamond->SetText("10");
    StartCountDown();
}

// With a length of 5, a value of 5.0 gives 6 and is capped to 5, 4.2 gives 5, and 0.3 gives 1. The
// ring is skipped for a length of 0, which would divide by zero.
void ReviveUI::ShowCount(float value) {
    // The whole part + 1 counts 5 to 1; at the very start the value is the whole length, which
    // would show one more than the count begins with.
    const int32_t shown = std::min(static_cast<int32_t>(value) + 1, std::max(mCountDownTime, 1));
    if (ui_CountDown) ui_CountDown->SetText(std::to_string(shown));
    if (ui_CountBg1 && mCountDownTime > 0) ui_CountBg1->SetFillAmount(value / static_cast<float>(mCountDownTime));
}

// Text and ring are set by hand first because the tween waits one second before it moves; a length
// of 5 therefore takes about six seconds in all.
void ReviveUI::StartCountDown() {
    if (ui_CountDown) ui_CountDown->SetText(std::to_string(mCountDownTime));
    if (ui_CountBg1) ui_CountBg1->SetFillAmount(1);
    _countDown.Kill();
    // Getter and setter share this value on the heap, since both outlive this call.
    auto value = std::make_shared<float>(static_cast<float>(mCountDownTime));
    engine::ObjectRef<ReviveUI> self(this);
    _countDown = engine::Tweens::To([value] { return *value; },
                                    [value, self](float v) {
                                        *value = v;
                                        if (ReviveUI* screen = self.Get()) screen->ShowCount(v);
                                    },
                                    0.0f, static_cast<float>(mCountDownTime))
                     .SetDelay(1.0f)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetTarget(this)
                     .OnComplete([self] {
                         UIManager::Instance()->ShowUI(UIType::FailureUI, false);
                         if (ReviveUI* screen = self.Get()) screen->Close();
                     });
}

// The countdown is held before the video is requested, so the offer cannot expire behind it. The
// callbacks may arrive after the screen is gone, so each reaches it through `self` and checks for
// null.
void ReviveUI::ReviveByVideo() {
    _countDown.Pause();
    if (ui_Revive) ui_Revive->SetInteractable(false);
    engine::ObjectRef<ReviveUI> self(this);
    auto clickable = [self] {
        if (ReviveUI* screen = self.Get(); screen && screen->ui_Revive) screen->ui_Revive->SetInteractable(true);
    };
    struct {
        RewardedVideo::Action onNotAvailable, onShowSuccess, onShowFail;
        RewardedVideo::CloseAction onAdClose;
    } callbacks;
    callbacks.onNotAvailable = [self, clickable] {
        clickable();
        if (ReviveUI* screen = self.Get()) screen->_countDown.Play();
    };
    callbacks.onShowSuccess = [self, clickable] {
        ReviveUI* screen = self.Get();
        if (!screen || !screen->isActiveAndEnabled()) return;  // the offer ran out meanwhile
        screen->_countDown.Kill();
        if (SDKManager* sdk = DataManager::_SDKManager.Get())
            sdk->LogEventFail_AD_Revive(GameManager::Instance()->mLevelBean().Id);
        GameManager::Instance()->Revive(1);
        screen->Close();
        clickable();
        if (LevelBase* level = LevelBase::Current(); level && level->mPlayer) level->mPlayer->CreatShockWave();
    };
    // No close report follows a video that failed to show: the countdown goes on at once, or
    // the offer would wait for ever.
    callbacks.onShowFail = [self, clickable] {
        clickable();
        if (ReviveUI* screen = self.Get()) screen->_countDown.Play();
    };
    callbacks.onAdClose = [self, clickable](bool rewarded) {
        clickable();
        // After a reward the countdown stays stopped, because onShowSuccess ends the offer itself.
        if (ReviveUI* screen = self.Get(); screen && !rewarded) screen->_countDown.Play();
    };
    RewardedVideo::Show(std::move(callbacks.onNotAvailable), std::move(callbacks.onShowSuccess),
                        std::move(callbacks.onShowFail), std::move(callbacks.onAdClose), "Revive");
}

void ReviveUI::OnButtonClick(engine::ui::Button* item) {
    // The null test matters: a null item would otherwise match a button that was never assigned.
    if (item && item == ui_Revive) {
        ReviveByVideo();
        return;
    }
    if (item && item == ui_SRevive) {
        _countDown.Kill();
        GameManager::Instance()->Revive(1);
        Close();
    }
}

void ReviveUI::OnClose() {
    // Covers every way of closing, so no countdown runs on behind a closed screen.
    _countDown.Kill();
    UIBase::OnClose();
}

void ReviveUI::Reflect(engine::Reflector<ReviveUI>& r) {
    r.Base<UIBase>()
        .Field("ui_CountDown", &ReviveUI::ui_CountDown)
        .Field("ui_Diamond", &ReviveUI::ui_Diamond)
        .Field("ui_Revive", &ReviveUI::ui_Revive)
        .Field("ui_SRevive", &ReviveUI::ui_SRevive)
        .Field("ui_CountBg1", &ReviveUI::ui_CountBg1)
        .Field("mCountDownTime", &ReviveUI::mCountDownTime);
}

}  // namespace game

SW_COMPONENT(game::ReviveUI)
