#pragma once
// An enemy that splits: when a first-generation one dies it leaves mCreatCount smaller children
// of its own kind around it, who do not split again. Both generations have half the health.
#include "game/battle/enemies/EnemyBase.h"

namespace game {

class EnemyBorn : public EnemyBase {
public:
    /// Farthest distance of a child from the parent.
    float mRange = 1;
    int32_t mCreatCount = 2;
    engine::GameObject* mbornEffect = nullptr;

    bool isBorn() const { return _isborn; }
    bool isCanBorn() const { return _isCanBorn; }

    void SetDes(engine::Transform* des) override { SetDes(des, _isborn, _isCanBorn); }
    virtual void SetDes(engine::Transform* des, bool isBorn, bool isCanBorn);
    void UpdateData() override;

    static void Reflect(engine::Reflector<EnemyBorn>& r);

protected:
    engine::Routine CheckDeadAnimationEnd() override;
    float HealthFactor() const override { return 0.5f; }

private:
    bool _isborn = false;
    bool _isCanBorn = true;
};

}  // namespace game
