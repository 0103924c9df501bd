#pragma once
// Marks a battle scene as one whose hero has a user skill; nothing in the battle reads it yet.
#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class UserSkillManager : public BaseBehaviour {
public:
    bool mIsHaveUserSkill = false;
    static void Reflect(engine::Reflector<UserSkillManager>& r);
};

}  // namespace game
