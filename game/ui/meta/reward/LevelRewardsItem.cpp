/*
 * Shows one milestone row and pays out its free and paid rewards. SetData fills a cell, which is
 * reused for different rows, and ends in CheckLockInfo, which derives locks, buttons, effects and
 * slider from the profile. A press goes through OnButtonClick to Claim, which pays the kinds of
 * reward the column holds, records the row with MarkTaken and calls SetData again to redraw. A
 * chest is the exception: the box callbacks record its row when the chest screen closes.
 */
#include "game/ui/meta/reward/LevelRewardsItem.h"

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/shopManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/AutoLinkUtil.h"
#include "game/core/util/PlatformLog.h"
#include "game/services/SDKManager.h"
#include "game/ui/meta/AtlasSprite.h"
#include "game/ui/meta/RewardFlight.h"
#include "game/ui/Show.h"

namespace game {

namespace {

bool HasTaken(const std::vector<int32_t>& list, int32_t idx) {
    return std::find(list.begin(), list.end(), idx) != list.end();
}

// "hero,count" as two whole numbers; false for any other text.
bool ParseHero(const std::string& text, int32_t& hero, int32_t& count) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
    try {
        size_t used = 0;
        hero = std::stoi(text.substr(0, comma), &used);
        // stoi stops at the first character it cannot use, so the consumed length is compared with
        // the text: "3x,10" consumes 1 of 2 characters and is refused.
        if (used != comma) return false;
        const std::string rest = text.substr(comma + 1);
        count = std::stoi(rest, &used);
        return used == rest.size();
    } catch (const std::exception&) {
        // stoi throws both for text without a number and for a number outside the int range.
        // `hero` may already be written when the count fails, so callers may use the outputs only
        // after a true result.
        return false;
    }
}


// The order of the children matters, because HiddenAll picks an effect by its position in this
// list. A missing root or group leaves the list empty.
void CollectChildren(engine::GameObject* root, const char* name, std::vector<engine::GameObject*>& out) {
    out.clear();
    if (!root) return;
    if (engine::Transform* group = root->transform().Find(name))
        for (engine::Transform* c : group->children()) out.push_back(c->gameObject());
}

}  // namespace

// Later kinds override earlier ones: 600 coins with 20 diamonds shows 20, and a chest shows 1.
// Malformed hero text gives 0, as does a paid column that unlocks a switch; SetData turns 0 into
// an empty text.
int32_t LevelRewardsItem::ShownAmount(const LevelRewardBean& row, bool isPay) {
    int32_t amount = 0;
    const int32_t coin = isPay ? row.coin_pay : row.coin_free;
    const int32_t diamond = isPay ? row.diamon_pay : row.diamon_free;
    const int32_t box = isPay ? row.box_pay : row.box_free;
    const std::string& hero = isPay ? row.hero_pay : row.hero_free;
    if (coin > 0) amount = coin;
    if (diamond > 0) amount = diamond;
    if (box > 0) amount = 1;
    if (!hero.empty()) {
        int32_t h = 0, c = 0;
        amount = ParseHero(hero, h, c) ? c : 0;
    }
    if (isPay && (row.auto_pay || row.timescale_pay)) amount = 0;
    return amount;
}

void LevelRewardsItem::Awake() {
    engine::ui::RecyclingCell::Awake();
    // Linking comes before the button checks below, since a handler is attached only to a button
    // that is set by then.
    AutoLinkUtil::AutoLinkUIProperties(*this, "ui_");
    CollectChildren(gameObject(), "PayEffects", mPayEffects);
    CollectChildren(gameObject(), "FreeEffects", mFreeEffects);
    if (engine::Transform* t = gameObject()->transform().Find("PayGlow")) mPayRewardEffect = t->gameObject();
    if (engine::Transform* t = gameObject()->transform().Find("FreeGlow")) mFreeRewardEffect = t->gameObject();
    // The handlers hold a checked reference instead of `this`, so a press that arrives after the
    // cell is gone does nothing.
    engine::ObjectRef<LevelRewardsItem> self(this);
    if (ui_NormalBtn)
        _normalClick = ui_NormalBtn->onClick.Add([self] {
            if (LevelRewardsItem* cell = self.Get()) cell->OnButtonClick(cell->ui_NormalBtn);
        });
    if (ui_PayBtn)
        _payClick = ui_PayBtn->onClick.Add([self] {
            if (LevelRewardsItem* cell = self.Get()) cell->OnButtonClick(cell->ui_PayBtn);
        });
}

