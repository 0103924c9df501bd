/*
 * Runs the card choice that interrupts a battle. OnOpen pauses the game, draws cards into info and
 * starts WatchDeal, which waits for the deal animation before it enables the buttons and may start
 * the automatic choice. Cards can be taken by slot, all together, or by the countdown, and a
 * re-roll draws again and restarts WatchDeal. _taken guards against a second take, while info and
 * _items share their indexes. OnClose runs the caller's callback and then lets the game go on.
 */
#include "game/ui/battle/ChooseUI.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/UtilsLog.h"
#include "game/services/SDKManager.h"
#include "game/ui/battle/ChooseUIItem.h"

namespace game {

// The stats live inside the hero, so the pointer is fetched afresh for each use and not stored. A
// level of another type, or one without a hero, gives null.
PlayerDamgaInfoModle* ChooseUI::HeroStats() {
    auto* level = dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel);
    if (!level || !level->mPlayer) return nullptr;
    return &level->mPlayer->mDataModel;
}

bool ChooseUI::ApplyCard(const SkillBean& card) {
    PlayerDamgaInfoModle* stats = HeroStats();
    if (!stats) {
        engine::Log::Error("{}", "ChooseUI: no hero in play to take card " + std::to_string(card.ID));
        return false;
    }
    stats->UpdateInfo(card);
    return true;
}

void ChooseUI::Awake() {
    UIBase::Awake();
    // Missing items stay as null entries, so that a slot number still matches the card's index in
    // info.
    _items = {ui_First, ui_Second, ui_Third};
    for (ChooseUIItem* item : _items)
        if (item) item->mParent = this;
}

void ChooseUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // any_cast matches the exact type only: a caller must wrap its lambda in std::function<void()>
    // before putting it into the any, or the callback is dropped with a warning.
    if (auto* callback = std::any_cast<std::function<void()>>(&userData)) {
        _onClose = *callback;
    } else {
        if (userData.has_value()) engine::Log::Warning("{}", "ChooseUI: user data is not a close callback");
        _onClose = nullptr;
    }
    const GameConfigBean defaults;
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    if (ui_ReRollText)
        ui_ReRollText->SetText(std::to_string(config ? config->mReRollDiamondCount : defaults.mReRollDiamondCount));
    // The screen object can be opened again, so the old countdown and the taken mark must be gone
    // before new cards are dealt.
    StopCountDown();
    _taken = false;
    if (ui_AutoChooseTime) ui_AutoChooseTime->gameObject()->SetActive(false);
    RefreshData();
    if (SDKManager* sdk = DataManager::_SDKManager.Get())
        sdk->LogEventGame_Choose_Show(GameManager::Instance()->mLevelBean().Id);
    GameManager::Instance()->PauseGame();
    // A WatchDeal still waiting from an earlier opening would otherwise run beside the new one.
    StopAllRoutines();
    StartRoutine(WatchDeal());
}

engine::Routine ChooseUI::WatchDeal() {
    // Re-roll and get-all stay off during the deal, so the cards cannot be replaced or taken by
    // those buttons while they move.
    SetButtonsClickable(false);
    for (ChooseUIItem* item : _items)
        if (item) item->StopAllEffect();
    if (mAnimator && mAnimator->isActiveAndEnabled()) {
        // Until the deal has started, then until it has played once (or something else plays).
        while (!mAnimator->GetCurrentAnimatorStateInfo(0).IsName("choose")) co_await engine::Wait::NextFrame();
        for (;;) {
            const engine::AnimatorStateInfo state = mAnimator->GetCurrentAnimatorStateInfo(0);
            if (!state.IsName("choose") || state.normalizedTime >= 1.0f) break;
            co_await engine::Wait::NextFrame();
        }
    }
    SetButtonsClickable(true);
    // One shake is enough, however many of the cards are SSS.
    for (const SkillBean& card : info)
        if (card.is_SSS) {
            SoundsManger::Instance()->Shake();
            break;
        }
    // Waits in real time, since OnOpen has paused the game.
    co_await engine::Wait::RealSeconds(0.2f);
    for (ChooseUIItem* item : _items)
        if (item && item->gameObject()->activeSelf()) item->CheckEffect();
    // The tutorial's card lesson points at the third card once the cards have slid in.
    co_await engine::Wait::NextFrame();
    GameManager* gm = GameManager::Instance();
    if (!UserInfoManager::Instance()->_data.mGuideStep.count(4) && !gm->mIsOnGuide) {
        // The guide screen gets the step number and a callback as separate any values, so their
        // exact types, int32_t and std::function<void(int32_t)>, are part of the agreement.
        std::vector<std::any> data{int32_t{4}, std::function<void(int32_t)>([](int32_t) {})};
        UIManager::Instance()->ShowUI(UIType::GuideUI, std::any(std::move(data)));
        gm->mIsOnGuide = true;
    }
    // Comes last, so the countdown does not run while the cards are still being dealt.
    CheckAutoChoose();
}

