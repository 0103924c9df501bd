#pragma once
// The critical rule every weapon shares: with a chance above 0, a uniform draw in [0, 1] below
// the chance makes the hit critical; with none, nothing is drawn.
#include "game/core/util/RandomUtil.h"

namespace game {

class CriticalRoll {
public:
    /// Rolls into `isCRD` (left as it was when `cri` is 0 or less) and returns `damage` times
    /// `crf` when critical.
    static float Apply(float damage, float cri, float crf, bool& isCRD) {
        if (cri > 0) isCRD = RandomUtil::RandomFromRange(0.0f, 1.0f) < cri;
        return isCRD ? damage * crf : damage;
    }
};

}  // namespace game
