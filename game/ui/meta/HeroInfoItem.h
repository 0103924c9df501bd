#pragma once
// One skill unlock row of the hero screen: the level it unlocks at, the skill, and a cover
// while the hero is below that level.
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct HeroBean;
struct HeroSkillBean;

class HeroInfoItem : public UIViewBase {
public:
    engine::ui::Text* ui_LevelText = nullptr;
    engine::ui::Image* ui_SkillIcon = nullptr;
    engine::ui::Text* ui_Info = nullptr;
    engine::ui::Image* ui_Mask = nullptr;
    const HeroSkillBean* _info = nullptr;
    const HeroBean* _heroBean = nullptr;

    /// `heroLevel` is the hero's current level.
    void RefreshUI(const HeroSkillBean& info, const HeroBean& heroBean, int32_t heroLevel);

    static void Reflect(engine::Reflector<HeroInfoItem>& r);
};

}  // namespace game