// `data` may be `_data` itself, as Claim and the box callbacks pass it, so nothing here may clear
// `_data` before the copy. Texts, icons and lock state are all rewritten, because a reused cell
// still shows its former row.
void LevelRewardsItem::SetData(const LevelRewardBean& data, int32_t idx) {
    _data = data;
    _idx = idx;
    // Rows are found by the console by their index; a recycled cell takes its new row's name.
    gameObject()->SetName("Row" + std::to_string(idx));
    const auto& rows = LevelRewardManager::Instance()->GetAllData();
    _hasLast = idx > 0 && static_cast<size_t>(idx - 1) < rows.size();
    // Without a lower row the neighbour is reset to an empty bean, so nothing of the cell's former
    // row remains in it.
    _lastdata = _hasLast ? rows[static_cast<size_t>(idx - 1)] : LevelRewardBean{};
    if (ui_CneterTxt) ui_CneterTxt->SetText(data.Level_des);
    SetAtlasSprite(ui_NormalIcon, data.icon_free);
    SetAtlasSprite(ui_PayIcon, data.icon_pay);
    _normalshowCount = ShownAmount(data, false);
    _payshowCount = ShownAmount(data, true);
    if (ui_NormalRewardText) ui_NormalRewardText->SetText(_normalshowCount ? "X" + std::to_string(_normalshowCount) : "");
    if (ui_PayRewardText) ui_PayRewardText->SetText(_payshowCount ? "X" + std::to_string(_payshowCount) : "");
    CheckLockInfo();
}

// The state follows from the profile alone: the level count decides whether the row is reached,
// and the two taken lists decide each column separately. It must therefore run after any change to
// those lists to be seen on screen.
void LevelRewardsItem::CheckLockInfo() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const int32_t n = profile.mTotalLevelCount;
    if (n < _data.IDkey) {
        SetAtlasSprite(ui_CenterBg, "Reward_guan_blue");
        Show(ui_PayLock, true);
        // ui_NormalLock works the other way round from ui_PayLock: it is hidden while the row is
        // unreached and shown while the free reward waits to be claimed.
        Show(ui_NormalLock, false);
        if (ui_NormalBtn) ui_NormalBtn->SetInteractable(false);
        if (ui_PayBtn) ui_PayBtn->SetInteractable(false);
        HiddenAll(false, -1);
        HiddenAll(true, -1);
        Show(ui_NormalGet, false);
        Show(ui_PayGet, false);
    } else {
        SetAtlasSprite(ui_CenterBg, "Reward_guan_yelow");
        const bool freeTaken = HasTaken(profile.mGetNomalRewardCount, _idx);
        Show(ui_NormalLock, !freeTaken);
        Show(ui_NormalGet, freeTaken);
        if (ui_NormalBtn) ui_NormalBtn->SetInteractable(!freeTaken);
        // A taken column passes -1, which switches off its effects and its glow together.
        HiddenAll(false, freeTaken ? -1 : _data.id_free);
        Show(ui_PayLock, false);
        const bool payTaken = HasTaken(profile.mGetPayRewardCount, _idx);
        Show(ui_PayGet, payTaken);
        if (ui_PayBtn) ui_PayBtn->SetInteractable(!payTaken);
        HiddenAll(true, payTaken ? -1 : _data.id_pay);
    }
    if (!ui_Slider) return;
    const auto& rows = LevelRewardManager::Instance()->GetAllData();
    // The slider measures the way to the next milestone, so the last row of the table has none.
    if (_idx == static_cast<int32_t>(rows.size()) - 1) {
        ui_Slider->gameObject()->SetActive(false);
        return;
    }
    ui_Slider->gameObject()->SetActive(true);
    const float first = rows.empty() ? 0.0f : static_cast<float>(rows[0].IDkey);
    float value;
    // With keys 5, 10 and 15 and 12 levels, row 1 gives (12 - 5 - 5) / 5 = 0.4, two of the five
    // levels toward row 2, while row 0 gives (12 - 5) / 5 = 1.4 and is clamped to 1. A zero
    // divisor counts as full.
    if (_idx == 0 || !_hasLast) {
        value = _data.IDkey != 0 ? (static_cast<float>(n) - first) / static_cast<float>(_data.IDkey) : 1.0f;
    } else {
        const float span = static_cast<float>(_data.IDkey - _lastdata.IDkey);
        value = span != 0 ? (static_cast<float>(n - _lastdata.IDkey) - first) / span : 1.0f;
    }
    ui_Slider->SetValue(std::clamp(value, 0.0f, 1.0f));
}

