#pragma once
// The component on each hero model template: the shot and volley templates, the animator
// whose object turns to the target, and the timing of the attack animation.
#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class PlayerShot;
class PlayerShootCheck;

class PlayerConfig : public BaseBehaviour {
public:
    /// The orbiting balls' inner ring of this model (driven by the area skills); may be none.
    engine::GameObject* InsideBall = nullptr;
    /// The main shot template; it also marks the muzzle. Its id names the pool keys.
    PlayerShot* mBullet = nullptr;
    engine::Animator* mAnimator = nullptr;
    /// Seconds the range circle takes to grow to a new radius.
    float mRangeAnimationTime = 0.5f;
    PlayerShootCheck* mCheck = nullptr;
    /// Point of the attack animation (normalised) at which the volley fires.
    float mAttackRate = 0.5f;
    /// Muzzle flash, optional.
    engine::GameObject* mShootEffect = nullptr;

    /// The hero model's object that turns to face the target.
    engine::Transform* ModelTransform() const;

    void Awake() override;
    static void Reflect(engine::Reflector<PlayerConfig>& r);
};

}  // namespace game
