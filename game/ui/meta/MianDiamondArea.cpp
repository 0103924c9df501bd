/*
 * Shows the diamond balance and forwards a press on the counter to the main menu's store. Start
 * fills the text once and the change event keeps it current from Awake until OnDestroy.
 */
#include "game/ui/meta/MianDiamondArea.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/ui/meta/MainUI.h"

namespace game {

// Must be matched by the removal in OnDestroy, or the event would go on calling a destroyed
// object.
void MianDiamondArea::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserDiamondChanged.Add(this, &MianDiamondArea::OnDiamondChanged);
}

void MianDiamondArea::Start() { OnDiamondChanged(UserInfoManager::Instance()->_data.mDiamond); }

void MianDiamondArea::OnDestroy() {
    GameEvent::OnUserDiamondChanged.Remove(this, &MianDiamondArea::OnDiamondChanged);
    UIViewBase::OnDestroy();
}

// The amount passed in is ignored and the balance read from the profile, so the text shows the
// total held whatever number the event carries.
void MianDiamondArea::OnDiamondChanged(int32_t) {
    if (ui_AmountText) ui_AmountText->SetText(NumberExt::FormatKM(UserInfoManager::Instance()->_data.mDiamond, 1));
}

void MianDiamondArea::OnButtonClick(engine::ui::Button* item) {
    if (item != ui_Btn) return;
    MainUI::OpenStoreFromCounter({UIType::NormalStoreUI, UIType::LevelRewardsUI});
}

void MianDiamondArea::Reflect(engine::Reflector<MianDiamondArea>& r) {
    r.Base<UIViewBase>()
        .Field("ui_AmountText", &MianDiamondArea::ui_AmountText)
        .Field("ui_Icon", &MianDiamondArea::ui_Icon)
        .Field("ui_Btn", &MianDiamondArea::ui_Btn);
}

}  // namespace game

SW_COMPONENT(game::MianDiamondArea)
