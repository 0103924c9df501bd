/*
 * Turns a store row into an offer with one way to pay, then hands the same row to the chest
 * screen. OnOpen unpacks the arguments and picks the button and pictures; OnButtonClick takes the
 * free, video or diamond path, and each of them ends in OpenChest followed by Close. The video and
 * diamond paths finish in callbacks, so those reach the screen through an ObjectRef and do nothing
 * once it is gone. _waitingForVideo ties the video callbacks to one request, whose first outcome
 * settles it.
 */
#include "game/ui/meta/BoxNoticeUI.h"

#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/shopBean.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/GuidePrompt.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/Show.h"

namespace game {

void BoxNoticeUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // Cleared before the arguments are read, so a missing or mistyped entry cannot leave a value
    // from an earlier opening in place.
    _isFree = false;
    _shopBean = nullptr;
    _onClose = nullptr;
    _waitingForVideo = false;
    if (const auto* args = std::any_cast<std::vector<std::any>>(&userData); args && args->size() >= 2) {
        if (const auto* flag = std::any_cast<bool>(&(*args)[0])) _isFree = *flag;
        // any_cast matches the exact type: the row must be stored as const shopBean*. A plain
        // shopBean* gives null here and the screen closes as if no row had come.
        if (const auto* row = std::any_cast<const shopBean*>(&(*args)[1])) _shopBean = *row;
        // The callback must likewise be stored as std::function<void()>; a bare lambda in the list
        // would be passed over.
        if (args->size() >= 3)
            if (const auto* cb = std::any_cast<std::function<void()>>(&(*args)[2])) _onClose = *cb;
    }
    if (!_shopBean) {
        PlatformLog::LogError("BoxNoticeUI: opened without a store row; closing");
        UIManager::Instance()->CloseUI(mType);
        return;
    }
    if (ui_WatchAdBtn) ui_WatchAdBtn->SetInteractable(true);
    const char* bg = nullptr;
    const char* icon = nullptr;
    // The free flag is tested before the chest kind, so a free opening shows the free button
    // whatever chest_id the row has.
    if (_isFree) {
        Show(ui_FreeBtn, true);
        Show(ui_WatchAdBtn, false);
        Show(ui_UseDiamond, false);
        bg = "Store_img_smBG";
        icon = "Store_icon_lv";
    } else if (_shopBean->chest_id == 1) {
        Show(ui_FreeBtn, false);
        Show(ui_WatchAdBtn, true);
        Show(ui_UseDiamond, false);
        bg = "Store_img_smBG";
        icon = "Store_icon_lv";
    } else if (_shopBean->chest_id == 2 || _shopBean->chest_id == 3) {
        Show(ui_FreeBtn, false);
        Show(ui_WatchAdBtn, false);
        Show(ui_UseDiamond, true);
        bg = _shopBean->chest_id == 2 ? "Store_img_myBG" : "Store_img_roBG";
        icon = _shopBean->chest_id == 2 ? "Store_icon_jin" : "Store_icon_zi";
    }
    if (bg && ui_Bg) ui_Bg->SetSprite(MenuTuning::Sprite(bg));
    if (icon && ui_Icon) ui_Icon->SetSprite(MenuTuning::Sprite(icon));

    _chestBean = nullptr;
    // The chest is found by its type, not by its position in the table, and the first match wins.
    for (const ChestBean& row : ChestManager::Instance()->GetAllData())
        if (row.type == _shopBean->chest_id) {
            _chestBean = &row;
            break;
        }
    if (_chestBean) {
        if (ui_MoneyText) ui_MoneyText->SetText(StringFormat::Format("{0}-{1}", _chestBean->gold_low, _chestBean->gold_max));
        if (ui_CardsText) ui_CardsText->SetText(StringFormat::Format("{0}", _chestBean->card_count));
    } else {
        PlatformLog::LogError(StringFormat::Format("BoxNoticeUI: the Chest table has no chest of kind {0}", _shopBean->chest_id));
    }
    // price_dollar is the diamond price here. The cast drops any fraction, and the purchase uses
    // the same cast, so the number shown is the number charged.
    if (ui_DiamondText) ui_DiamondText->SetText(StringFormat::Format("{0}", static_cast<int32_t>(_shopBean->price_dollar)));
    // The icon starts at nothing and is grown to 0.8 by OnOpenAnimationEnd, so it pops up after
    // the screen has settled.
    if (ui_Icon) ui_Icon->gameObject()->transform().SetLocalScale({0, 0, 0});
    _iconTweener.Kill();
}

void BoxNoticeUI::OnOpenAnimationEnd() {
    // The store chain goes on here: its chest was pressed, now its free button.
    if (GameManager::Instance()->mLastGuideId == 9) GuidePrompt::Open(10);
    if (!ui_Icon) return;
    _iconTweener.Kill();
    _iconTweener = engine::Tweens::DoScale(&ui_Icon->gameObject()->transform(), 0.8f, 0.5f)
                       .SetEase(engine::Ease::OutBounce)
                       .SetUpdate(true);
}

