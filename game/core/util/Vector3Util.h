#pragma once
// Places UI elements over world points (damage numbers over enemies).
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace game {

class Vector3Util {
public:
    /// The point's position relative to the centre of a canvas of `canvasSize`: with (x, y)
    /// its viewport position in `camera`, (x·w − w/2, y·h − h/2, 0).
    static engine::Vector3 WorldToUILoaclPos(engine::Vector3 worldPos, const engine::Camera& camera,
                                             engine::Vector2 canvasSize);
};

}  // namespace game
