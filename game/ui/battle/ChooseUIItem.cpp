#include "game/ui/battle/ChooseUIItem.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/battle/ChooseUI.h"

namespace game {

void ChooseUIItem::RefreshData(const SkillBean& skillBean) {
    _data = skillBean;
    if (ui_Name) ui_Name->SetText(_data.Name);
    if (ui_Detail) ui_Detail->SetText(_data.Describe);
}

void ChooseUIItem::OnButtonClick(engine::ui::Button* item) {
    if (!item || item != ui_Btn) return;
    if (mParent && !mParent->BeginTake()) return;
    ChooseUI::ApplyCard(_data);
    if (mParent) mParent->Close();
    GameManager::Instance()->CheckGuideAndSetEnd(4);
}

void ChooseUIItem::Reflect(engine::Reflector<ChooseUIItem>& r) {
    r.Base<UIViewBase>()
        .Field("mParent", &ChooseUIItem::mParent)
        .Field("ui_Name", &ChooseUIItem::ui_Name)
        .Field("ui_Detail", &ChooseUIItem::ui_Detail)
        .Field("ui_Btn", &ChooseUIItem::ui_Btn);
}

}  // namespace game

SW_COMPONENT(game::ChooseUIItem)
