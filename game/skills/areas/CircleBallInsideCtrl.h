#pragma once
// The hero model's own inner balls: as many as the chosen hero's level gives, on a small ring
// around the hero, turning while the level runs.
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class CircleBallItem;

class CircleBallInsideCtrl : public BaseBehaviour {
public:
    std::vector<CircleBallItem*> mItems;
    /// Balls per hero level (index level - 1).
    std::vector<int32_t> mCircleBallCount;
    float mOpenCount = 0;
    float mSpeed = 10.0f;
    float mRadious = 5.0f;

    void OnEnable() override;
    void FixedUpdate() override;
    static void Reflect(engine::Reflector<CircleBallInsideCtrl>& r);
};

}  // namespace game
