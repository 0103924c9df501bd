#pragma once
// The time bombs: every BMCD seconds up to BMN bombs are thrown from the shooting point at
// distinct random enemies that have come into the bomb range; a ring on the ground marks
// where each will land. Enemies taken into the range are marked as the field marks them.
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyBase;
class TimeBombBullet;

class PlayerTimeBombCtrl : public BaseBehaviour, public BufferPoolDelegate {
public:
    TimeBombBullet* mBullet = nullptr;
    std::string mTimeBombKey = "mTimeBombKey";

    /// A new level: the bomb range forgets every enemy.
    void BeginGame();
    /// Throws one salvo now.
    void Shoot();
    size_t ItemCount() const { return _items.size(); }
    float Cd() const { return _cd; }

    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::Reflector<PlayerTimeBombCtrl>& r);

private:
    void OnEnemyDead(EnemyBase& enemy);
    void Throw(EnemyBase* enemy);

    std::vector<engine::ObjectRef<EnemyBase>> _items;
    float _cd = 0;
    std::vector<EnemyBase*> _copyEnemies;
};

}  // namespace game
