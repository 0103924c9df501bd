#pragma once
// One orbiting ball: hits every live enemy it touches (no cooldown), slows it with OSW and
// finishes off weak ones with OKL.
#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

enum class CircleBallType { Normal = 0 };

class CircleBallItem : public BaseBehaviour {
public:
    CircleBallType mCurrentType = CircleBallType::Normal;
    /// A ball of the hero model's inner ring.
    bool isInside = false;

    /// Moves the ball to local `pos` over 1 second, linearly, replacing its previous move.
    void MoveToPos(engine::Vector3 pos);
    void StopMove() { _localMove.Kill(); }

    void OnDestroy() override { _localMove.Kill(); }
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::Reflector<CircleBallItem>& r);

private:
    bool _isCRD = false;
    float _damage = 0;
    engine::Tween _localMove;
};

}  // namespace game
