#pragma once
// The orbiting balls: whole(ONU) + 1 balls spread evenly on a ring of radius 10 around the
// tower, turning at OSP degrees per second while the level runs.
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "game/core/config/SkillBean.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class CircleBallItem;

class CircleBallCtrl : public BaseBehaviour {
public:
    /// The ball pool, children of this object.
    std::vector<CircleBallItem*> mItems;
    float mOpenCount = 0;
    bool mIsOpen = false;

    /// A level restart: every ball in and off.
    void ResetData();
    /// Spreads `n` balls of `items` on a ring of `radius` (each moving there over 1 second),
    /// the rest switched off.
    static void OpenBalls(std::vector<CircleBallItem*>& items, int32_t n, float radius);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    static void Reflect(engine::Reflector<CircleBallCtrl>& r);

private:
    void OnChooseEnd(const SkillBean& choose);
    void Open(int32_t n);
    engine::Vector3 _localPos{};
};

}  // namespace game
