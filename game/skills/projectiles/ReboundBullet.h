#pragma once
// The rebound ball: one object owned by its launcher, switched on at the world origin. It
// flies at a random live enemy, hits it, and picks another at random, until fewer than two
// enemies are left; a hit never ends it.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class PlayerReboundCtrl;

class ReboundBullet : public BulletBase {
public:
    /// The launcher's pool key, under which the ball hands itself back.
    std::string mKey = "mReboundKey";
    /// The launcher that owns the ball (set by the launcher).
    PlayerReboundCtrl* mCtrl = nullptr;

    /// The hero's critical numbers, given when the launcher switches the ball on.
    void Launch(float cri, float crf);
    bool IsChangeDes() const { return _ChangeDes; }

    void OnUpdate() override;
    void OnItemEntter(engine::Collider& other) override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::rebound; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<ReboundBullet>& r);

private:
    bool _ChangeDes = false;
};

}  // namespace game
