/*
 * Fills the prefab's fixed item slots with the shop rows of type 3 each time the screen opens. The
 * filtered rows are gathered on the first opening and reused afterwards.
 */
#include "game/ui/meta/NormalStoreUI.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "game/core/config/shopManager.h"
#include "game/ui/meta/MainStoreItem.h"

namespace game {

void NormalStoreUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // Keeps pointers to the table's own rows, so the shop table must not be reloaded or moved
    // while this screen lives.
    if (_gemsBeans.empty())
        for (const shopBean& row : shopManager::Instance()->GetAllData())
            if (row.type == 3) _gemsBeans.push_back(&row);
    for (size_t i = 0; i < mGemsItems.size(); ++i) {
        MainStoreItem* item = mGemsItems[i];
        if (!item) continue;
        item->mIsNormalUI = true;
        // With 4 packs and 6 slots, slots 4 and 5 are hidden; packs beyond the last slot are not
        // shown.
        item->gameObject()->SetActive(i < _gemsBeans.size());
        if (i < _gemsBeans.size()) item->RefreshUI(_gemsBeans[i]);
    }
}

void NormalStoreUI::OnButtonClick(engine::ui::Button* item) {
    if (item == ui_Close) Close();
}

void NormalStoreUI::Reflect(engine::Reflector<NormalStoreUI>& r) {
    r.Base<UIBase>().Field("mGemsItems", &NormalStoreUI::mGemsItems).Field("ui_Close", &NormalStoreUI::ui_Close);
}

}  // namespace game

SW_COMPONENT(game::NormalStoreUI)
