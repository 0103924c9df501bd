#pragma once
// The arrow shower: the hero tower calls Shoot on every mPlayerShootCount-th attack while the
// weapon is owned, and a shower falls on that attack's target.
#include <string>

#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class ArrowShowerBullet;
class EnemyBase;

class PlayerArrowShowerCtrl : public BaseBehaviour, public BufferPoolDelegate {
public:
    ArrowShowerBullet* mBullet = nullptr;
    std::string mArrowShowerKey = "mArrowShowerKey";
    int32_t mPlayerShootCount = 10;

    /// Drops a shower on `enemy`; none without a target.
    void Shoot(EnemyBase* enemy);

    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;
    void Awake() override;
    static void Reflect(engine::Reflector<PlayerArrowShowerCtrl>& r);
};

}  // namespace game
