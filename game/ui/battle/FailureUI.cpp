/*
 * Runs the end of a run: OnOpen reads the outcome, pauses the game, updates the record and fills
 * in the purse, and from then on one of two paths pays out. The return button credits the purse at
 * once; the video button goes through WatchAd, whose success callback starts the PayDoubled
 * routine. Both paths set _paying before touching the profile, and both end in Return, which hands
 * the outcome to the GameManager and closes the screen. The purse is read from the current level,
 * so it has to be credited before Return.
 */
#include "game/ui/battle/FailureUI.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/core/util/UtilsLog.h"
#include "game/services/SDKManager.h"
#include "game/skills/mana/MainRecongnizerResult.h"
#include "game/ui/battle/GamingUI.h"

namespace game {

void FailureUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // The pointer form of any_cast gives null on a wrong or empty type instead of throwing, so an
    // opening without a flag falls through to the defeat look.
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        _isSucceess = *flag;
    } else {
        engine::Log::Warning("{}", "FailureUI: user data is not a flag; shown as a defeat");
        _isSucceess = false;
    }
    if (mTitle) mTitle->SetText(_isSucceess ? kVictoryTitle : kDefeatTitle);
    if (mVictoryLook) mVictoryLook->SetActive(_isSucceess);
    if (mDefeatLook) mDefeatLook->SetActive(!_isSucceess);
    GameManager* gm = GameManager::Instance();
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (_isSucceess && !profile.isOpenReview) gm->OpenReview();
    // An earlier payout leaves the flag set and the buttons disabled; an instance that is opened
    // again needs all three put back.
    _paying = false;
    if (ui_WatchAd) ui_WatchAd->SetInteractable(true);
    if (ui_Back) ui_Back->SetInteractable(true);
    if (GamingUI* hud = GamingUI::Current(); hud && hud->ui_DrawAreaFree) hud->ui_DrawAreaFree->Clear();
    if (mAnimator) mAnimator->Play("loot", 0, 0);
    gm->PauseGame();
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventEnd_Show();

    const int32_t id = gm->mLevelBean().Id;
    // A victory shows the badge even when the record is already higher; a defeat shows it only on
    // a level above the record.
    if (profile.mTotalLevelCount < id || _isSucceess) {
        if (ui_IsNew) ui_IsNew->gameObject()->SetActive(true);
        _bestSound.Kill();
        // The tween is only a timer: the value it moves is a throwaway, and the sound hangs on its
        // completion. It has to run on real time because the game has just been paused.
        auto dummy = std::make_shared<float>(0.0f);
        _bestSound = engine::Tweens::To([dummy] { return *dummy; }, [dummy](float v) { *dummy = v; }, 1.0f,
                                        mBestDelayTimePlaySound)
                         .SetUpdate(true)
                         .SetTarget(this)
                         .OnComplete([] { SoundsManger::Instance()->PlaySound(AudioSourceType::NewBest); });
        // A level that was lost does not count as won: falling on level 7 gives 6, winning it
        // gives 7. The stored record only ever rises here.
        const int32_t best = _isSucceess ? id : id - 1;
        if (profile.mTotalLevelCount < best) profile.mTotalLevelCount = best;
    } else if (ui_IsNew) {
        ui_IsNew->gameObject()->SetActive(false);
    }

    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    // An index outside the scene table falls back to a first level of 1, so the number shown is
    // then counted from the start of the level table.
    const int32_t star = profile.mCurrentIdx >= 0 && profile.mCurrentIdx < static_cast<int32_t>(scenes.size())
                             ? scenes[static_cast<size_t>(profile.mCurrentIdx)].Star
                             : 1;
    // Counts wins within the scene: with Star 11, falling on level 12 shows 1 and winning it shows
    // 2.
    if (ui_Level) ui_Level->SetText(std::to_string(_isSucceess ? id - star + 1 : id - star));

    const float coins = gm->mLevel ? gm->mLevel->mCurrentCoin : 0.0f;
    const int32_t diamonds = gm->mLevel ? gm->mLevel->mCurrentDiamond : 0;
    if (ui_CoinCount) ui_CoinCount->SetText(NumberExt::FormatKM(coins, 1));
    if (ui_DiamondCount) ui_DiamondCount->SetText(NumberExt::FormatKM(diamonds, 1));
    // The extra half is rounded up as the payout is, so the figures agree: a purse of 5 offers 3
    // more, and DoubledCoins(5) pays 8.
    if (ui_ExCoinCount) ui_ExCoinCount->SetText(NumberExt::FormatKM(std::ceil(coins * 0.5f), 1));
    if (ui_ExDiamondCount)
        ui_ExDiamondCount->SetText(NumberExt::FormatKM(static_cast<int>(std::ceil(diamonds * 0.5f)), 1));
}

// The factor is 1.5 despite the name: 5 coins give 7.5 and pay 8.
int64_t FailureUI::DoubledCoins(float coins) { return static_cast<int64_t>(std::ceil(coins * 1.5f)); }

int32_t FailureUI::DoubledDiamonds(int32_t diamonds) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(diamonds) * 1.5f));
}

