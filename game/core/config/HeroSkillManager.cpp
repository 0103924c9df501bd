/*
 * Compiles the HeroSkill table's base here, as the header's extern declaration requires.
 */
#include "game/core/config/HeroSkillManager.h"

namespace game {

template class ConfigBase<HeroSkillManager, HeroSkillBean>;

}  // namespace game
