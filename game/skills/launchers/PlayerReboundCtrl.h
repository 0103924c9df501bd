#pragma once
// Switches the rebound ball on at the world origin whenever the weapon is owned, the level is
// running, enemies live and the ball is not already out.
#include <string>

#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class ReboundBullet;

class PlayerReboundCtrl : public BaseBehaviour {
public:
    /// The one rebound ball, a child of the tower, inactive at start.
    ReboundBullet* mBullet = nullptr;
    std::string mReboundKey = "mReboundKey";

    /// The ball has ended: it is in again and may be sent out on the next frame.
    void OnBulletShootEnd();
    bool IsOnShoot() const { return _isOnShoot; }

    void Awake() override;
    void Update() override;
    static void Reflect(engine::Reflector<PlayerReboundCtrl>& r);

private:
    bool _isOnShoot = false;
};

}  // namespace game
