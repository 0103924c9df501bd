#pragma once
// The triangle field: zones placed evenly on a ring of radius FRA + 4 around the tower that
// switch on for a few ticks, each tick hurting every enemy inside for a share of the hero's
// health, and then rest.
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class EnemyBase;

class TriangleFieldCtrl : public BaseBehaviour {
public:
    /// The zone visuals (children of this object).
    std::vector<engine::GameObject*> mItems;
    float mDamageRate = 0.5f;
    float mCd = 5.0f;
    float mStateTime = 5.0f;
    float mTakeDamageBetween = 1.0f;
    /// One volume per zone, on this object; found here when the template names none.
    std::vector<engine::SphereCollider*> mColliders;
    /// Degrees per second the zones spin while shown (their idle animation).
    float mSpinSpeed = 90.0f;

    void Show();
    void Hidden();
    /// Moves the zones to the ring for the current FRA, volumes off during the move.
    void UpdatePos();
    /// The run's end: zones hidden, cycle stopped.
    virtual void RecirclItem();

    bool IsOnPlay() const { return _isOnPlay; }
    size_t ItemCount() const { return _items.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    static void Reflect(engine::Reflector<TriangleFieldCtrl>& r);

private:
    engine::Routine Cycle();
    void Tick();

    float _cd = 0;
    std::vector<engine::ObjectRef<EnemyBase>> _items;
    float _currentDamage = 0;
    bool _isCRD = false;
    bool _isOnPlay = false;
    bool _spinning = false;
    engine::Vector3 _localPos{};
    std::vector<engine::Tween> _animations;
    engine::RoutineHandle _cycle;
};

}  // namespace game
