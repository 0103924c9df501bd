#pragma once
// One way of drawing a common gesture, as its maker would draw it slowly and carefully: the
// points of the path in drawing order, y up, in a box about one unit wide.
#include <vector>

#include "engine/math/Vector.h"

namespace game {

struct GestureShape {
    std::vector<engine::Vector2> points;
    bool closed = false;  // ends where it began (any start point and direction is the same shape)
    bool curved = false;  // `points` trace a curve; otherwise they are corners joined by straight lines
};

}  // namespace game
