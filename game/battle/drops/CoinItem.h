#pragma once
// One coin or diamond on the battle field: thrown out by physics, growing to full size,
// then flown to the collection point and handed back to its pool.
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class CoinManager;

class CoinItem : public BaseBehaviour {
public:
    engine::Rigidbody* mRig = nullptr;
    engine::Collider* mCollider = nullptr;
    /// False on the diamond template.
    bool mIsCoin = true;
    std::string mCoinKey = "mCoinKey";
    std::string mDiamondKey = "mDiamondKey";

    /// Thrown: gravity, solid collider, `force` and `torque` as impulses, growing to `scale`
    /// over `anitime` seconds.
    void BeginOutPut(float anitime, engine::Vector3 force, engine::Vector3 torque, engine::Vector3 scale);
    /// Flown to `des` over `anitime` seconds through everything; on arrival tells `parent`,
    /// hides itself and returns to its pool.
    void BeginMoveToPlayer(engine::Vector3 des, float anitime, bool isNeedCallBack, CoinManager* parent);
    /// Stops the animation, hides the drop and returns it to its pool.
    void Recircle();
    const std::string& PoolKey() const { return mIsCoin ? mCoinKey : mDiamondKey; }
    bool IsFlying() const { return _flying; }

    void OnDisable() override;
    static void Reflect(engine::Reflector<CoinItem>& r);

private:
    void StopAnimation();
    void OnMoveEnd();

    engine::Tween _anim;
    CoinManager* _parent = nullptr;
    bool _flying = false;
};

}  // namespace game