// Disables the button for the duration of the request; the callbacks decide whether it comes back.
// Nothing is paid here.
void FailureUI::WatchAd() {
    if (_paying) return;
    if (ui_WatchAd) ui_WatchAd->SetInteractable(false);
    // The callbacks can outlive the screen, so they hold a reference that is checked on use
    // instead of a bare this.
    engine::ObjectRef<FailureUI> self(this);
    auto clickable = [self] {
        // Closing the video also runs this. Once the reward has been granted, _paying keeps the
        // button disabled.
        if (FailureUI* screen = self.Get(); screen && !screen->_paying && screen->ui_WatchAd)
            screen->ui_WatchAd->SetInteractable(true);
    };
    struct {
        RewardedVideo::Action onNotAvailable, onShowSuccess, onShowFail;
        RewardedVideo::CloseAction onAdClose;
    } callbacks;
    callbacks.onNotAvailable = clickable;
    callbacks.onShowFail = clickable;
    callbacks.onAdClose = [clickable](bool) { clickable(); };
    callbacks.onShowSuccess = [self] {
        FailureUI* screen = self.Get();
        if (!screen || screen->_paying || !screen->isActiveAndEnabled()) return;
        // Claimed before the animation starts, so that the return button cannot pay the plain
        // purse while PayDoubled is still waiting.
        screen->_paying = true;
        if (screen->ui_Back) screen->ui_Back->SetInteractable(false);
        if (screen->mAnimator) screen->mAnimator->Play("Ads", 0, 0.1f);
        screen->StartRoutine(screen->PayDoubled());
    };
    RewardedVideo::Show(std::move(callbacks.onNotAvailable), std::move(callbacks.onShowSuccess),
                        std::move(callbacks.onShowFail), std::move(callbacks.onAdClose), "Double");
}

engine::Routine FailureUI::PayDoubled() {
    // Waits for the "Ads_loogins" state to begin and then for its normalized time to reach 1, one
    // full pass. With no active animator there is nothing to wait for and the payout follows at
    // once.
    if (mAnimator && mAnimator->isActiveAndEnabled()) {
        while (!mAnimator->GetCurrentAnimatorStateInfo(0).IsName("Ads_loogins")) co_await engine::Wait::NextFrame();
        while (mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) co_await engine::Wait::NextFrame();
    }
    GameManager* gm = GameManager::Instance();
    UserInfoManager* profile = UserInfoManager::Instance();
    // Without a level there is no purse to pay, yet the screen still has to return.
    if (gm->mLevel) {
        profile->AddMoney(DoubledCoins(gm->mLevel->mCurrentCoin));
        profile->AddDiamond(DoubledDiamonds(gm->mLevel->mCurrentDiamond));
        if (SDKManager* sdk = DataManager::_SDKManager.Get())
            sdk->LogEventEnd_AD_Double(gm->mLevelBean().Id, gm->mLevel->mCurrentCoin * 1.5f);
    }
    Return();
}

void FailureUI::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    if (item == ui_WatchAd) {
        WatchAd();
        return;
    }
    if (item != ui_Back || _paying) return;
    // Set before paying, so a second click on either button does nothing.
    _paying = true;
    GameManager* gm = GameManager::Instance();
    UserInfoManager* profile = UserInfoManager::Instance();
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventEnd_OK(gm->mLevelBean().Id);
    if (gm->mLevel) {
        // The plain payout drops a fraction of a coin (5.7 pays 5), whereas the video payout
        // rounds up.
        profile->AddMoney(static_cast<int64_t>(gm->mLevel->mCurrentCoin));
        profile->AddDiamond(gm->mLevel->mCurrentDiamond);
    }
    Return();
}

void FailureUI::Return() {
    GameManager::Instance()->LastLevel(_isSucceess);
    Close();
}

// Stops a PayDoubled that is still waiting, so it cannot pay or return on behalf of a closed
// screen.
void FailureUI::OnClose() {
    StopAllRoutines();
    UIBase::OnClose();
}

// Holds the pause: if the game is resumed while this screen is updating, the next update pauses it
// again.
void FailureUI::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm->isPauseGame) gm->PauseGame();
}

// Binds the scene references and the sound delay by name. The outcome, the payment flag and the
// tween are run-time state and stay out.
void FailureUI::Reflect(engine::Reflector<FailureUI>& r) {
    r.Base<UIBase>()
        .Field("ui_Back", &FailureUI::ui_Back)
        .Field("ui_WatchAd", &FailureUI::ui_WatchAd)
        .Field("mAnimator", &FailureUI::mAnimator)
        .Field("ui_CoinCount", &FailureUI::ui_CoinCount)
        .Field("ui_DiamondCount", &FailureUI::ui_DiamondCount)
        .Field("ui_ExCoinCount", &FailureUI::ui_ExCoinCount)
        .Field("ui_ExDiamondCount", &FailureUI::ui_ExDiamondCount)
        .Field("ui_Level", &FailureUI::ui_Level)
        .Field("ui_IsNew", &FailureUI::ui_IsNew)
        .Field("mBestDelayTimePlaySound", &FailureUI::mBestDelayTimePlaySound)
        .Field("mTitle", &FailureUI::mTitle)
        .Field("mVictoryLook", &FailureUI::mVictoryLook)
        .Field("mDefeatLook", &FailureUI::mDefeatLook);
}

}  // namespace game

SW_COMPONENT(game::FailureUI)
