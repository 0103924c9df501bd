/*
 * Sorts the shop rows into three lists by type, once, and hands each row to a store entry by
 * position. RefreshUI does both steps, on opening and again on diamond changes once the sorting
 * has succeeded. The lists keep pointers to the table's rows, so the rows must stay in place while
 * the panel uses them.
 */
#include "game/ui/meta/MainStore.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "game/core/config/shopManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MainStoreItem.h"

namespace game {

void MainStore::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserDiamondChanged.Add(this, &MainStore::OnDiamondChange);
}

void MainStore::OnDestroy() { GameEvent::OnUserDiamondChanged.Remove(this, &MainStore::OnDiamondChange); }

void MainStore::OnOpen() { RefreshUI(); }

// A diamond chest's "can buy" follows the purse.
void MainStore::OnDiamondChange(int32_t) {
    if (_sorted) RefreshUI();
}

void MainStore::RefreshUI() {
    // An empty table leaves _sorted false, so the next opening tries again. Once set, it keeps
    // rows from being added twice.
    if (!_sorted) {
        const auto& rows = shopManager::Instance()->GetAllData();
        if (rows.empty()) return;  // the table is still on its way
        _sorted = true;
        for (const shopBean& row : rows) {
            switch (row.type) {
                case 3: _gemsBeans.push_back(&row); break;
                case 5: _goldBeans.push_back(&row); break;
                case 7: _boxBeans.push_back(&row); break;
                // Goes to the front whatever the table order: types 7, 7, 8 end up as 8, 7, 7.
                case 8: _boxBeans.insert(_boxBeans.begin(), &row); break;
                default: break;
            }
        }
    }
    // Pairs entries and rows by index. Surplus entries are hidden, so 4 entries for 3 rows hide
    // the fourth; surplus rows are logged and not shown.
    auto fill = [](const std::vector<MainStoreItem*>& items, const std::vector<const shopBean*>& beans, const char* list) {
        if (items.size() < beans.size())
            PlatformLog::LogError(StringFormat::Format("MainStore: {0} has {1} entries for {2} rows", list,
                                                       static_cast<int32_t>(items.size()), static_cast<int32_t>(beans.size())));
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            items[i]->gameObject()->SetActive(i < beans.size());
            if (i < beans.size()) items[i]->RefreshUI(beans[i]);
        }
    };
    fill(mBoxItems, _boxBeans, "mBoxItems");
    fill(mGemsItems, _gemsBeans, "mGemsItems");
    fill(mGoldItems, _goldBeans, "mGoldItems");
}

void MainStore::Reflect(engine::Reflector<MainStore>& r) {
    r.Base<UIViewBase>()
        .Field("mBoxItems", &MainStore::mBoxItems)
        .Field("mGoldItems", &MainStore::mGoldItems)
        .Field("mGemsItems", &MainStore::mGemsItems);
}

}  // namespace game

SW_COMPONENT(game::MainStore)
