/*
 * Runs one stat row of the upgrades panel: shows level, value and next price, and buys levels by
 * click or by holding the button. Awake resolves mStat to a descriptor whose member pointers tell
 * the shared code which level, value and cost fields to use. Clicks and the hold routine both end
 * in OnLevelUpButtonEvent, which pays through the profile and raises the level in the callback,
 * then redraws. isOnLongPress, _repeat and _inRepeat together track the hold, and StopRepeat can
 * be reached from inside the routine itself.
 */
#include "game/ui/meta/MainUpgradeItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/developManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/ButtonExtension.h"
#include "game/core/util/NumberExt.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"
#include "game/ui/meta/UpgradeStat.h"

namespace game {

void MainUpgradeItem::Awake() {
    UIViewBase::Awake();
    _stat = UpgradeStat::Find(mStat);
    // A row without a descriptor stays in place but does nothing useful: RefreshUI returns at once
    // and no level can be bought.
    if (!_stat) PlatformLog::LogError("MainUpgradeItem " + gameObject()->name() + ": no upgradable stat named \"" + mStat + "\"");
    if (ui_Upgrade) {
        if (auto* hold = ui_Upgrade->gameObject()->GetComponent<ButtonExtension>()) {
            engine::ObjectRef<MainUpgradeItem> self(this);
            hold->onPress = [self] {
                if (MainUpgradeItem* item = self.Get()) item->OnLongPress();
            };
            hold->OnPressEnd = [self] {
                if (MainUpgradeItem* item = self.Get()) item->OnPressEnd();
            };
        }
    }
    GameEvent::OnUserCoinChanged.Add(this, &MainUpgradeItem::OnMoneyChanged);
}

void MainUpgradeItem::OnDestroy() { GameEvent::OnUserCoinChanged.Remove(this, &MainUpgradeItem::OnMoneyChanged); }

void MainUpgradeItem::OnButtonClick(engine::ui::Button* item) {
    if (item != ui_Upgrade) return;
    // The release that ends a hold can also arrive as a click in the same frame. Dropping that
    // click keeps the hold from buying one level more than the player saw.
    if (_pressEndFrame == engine::Time::frameCount()) return;
    OnLevelUpButtonEvent();
}

// The descriptor's member pointer picks this row's level field in the base model; 0 stands in when
// there is no stat or no profile.
int32_t MainUpgradeItem::Level() const {
    if (!_stat || !UserInfoManager::HasInstance()) return 0;
    return UserInfoManager::Instance()->_data.mBaseModel.*(_stat->level);
}

void MainUpgradeItem::RefreshUI() {
    if (!_stat || !UserInfoManager::HasInstance()) return;
    const auto& rows = developManager::Instance()->GetAllData();
    if (rows.empty()) return;  // the table is still on its way
    const int32_t level = Level();
    // Levels are row indices, so a table of 10 rows runs from 0 to 9 and 9 is the top. The label
    // adds one: a row whose level is 0 reads "Lv. 1".
    const int32_t top = static_cast<int32_t>(rows.size()) - 1;
    _currentBean = &developManager::Instance()->GetDataBuyId(level);
    if (ui_Level) ui_Level->SetText(StringFormat::Format("Lv. {0}", _currentBean->level + 1));
    if (ui_Vaule)
        ui_Vaule->SetText(StringFormat::Format(mIsNormal ? "{0}" : "{0:P1}", _currentBean->*(_stat->value)));
    const MainUpgrade* parent = mParent;
    // Uses ui_Upgrade without a test, so it may be called only after the button has been checked,
    // as both callers do.
    auto look = [&](bool affordable) {
        ui_Upgrade->SetInteractable(affordable);
        if (auto* img = ui_Upgrade->gameObject()->GetComponent<engine::ui::Image>(); img && parent)
            img->SetSprite(MenuTuning::Sprite(affordable ? parent->mNormalIcon : parent->mGrayIcon));
    };
    // Leaving here keeps level + 1 from being looked up past the table's end. StopRepeat also ends
    // a hold that has just bought the last level.
    if (level >= top) {
        if (ui_Upgrade) {
            look(false);
            ui_Upgrade->gameObject()->SetActive(false);
        }
        mIsCanUpgrade = false;
        StopRepeat();
        return;
    }
    _nextBean = &developManager::Instance()->GetDataBuyId(level + 1);
    const float cost = _nextBean->*(_stat->cost);
    if (ui_UpgradeValue) ui_UpgradeValue->SetText(NumberExt::FormatKM(cost));
    if (!ui_Upgrade) return;
    // Undoes the hiding done at the top level, since a reset can bring the level down again.
    ui_Upgrade->gameObject()->SetActive(true);
    // Having exactly the price is enough: a cost of 120 with 120 coins enables the button.
    mIsCanUpgrade = cost <= static_cast<float>(UserInfoManager::Instance()->money());
    look(mIsCanUpgrade);
}

// Buys the level after the current one. With 5 rows, level 3 buys row 4, while level 4 has no next
// row and ends the hold. The quest progress comes first, so a hold counts once per repeat and a
// press at the top level counts too.
void MainUpgradeItem::OnLevelUpButtonEvent() {
    UserInfoManager* profile = UserInfoManager::Instance();
    // Every attempt counts toward the day's quest, whatever the payment does.
    profile->OnDailyAddProgress(QuestType::upgrades);
    if (_stat && _stat->code == "HP") GameManager::Instance()->CheckGuideAndSetEnd(6);
    if (!_stat) return;
    const auto& rows = developManager::Instance()->GetAllData();
    const int32_t level = Level();
    if (rows.empty() || level + 1 >= static_cast<int32_t>(rows.size())) {
        StopRepeat();
        return;
    }
    const developBean& next = rows[static_cast<size_t>(level + 1)];
    // The table's cost is a float and the cast drops its fraction, so 150.5 is charged as 150.
    const auto price = static_cast<int64_t>(next.*(_stat->cost));
    const UpgradeStat* stat = _stat;
    engine::ObjectRef<MainUpgradeItem> self(this);
    // The callback keeps a reference to the next row, not a copy, so that row must stay in place
    // until the payment is settled. The top is tested again because the level is read anew at that
    // moment. The stat is set to the row's value rather than added to.
    profile->UseMoney(price, [self, stat, &next, profile] {
        PlayerDamageBaseModle& base = profile->_data.mBaseModel;
        const auto top = static_cast<int32_t>(developManager::Instance()->GetAllData().size()) - 1;
        if (base.*(stat->level) < top) {
            base.*(stat->level) += 1;
            base.*(stat->stat) = next.*(stat->value);
            MetaAnalytics::Log(stat->levelUpEvent, {std::to_string(base.*(stat->level))});
        }
        if (MainUpgradeItem* item = self.Get()) item->RefreshUI();
    });
}

void MainUpgradeItem::OnLongPress() {
    if (isOnLongPress) return;
    // Set before the routine starts: Repeat reads the flag right after its first purchase and
    // would stop after one level if it were still false.
    isOnLongPress = true;
    _repeat = StartRoutine(Repeat());
}

void MainUpgradeItem::OnPressEnd() {
    _pressEndFrame = engine::Time::frameCount();
    StopRepeat();
}

// From outside, the routine is waiting between purchases and must be stopped by its handle: on
// waking it would buy once more before looking at the flag. From inside a purchase, clearing the
// flag is enough, and Repeat drops the handle itself.
void MainUpgradeItem::StopRepeat() {
    isOnLongPress = false;
    // A hold that ends itself (top level reached) just stops at its next check.
    if (_repeat && !_inRepeat) StopRoutine(_repeat);
    if (!_inRepeat) _repeat = {};
}

// The first purchase comes at once, the next after each pause of kRepeatSeconds. _inRepeat is true
// only during the purchase, so StopRepeat can tell a call made from within it from one made while
// the routine waits.
engine::Routine MainUpgradeItem::Repeat() {
    for (;;) {
        _inRepeat = true;
        OnLevelUpButtonEvent();
        _inRepeat = false;
        if (!isOnLongPress) {
            _repeat = {};
            co_return;
        }
        co_await engine::Wait::RealSeconds(kRepeatSeconds);
    }
}

// Coins spent or earned elsewhere can change whether this row is affordable, so every change
// redraws it.
void MainUpgradeItem::OnMoneyChanged(double) { RefreshUI(); }

// Run-time state such as _stat and _currentBean is not listed, as Awake and RefreshUI work it out.
void MainUpgradeItem::Reflect(engine::Reflector<MainUpgradeItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Title", &MainUpgradeItem::ui_Title)
        .Field("ui_Icon", &MainUpgradeItem::ui_Icon)
        .Field("ui_Upgrade", &MainUpgradeItem::ui_Upgrade)
        .Field("ui_UpgradeValue", &MainUpgradeItem::ui_UpgradeValue)
        .Field("ui_Vaule", &MainUpgradeItem::ui_Vaule)
        .Field("ui_Level", &MainUpgradeItem::ui_Level)
        .Field("mIsNormal", &MainUpgradeItem::mIsNormal)
        .Field("mParent", &MainUpgradeItem::mParent)
        .Field("mStat", &MainUpgradeItem::mStat);
}

}  // namespace game

SW_COMPONENT(game::MainUpgradeItem)
