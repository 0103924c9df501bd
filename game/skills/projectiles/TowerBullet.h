#pragma once
// An arrow of the ring volley: flies straight out from the tower and ends at its first enemy
// or on the ground; it never jumps.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class TowerBullet : public BulletBase {
public:
    /// The ring launcher's pool key, set when the launcher makes the arrow.
    std::string mKey = "SkillArrw";

    void OnItemEntter(engine::Collider& other) override;
    /// Flat arrows that miss never reach the ground; past this distance from where they left
    /// they are gone, so a long battle does not keep making more.
    float mMaxDistance = 60.0f;

    using BulletBase::InitShootFrom;
    void InitShootFrom(float damage, float cri, float crf) override;
    void OnUpdate() override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::ring; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<TowerBullet>& r);

private:
    engine::Vector3 _from{};
};

}  // namespace game