// Shows the one effect at position `showIdx` and hides the others; -1 hides them all. The glow
// depends only on the sign, so an index past the end of the list lights the glow without an
// effect.
void LevelRewardsItem::HiddenAll(bool isPay, int32_t showIdx) {
    auto& list = isPay ? mPayEffects : mFreeEffects;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->SetActive(static_cast<int32_t>(i) == showIdx);
    if (engine::GameObject* glow = isPay ? mPayRewardEffect : mFreeRewardEffect) glow->SetActive(showIdx >= 0);
}

void LevelRewardsItem::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    if (item == ui_NormalBtn) Claim(false);
    else if (item == ui_PayBtn) Claim(true);
}

// The order matters: checks first, then payment and marking, then the redraw. SetData reads the
// taken list, so a reward paid but not yet marked would be offered again.
void LevelRewardsItem::Claim(bool isPay) {
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    engine::ui::Button* button = isPay ? ui_PayBtn : ui_NormalBtn;
    // Claimed once: the button goes dead before anything is paid, and a row already taken or
    // not yet reached pays nothing whatever reaches this.
    if (button) button->SetInteractable(false);
    if (profile.mTotalLevelCount < _data.IDkey ||
        HasTaken(isPay ? profile.mGetPayRewardCount : profile.mGetNomalRewardCount, _idx))
        return;
    HiddenAll(isPay, -1);
    if (SDKManager* sdk = SDKManager::Instance()) {
        if (isPay) sdk->LogEventLevelReward_GetPay(_data.Level_des);
        else sdk->LogEventLevelReward_GetFree(_data.Level_des);
    }
    const int32_t idx = _idx;
    engine::ui::Image* icon = isPay ? ui_PayIcon : ui_NormalIcon;
    const engine::Vector3 from = icon ? icon->gameObject()->transform().position() : engine::Vector3{};
    const int32_t coin = isPay ? _data.coin_pay : _data.coin_free;
    const int32_t diamond = isPay ? _data.diamon_pay : _data.diamon_free;
    const int32_t box = isPay ? _data.box_pay : _data.box_free;
    const std::string& hero = isPay ? _data.hero_pay : _data.hero_free;
    // The kinds are tested one by one rather than as alternatives, so a row may pay several, each
    // marking the same index.
    if (coin > 0) {
        RewardFlight::Send(coin, true, from, true);
        MarkTaken(isPay, idx);
    }
    if (diamond > 0) {
        RewardFlight::Send(diamond, false, from, true);
        MarkTaken(isPay, idx);
    }
    if (box > 0) {
        const auto& shop = shopManager::Instance()->GetAllData();
        // Chest numbers start at 1: a value of 3 opens the shop row at index 2.
        if (static_cast<size_t>(box - 1) < shop.size()) {
            engine::ObjectRef<LevelRewardsItem> self(this);
            // The chest closes some time after this method has returned, when the cell may no
            // longer exist, so the callback checks its reference before using it.
            std::function<void()> onClosed = [self, isPay] {
                if (LevelRewardsItem* cell = self.Get()) isPay ? cell->OnPayBoxOpenEnd() : cell->OnNormalBoxOpenEnd();
            };
            // The chest screen keeps the row by address; the table outlives every screen.
            const shopBean* chestRow = &shop[static_cast<size_t>(box - 1)];
            std::vector<std::any> data{chestRow, false, onClosed};
            UIManager::Instance()->ShowUI(UIType::BoxUI, std::any(std::move(data)));
        } else {
            PlatformLog::LogError("LevelRewardsItem: row " + std::to_string(idx) + " gives the chest of shop row " +
                                  std::to_string(box) + ", which the shop table lacks; the reward stays open");
            if (button) button->SetInteractable(true);
        }
    }
    if (!hero.empty()) {
        int32_t h = 0, c = 0;
        const auto& heroes = UserInfoManager::Instance()->_data.mHeroInfo;
        // Hero numbers also start at 1: "3,10" adds 10 cards to the hero at index 2, and the
        // profile must hold at least 3 heroes. The range is tested before AddCard receives the
        // index.
        if (ParseHero(hero, h, c) && (h < 1 || static_cast<size_t>(h) > heroes.size())) {
            PlatformLog::LogError("LevelRewardsItem: row " + std::to_string(idx) + " gives cards of hero " +
                                  std::to_string(h) + ", which the profile does not hold; no cards are given");
        } else if (ParseHero(hero, h, c)) {
            UserInfoManager::Instance()->AddCard(h - 1, c);
            UIManager::Instance()->ShowUI(UIType::LevelRewardHeroUI, std::any(std::vector<std::any>{_data, isPay}));
        } else {
            PlatformLog::LogError("LevelRewardsItem: row " + std::to_string(idx) + " names the hero reward \"" + hero +
                                  "\", which is not \"hero,count\"; no cards are given");
        }
        // Marked on the error paths too, so bad hero data is logged once and does not leave the
        // row open, unlike a chest that the shop table lacks.
        MarkTaken(isPay, idx);
    }
    // Only the paid column can carry the two switches. This one is unlocked and turned on at once,
    // while the speed switch below is only unlocked.
    if (isPay && _data.auto_pay) {
        UIManager::Instance()->ShowUI(UIType::LevelRewardAuto, std::any(_data));
        profile.isUnlockAutoChoose = true;
        profile.isAutoChoose = true;
        MarkTaken(isPay, idx);
        // Nothing flies for an unlock to save it on landing, as the coins and cards are.
        UserInfoManager::Instance()->RequestSave();
    }
    if (isPay && _data.timescale_pay) {
        UIManager::Instance()->ShowUI(UIType::LevelRewardAuto, std::any(_data));
        profile.isUnlockAddSpeed = true;
        MarkTaken(isPay, idx);
        UserInfoManager::Instance()->RequestSave();
    }
    // The redraw enables the button of any reached row that is not marked, which includes a chest
    // still open on screen. The check that follows must stay after it to turn that button off
    // again.
    SetData(_data, _idx);
    // The chest's row is taken only when its screen closes; until then its button stays dead.
    if (box > 0 && button && !HasTaken(isPay ? profile.mGetPayRewardCount : profile.mGetNomalRewardCount, idx) &&
        static_cast<size_t>(box - 1) < shopManager::Instance()->GetAllData().size())
        button->SetInteractable(false);
}

