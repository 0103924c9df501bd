#pragma once
// The side arrows: with every hero shot, 2 x MST arrows leave the shooting point at +30, -30,
// +60, -60 ... degrees from the hero's facing.
#include <string>

#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class MultiArrowBullet;

class PlayerMultiArrowCtrl : public BaseBehaviour, public BufferPoolDelegate {
public:
    MultiArrowBullet* mBullet = nullptr;
    std::string mMultiArrowBulletKey = "MultiArrowBullet";

    /// The side arrows of one hero shot.
    void Shoot();
    /// Yaw offset of side arrow `i` from the hero's facing: +30, -30, +60, -60, ...
    static float AngleOf(int32_t i);

    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;
    void Awake() override;
    static void Reflect(engine::Reflector<PlayerMultiArrowCtrl>& r);

private:
    void Prepare(MultiArrowBullet* arrow);
    int32_t _currentIdx = 0;
};

}  // namespace game