void ChooseUI::SetButtonsClickable(bool clickable) {
    if (ui_ReRoll) ui_ReRoll->SetInteractable(clickable);
    if (ui_GetAll) ui_GetAll->SetInteractable(clickable);
}

// Takes all cards once a rewarded video succeeds. The countdown is stopped first, or it could
// choose a card while the video plays. A failed, missing or closed video just enables the button
// again; the countdown is not resumed.
void ChooseUI::GetAllByVideo() {
    StopCountDown();
    if (ui_GetAll) ui_GetAll->SetInteractable(false);
    // The video's callbacks can arrive after the screen is gone, so they hold a reference that
    // then yields null instead of a bare this.
    engine::ObjectRef<ChooseUI> self(this);
    auto clickable = [self] {
        if (ChooseUI* screen = self.Get(); screen && screen->ui_GetAll) screen->ui_GetAll->SetInteractable(true);
    };
    struct {
        RewardedVideo::Action onNotAvailable, onShowSuccess, onShowFail;
        RewardedVideo::CloseAction onAdClose;
    } callbacks;
    callbacks.onNotAvailable = clickable;
    callbacks.onShowFail = clickable;
    callbacks.onAdClose = [clickable](bool) { clickable(); };
    callbacks.onShowSuccess = [self, clickable] {
        clickable();
        if (ChooseUI* screen = self.Get()) screen->TakeAll();
    };
    RewardedVideo::Show(std::move(callbacks.onNotAvailable), std::move(callbacks.onShowSuccess),
                        std::move(callbacks.onShowFail), std::move(callbacks.onAdClose), "GetAll");
}

void ChooseUI::StopCountDown() { _delay.Kill(); }

void ChooseUI::CheckAutoChoose() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const bool takeAll = profile.isAutoChooseGetAll;
    // Taking all has precedence when both profile options are on.
    if (!takeAll && !profile.isAutoChoose) return;
    const GameConfigBean defaults;
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    const float wait = static_cast<float>(config ? config->mAutoChooseWaitTime : defaults.mAutoChooseWaitTime);
    if (ui_AutoChooseTime) ui_AutoChooseTime->gameObject()->SetActive(true);
    // The tween reads and writes this value long after the function has returned, so its two
    // lambdas share ownership of it.
    auto value = std::make_shared<float>(wait);
    engine::ObjectRef<ChooseUI> self(this);
    auto show = [self](float v) {
        // Rounded up, so 2.3 seconds left reads as 3 and zero appears only at the end.
        if (ChooseUI* screen = self.Get(); screen && screen->ui_AutoChooseTime)
            screen->ui_AutoChooseTime->SetText("Auto Choose: " + std::to_string(static_cast<int>(std::ceil(v))));
    };
    show(wait);
    _delay = engine::Tweens::To([value] { return *value; },
                                [value, show](float v) {
                                    *value = v;
                                    show(v);
                                },
                                0.0f, wait / std::max(0.01f, profile.TimeScale()))
                 .SetEase(engine::Ease::Linear)
                 .SetUpdate(true)
                 .SetTarget(this)
                 .OnComplete([self, takeAll] {
                     ChooseUI* screen = self.Get();
                     if (!screen) return;
                     if (screen->ui_AutoChooseTime) screen->ui_AutoChooseTime->SetText("Auto Choose: 0");
                     if (takeAll) {
                         screen->TakeAll();
                         return;
                     }
                     // The order is the third card if its Type is above 2, then the first SSS
                     // card, then a random one. With Types 1, 3, 2 and only the second card SSS,
                     // the third fails the test and slot 1 is taken.
                     screen->_skillId = -1;
                     const auto& cards = screen->info;
                     if (cards.size() >= 3 && cards[2].Type > 2) {
                         screen->_skillId = 2;
                     } else {
                         for (size_t i = 0; i < cards.size() && screen->_skillId < 0; ++i)
                             if (cards[i].is_SSS) screen->_skillId = static_cast<int32_t>(i);
                     }
                     if (screen->_skillId < 0 && !cards.empty())
                         screen->_skillId = RandomUtil::RandomFromRange(0, static_cast<int>(cards.size()));
                     // Goes through the item's own click handler, so an automatic choice follows
                     // the same path as a tap.
                     if (screen->_skillId >= 0) screen->TakeSlot(static_cast<size_t>(screen->_skillId));
                 });
}

void ChooseUI::OnButtonClick(engine::ui::Button* item) {
    // Once cards are being taken, a late tap must not spend diamonds or start a video.
    if (!item || _taken) return;
    if (item == ui_GetAll) {
        GetAllByVideo();
        return;
    }
    if (item != ui_ReRoll) return;
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventGame_BtnClick_ReRoll();
    // Stopped before the payment, so no card is chosen in between; the WatchDeal started after a
    // successful re-roll brings the countdown back.
    StopCountDown();
    const GameConfigBean defaults;
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    engine::ObjectRef<ChooseUI> self(this);
    // Too few diamonds: the cards stay; the profile decides what the player is told.
    UserInfoManager::Instance()->UseDiamond(config ? config->mReRollDiamondCount : defaults.mReRollDiamondCount, [self] {
        if (ChooseUI* screen = self.Get()) {
            screen->RefreshData(true);
            // The log call reads three cards by index, so a shorter offer is not reported.
            if (SDKManager* sdk = DataManager::_SDKManager.Get(); sdk && screen->info.size() >= 3)
                sdk->LogEventGame_ReRoll_Success(GameManager::Instance()->mLevelBean().Id, screen->info[0].ID,
                                                 screen->info[1].ID, screen->info[2].ID);
            screen->StopAllRoutines();
            screen->StartRoutine(screen->WatchDeal());
        }
    });
}

