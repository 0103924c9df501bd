#pragma once
// A shock wave: a sphere that grows from the tower to mMaxSize over mAnimationTime seconds and
// shoves the enemies it sweeps over back; then the wave switches itself off until it is begun
// again.
#include "engine/assets/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class ShockWaveItem : public BaseBehaviour {
public:
    float mMaxSize = 10.0f;
    float mAnimationTime = 1.5f;
    engine::GameObject* mEffect = nullptr;
    engine::SphereCollider* mCollider = nullptr;
    /// The wave's ring look, scaled with the radius.
    engine::Transform* mRing = nullptr;
    /// How far an enemy the wave reaches is shoved outward.
    float mPush = 2.5f;

    void Begin();
    float Radius() const { return mCollider ? mCollider->radius : 0.0f; }

    void OnDestroy() override { _grow.Kill(); }
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::Reflector<ShockWaveItem>& r);

private:
    engine::Tween _grow;
};

}  // namespace game
