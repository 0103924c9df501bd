#pragma once
// Moves a visual along its own forward direction from its parent's origin each time it is
// switched on (streaks and falling arrows of the weapon looks).
#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class ItemFrontMove : public BaseBehaviour {
public:
    float mMoveSpeed = 0;

    void OnEnable() override;
    void Update() override;
    static void Reflect(engine::Reflector<ItemFrontMove>& r);
};

}  // namespace game
