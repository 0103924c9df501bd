#pragma once
// The HeroSkill table: hero skills and passive bonuses, by 1-based row number.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/HeroSkillBean.h"

namespace game {

class HeroSkillManager : public ConfigBase<HeroSkillManager, HeroSkillBean> {};

extern template class ConfigBase<HeroSkillManager, HeroSkillBean>;

}  // namespace game