// The gate for a take: the first caller gets true and also ends the countdown, later callers get
// false until OnOpen clears the mark.
bool ChooseUI::BeginTake() {
    if (_taken) return false;
    _taken = true;
    StopCountDown();
    return true;
}

void ChooseUI::Close() {
    StopCountDown();
    StopAllRoutines();
    UIBase::Close();
}

void ChooseUI::TakeAll() {
    if (!BeginTake()) return;
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) {
        int ids[3] = {};
        // The report holds at most three ids, while the loop below applies every card in info.
        const size_t count = std::min(info.size(), std::size(ids));
        for (size_t i = 0; i < count; ++i) ids[i] = info[i].ID;
        sdk->LogEventGame_AD_BtnClick_GetAll(GameManager::Instance()->mLevelBean().Id, std::span<const int>(ids, count));
    }
    // Iterates over a copy, so a change to info while a card is applied cannot invalidate the
    // loop.
    for (const SkillBean& card : std::vector<SkillBean>(info)) ApplyCard(card);
    Close();
}

void ChooseUI::TakeSlot(size_t slot) {
    // A missing item or button makes this a silent no-op, and no card is taken.
    if (slot < _items.size() && _items[slot] && _items[slot]->ui_Btn)
        _items[slot]->OnButtonClick(_items[slot]->ui_Btn);
}

// Draws a new offer and fills the slots; isUseDiamond marks a paid re-roll, which skips the
// tutorial offer.
void ChooseUI::RefreshData(bool isUseDiamond) {
    if (mAnimator) mAnimator->Play("choose", 0, 0.1f);
    SoundsManger::Instance()->PlaySound(AudioSourceType::Card_Spin);
    info.clear();
    SkillManager* skills = SkillManager::Instance();
    // The hero's record must be set before either draw below, and it is null when no hero is in
    // play.
    skills->SetPickRecord(HeroStats());
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    // Until guide step 4 is done the offer ends with the tutorial card; afterwards, and for
    // every re-roll, the offer comes from all cards together.
    const bool guided = profile.mGuideStep.find(4) == profile.mGuideStep.end() && !GameManager::Instance()->mIsOnGuide;
    if (guided && !isUseDiamond) {
        const int32_t levelId = GameManager::Instance()->mLevelBean().Id;
        // Levels repeat in groups of five: level 1 gives 0, level 5 gives 4, level 6 gives 0
        // again. Adding 5 before the second remainder keeps the index from going negative, so
        // level 0 gives 4.
        const size_t position = static_cast<size_t>(((levelId - 1) % 5 + 5) % 5);
        const auto& offer = skills->GetRandomItems(skills->mLevelSkillInfo[position], true);
        info.assign(offer.begin(), offer.end());
    } else {
        const auto& offer = skills->RandomItemWhenUseDiamond();
        info.assign(offer.begin(), offer.end());
    }
    if (info.size() < 3)
        engine::Log::Warning("{}", "ChooseUI: only " + std::to_string(info.size()) + " cards can be offered");
    for (size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        // Slots beyond the offer are hidden, or they would still show a card from an earlier deal.
        _items[i]->gameObject()->SetActive(i < info.size());
        if (i < info.size()) _items[i]->RefreshData(info[i]);
    }
}

void ChooseUI::OnClose() {
    UIBase::OnClose();
    StopCountDown();
    StopAllRoutines();
    if (_onClose) {
        // Moved out and cleared before the call, so it runs once even if the callback comes back
        // into this screen.
        std::function<void()> callback = std::move(_onClose);
        _onClose = nullptr;
        callback();
    }
    GameManager::Instance()->RestartGame();
}

void ChooseUI::Reflect(engine::Reflector<ChooseUI>& r) {
    r.Base<UIBase>()
        .Field("ui_First", &ChooseUI::ui_First)
        .Field("ui_Second", &ChooseUI::ui_Second)
        .Field("ui_Third", &ChooseUI::ui_Third)
        .Field("ui_ReRoll", &ChooseUI::ui_ReRoll)
        .Field("ui_GetAll", &ChooseUI::ui_GetAll)
        .Field("mAnimator", &ChooseUI::mAnimator)
        .Field("ui_ReRollText", &ChooseUI::ui_ReRollText)
        .Field("ui_AutoChooseTime", &ChooseUI::ui_AutoChooseTime);
}

}  // namespace game

SW_COMPONENT(game::ChooseUI)
