#pragma once
// A hit volume of a spell effect: every enemy that enters it while it is shown is hit once
// per entry by its spell (mParent).
#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class PlayerManaSkillItem;

class PlayerManaSkillCheck : public BaseBehaviour {
public:
    PlayerManaSkillItem* mParent = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::Reflector<PlayerManaSkillCheck>& r);
};

}  // namespace game
