#pragma once
// Places BHN black holes at random points of the ring between mCreatRange and FRA around the
// tower every mCd seconds of running battle; also the pool's maker of black holes.
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class BlackHoleBullet;

class FieldBlackHoleCtrl : public BaseBehaviour, public BufferPoolDelegate {
public:
    BlackHoleBullet* mBullet = nullptr;
    std::string mBlackHoleKey = "mBlackHoleKey";
    float mCd = 0;
    float mCreatRange = 0;

    /// Spawns BHN black holes now.
    void Spawn();
    engine::Vector3 LastSpawnPoint() const { return _randomPos; }

    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;
    void Awake() override;
    void Update() override;
    static void Reflect(engine::Reflector<FieldBlackHoleCtrl>& r);

private:
    void SpawnOne();

    float _cd = 0;
    float _randomAngle = 0;
    float _randomRadius = 0;
    engine::Vector3 _randomPos{};
};

}  // namespace game