// The callback is moved out and the member emptied before the call. It therefore runs once per
// opening, and a callback that opens this screen again does not have its new _onClose wiped
// afterwards.
void BoxNoticeUI::OnClose() {
    UIBase::OnClose();
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

// Passes the row on as const shopBean*, the type the chest screen's list asks for. Callers do this
// before Close, while _shopBean still holds the row of this opening.
void BoxNoticeUI::OpenChest(bool tutorial) {
    UIManager::Instance()->ShowUI<UIBase>(UIType::BoxUI, std::vector<std::any>{_shopBean, tutorial});
}

void BoxNoticeUI::OnButtonClick(engine::ui::Button* item) {
    // A null item would compare equal to a button field that was left unset, so it is turned away
    // before the comparisons.
    if (!item || !_shopBean) return;
    UserInfoManager* profile = UserInfoManager::Instance();
    if (item == ui_Close) {
        Close();
    } else if (item == ui_FreeBtn) {
        OpenChest(true);
        profile->_data.isFirstGetBox = false;
        GameManager::Instance()->CheckGuideAndSetEnd(10);
        Close();
    } else if (item == ui_WatchAdBtn) {
        if (_waitingForVideo) return;
        // With a limit of 3, a press at count 2 still plays a video and brings the count to 3; the
        // next press gets the notice.
        if (profile->_data.mTodayWatchAdCount >= MenuTuning::Get().mMaxStoreWatchAdForBox) {
            UIManager::Instance()->ShowNotice(kVideoLimitReached);
            return;
        }
        // Set before the video is asked for: a callback that came straight from Show would
        // otherwise find no request in flight and be ignored.
        _waitingForVideo = true;
        if (ui_WatchAdBtn) ui_WatchAdBtn->SetInteractable(false);
        engine::ObjectRef<BoxNoticeUI> self(this);
        // Ends a request without a chest and frees the button for another try. Clearing the flag
        // first means that a failure followed by an unrewarded close shows one notice, not two.
        auto again = [self](const char* why) {
            BoxNoticeUI* screen = self.Get();
            if (!screen || !screen->_waitingForVideo) return;
            screen->_waitingForVideo = false;
            if (screen->ui_WatchAdBtn) screen->ui_WatchAdBtn->SetInteractable(true);
            UIManager::Instance()->ShowNotice(why);
        };
        // A rewarded close does nothing by itself; the chest comes from the reward callback alone.
        RewardedVideo::Show([again] { again(kVideoNotAvailable); },
                            [self] {
                                if (BoxNoticeUI* screen = self.Get()) screen->OnVideoEnded(true);
                            },
                            [again] { again(kVideoNotAvailable); },
                            [again](bool rewarded) {
                                if (!rewarded) again(kVideoNotFinished);
                            });
    } else if (item == ui_UseDiamond) {
        engine::ObjectRef<BoxNoticeUI> self(this);
        // The chest is opened from inside the callback, so a purchase that does not go through
        // leaves the preview open as it was.
        profile->UseDiamond(static_cast<int32_t>(_shopBean->price_dollar), [self] {
            BoxNoticeUI* screen = self.Get();
            if (!screen) return;
            screen->OpenChest(false);
            screen->Close();
        });
    }
}

// Clearing the flag makes a repeated reward callback harmless: one request counts one video and
// opens one chest.
void BoxNoticeUI::OnVideoEnded(bool rewarded) {
    if (!rewarded || !_waitingForVideo) return;
    _waitingForVideo = false;
    // The video is the price: the day's count goes up before the chest is rolled.
    UserInfoManager::Instance()->AddTodayStoreWatchAd();
    OpenChest(false);
    if (ui_WatchAdBtn) ui_WatchAdBtn->SetInteractable(true);
    Close();
}

// Lists the nine widgets. The row, callback and request state are left out because OnOpen sets
// them for each opening.
void BoxNoticeUI::Reflect(engine::Reflector<BoxNoticeUI>& r) {
    r.Base<UIBase>()
        .Field("ui_Bg", &BoxNoticeUI::ui_Bg)
        .Field("ui_Icon", &BoxNoticeUI::ui_Icon)
        .Field("ui_Close", &BoxNoticeUI::ui_Close)
        .Field("ui_MoneyText", &BoxNoticeUI::ui_MoneyText)
        .Field("ui_CardsText", &BoxNoticeUI::ui_CardsText)
        .Field("ui_DiamondText", &BoxNoticeUI::ui_DiamondText)
        .Field("ui_FreeBtn", &BoxNoticeUI::ui_FreeBtn)
        .Field("ui_UseDiamond", &BoxNoticeUI::ui_UseDiamond)
        .Field("ui_WatchAdBtn", &BoxNoticeUI::ui_WatchAdBtn);
}

}  // namespace game

SW_COMPONENT(game::BoxNoticeUI)
