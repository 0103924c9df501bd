#pragma once
// An enemy's homing shot: flies at the hero's aim point, hurts the tower on contact and goes
// back to its pool; it also goes back the moment a level ends or the run is abandoned.
#include <cstdint>
#include <string>

#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
class Collider;
}  // namespace engine

namespace game {

class EnemyBulletBase : public BaseBehaviour {
public:
    float mShootSpeed = 10;
    /// The shooter's Monster id (names the pool key).
    int32_t mId = 0;
    float mDamage = 0;
    bool mCanMove = false;

    /// Pool key of shots of monster `id`: "EnemyBullet_{id}".
    static std::string PoolKey(int32_t id);

    /// Only a shown shot: hide, stop, back to the pool.
    void RecirclItem();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::Reflector<EnemyBulletBase>& r);

private:
    void OnLevleFailed();
    bool _subscribed = false;
    std::string _poolKey;
    int32_t _poolId = 0;
};

}  // namespace game
