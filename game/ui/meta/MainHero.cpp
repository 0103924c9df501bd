/*
 * Redraws the whole heroes panel from the profile whenever it opens or the coins or cards change.
 * Both events end in RefreshUI because either can alter which heroes can be levelled. Records and
 * cards are matched by position, so mItems must be in hero order.
 */
#include "game/ui/meta/MainHero.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/config/HeroManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/HeroRows.h"
#include "game/ui/meta/MainHeroItem.h"

namespace game {

void MainHero::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserCoinChanged.Add(this, &MainHero::OnMoneyChanged);
    GameEvent::OnUserCarNumberChanged.Add(this, &MainHero::OnCardsChanged);
}

void MainHero::OnDestroy() {
    GameEvent::OnUserCoinChanged.Remove(this, &MainHero::OnMoneyChanged);
    GameEvent::OnUserCarNumberChanged.Remove(this, &MainHero::OnCardsChanged);
}

void MainHero::OnOpen() { RefreshUI(); }
void MainHero::OnMoneyChanged(double) { RefreshUI(); }
void MainHero::OnCardsChanged(int32_t) { RefreshUI(); }

void MainHero::RefreshUI() {
    const auto& all = HeroManager::Instance()->GetAllData();
    // Nothing is drawn in this case; a later opening or change event tries again.
    if (all.empty()) return;  // the table is still on its way
    auto& heroes = UserInfoManager::Instance()->_data.mHeroInfo;
    _totalGet = 0;
    const int32_t num = all[0].Num;
    // Runs before the loop so that each hero has a record; it may grow the vector, which the
    // reference above survives.
    HeroRows::EnsureRecords();
    for (int32_t a = 0; a < num && static_cast<size_t>(a) < heroes.size(); ++a) {
        const HeroInfoModel& record = heroes[static_cast<size_t>(a)];
        if (record.level > 0) ++_totalGet;
        // A hero without a card is logged by its number counted from 1, and still counts as owned.
        if (static_cast<size_t>(a) < mItems.size() && mItems[static_cast<size_t>(a)])
            mItems[static_cast<size_t>(a)]->RefreshData(record);
        else
            PlatformLog::LogError(StringFormat::Format("MainHero: no card for hero {0}", a + 1));
    }
    if (ui_HTopText) ui_HTopText->SetText(StringFormat::Format("({0} / {1})", _totalGet, num));
}

void MainHero::Reflect(engine::Reflector<MainHero>& r) {
    r.Base<UIViewBase>().Field("mItems", &MainHero::mItems).Field("ui_HTopText", &MainHero::ui_HTopText);
}

}  // namespace game

SW_COMPONENT(game::MainHero)
