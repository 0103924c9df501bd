/*
 * Registers the component and exposes its single flag to reflection by name.
 */
#include "game/skills/launchers/UserSkillManager.h"

namespace game {

SW_COMPONENT(game::UserSkillManager)

void UserSkillManager::Reflect(engine::Reflector<UserSkillManager>& r) {
    r.Field("mIsHaveUserSkill", &UserSkillManager::mIsHaveUserSkill);
}

}  // namespace game
