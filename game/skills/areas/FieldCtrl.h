#pragma once
// The damage field: a circle of radius FRA around the tower that marks (slows) every enemy
// walking in and hurts those inside every 2 seconds; kills inside it feed the hero with FDR.
// Its visual stage follows the number of field upgrades owned.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/SkillBean.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class EnemyBase;
class TriangleFieldCtrl;
class FieldBlackHoleCtrl;

class FieldCtrl : public BaseBehaviour {
public:
    engine::SphereCollider* mCollider = nullptr;
    /// The visual stages, stage 1 first.
    std::vector<engine::Animator*> mFields;
    engine::GameObject* mField = nullptr;
    /// Visual scale per unit of FRA.
    float mRate = 1.0f;
    TriangleFieldCtrl* mTriangleFieldCtrl = nullptr;
    FieldBlackHoleCtrl* mFieldBlackHoleCtrl = nullptr;

    /// A level restart: no field until a pick opens it again.
    void Restart();
    /// Grows the field to the current FRA and starts the damage sequence.
    void OpenField();

    int32_t Count() const { return _count; }
    bool IsOnCheck() const { return _isOnCheck; }
    size_t EnemyCount() const { return _enemies.size(); }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::Reflector<FieldCtrl>& r);

private:
    void OnEnemyDead(EnemyBase& enemy);
    void OnChooseEnd(const SkillBean& choose);
    void HideStages();
    engine::Routine DamageLoop();

    std::vector<engine::ObjectRef<EnemyBase>> _enemies;
    bool _isOnCheck = false;
    float _damage = 0;
    int32_t _count = 0;
    bool _isCRD = false;
    engine::RoutineHandle _loop;
    engine::Tween _grow;
};

}  // namespace game
