/*
 * Fills one row of the skill list from a skill and the hero table row that unlocks it, leaving out
 * widgets that are not set.
 */
#include "game/ui/meta/HeroInfoItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/HeroBean.h"
#include "game/core/config/HeroSkillBean.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MenuTuning.h"

namespace game {

void HeroInfoItem::RefreshUI(const HeroSkillBean& info, const HeroBean& heroBean, int32_t heroLevel) {
    // Kept as addresses, so both rows must outlive their use here.
    _info = &info;
    _heroBean = &heroBean;
    if (ui_LevelText) ui_LevelText->SetText(StringFormat::Format("Lv.{0}", heroBean.Level));
    if (ui_SkillIcon) ui_SkillIcon->SetSprite(MenuTuning::Sprite(info.Icon_Skill));
    if (ui_Info) ui_Info->SetText(info.Des);
    // Covered below the unlock level only: with an unlock at 5, level 4 shows the cover and level
    // 5 does not.
    if (ui_Mask) ui_Mask->gameObject()->SetActive(heroLevel < heroBean.Level);
}

void HeroInfoItem::Reflect(engine::Reflector<HeroInfoItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_LevelText", &HeroInfoItem::ui_LevelText)
        .Field("ui_SkillIcon", &HeroInfoItem::ui_SkillIcon)
        .Field("ui_Info", &HeroInfoItem::ui_Info)
        .Field("ui_Mask", &HeroInfoItem::ui_Mask);
}

}  // namespace game

SW_COMPONENT(game::HeroInfoItem)
