/*
 * Names two banner positions with fixed values in 32 bits.
 */
#pragma once
#include <cstdint>

namespace game {

enum class AdBannerPosition : int32_t {
    BOTTOM = 0,
    TOP = 1,
};

}  // namespace game
