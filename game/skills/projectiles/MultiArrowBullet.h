#pragma once
// A side arrow fired beside every hero shot: flies straight and jumps between enemies by the
// hero shot's rule.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class MultiArrowBullet : public BulletBase {
public:
    /// The side-arrow launcher's pool key, set when the launcher makes the arrow.
    std::string mKey = "MultiArrowBullet";

    /// Flat arrows that miss never reach the ground; past this distance from where they left
    /// they are gone, so a long battle does not keep making more.
    float mMaxDistance = 60.0f;

    using BulletBase::InitShootFrom;
    void InitShootFrom(float damage, float cri, float crf) override;
    void OnUpdate() override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::side; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<MultiArrowBullet>& r);

private:
    engine::Vector3 _from{};
};

}  // namespace game