// Changes only the profile in memory and requests no save; a caller with nothing else to trigger
// one must do so itself, as the two unlocks in Claim do.
void LevelRewardsItem::MarkTaken(bool isPay, int32_t idx) {
    auto& list = isPay ? UserInfoManager::Instance()->_data.mGetPayRewardCount
                       : UserInfoManager::Instance()->_data.mGetNomalRewardCount;
    // A row that carries more than one kind still counts once.
    if (!HasTaken(list, idx)) list.push_back(idx);
}

// Runs when a paid chest's screen closes; marking comes before SetData so that the redraw shows
// the reward as taken.
void LevelRewardsItem::OnPayBoxOpenEnd() {
    MarkTaken(true, _idx);
    SetData(_data, _idx);
}

void LevelRewardsItem::OnNormalBoxOpenEnd() {
    MarkTaken(false, _idx);
    SetData(_data, _idx);
}

// The effect lists and glows are not registered here, because Awake finds them by child name:
// "PayEffects", "FreeEffects", "PayGlow" and "FreeGlow". Renaming those children leaves the row
// without its effects.
void LevelRewardsItem::Reflect(engine::Reflector<LevelRewardsItem>& r) {
    r.Base<engine::ui::RecyclingCell>()
        .Field("ui_PayRewardText", &LevelRewardsItem::ui_PayRewardText)
        .Field("ui_PayIcon", &LevelRewardsItem::ui_PayIcon)
        .Field("ui_PayLock", &LevelRewardsItem::ui_PayLock)
        .Field("ui_CenterBg", &LevelRewardsItem::ui_CenterBg)
        .Field("ui_CneterTxt", &LevelRewardsItem::ui_CneterTxt)
        .Field("ui_NormalRewardText", &LevelRewardsItem::ui_NormalRewardText)
        .Field("ui_NormalIcon", &LevelRewardsItem::ui_NormalIcon)
        .Field("ui_NormalLock", &LevelRewardsItem::ui_NormalLock)
        .Field("ui_PayBtn", &LevelRewardsItem::ui_PayBtn)
        .Field("ui_NormalBtn", &LevelRewardsItem::ui_NormalBtn)
        .Field("ui_NormalGet", &LevelRewardsItem::ui_NormalGet)
        .Field("ui_PayGet", &LevelRewardsItem::ui_PayGet)
        .Field("ui_Slider", &LevelRewardsItem::ui_Slider);
}

}  // namespace game

SW_COMPONENT(game::LevelRewardsItem)
