#pragma once
// Marks a solid part of the tower so that enemy hits find the tower they belong to.
#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class PlayerBase;

class PlayerBody : public BaseBehaviour {
public:
    PlayerBase* mPalyer = nullptr;

    void Awake() override;
    static void Reflect(engine::Reflector<PlayerBody>& r);
};

}  // namespace game
