/*
 * Turns a viewport position into an offset from the canvas centre: x 0.75 on a width of 800 gives
 * 600 - 400 = 200.
 */
#include "game/core/util/Vector3Util.h"

#include "engine/render/Camera.h"

namespace game {

engine::Vector3 Vector3Util::WorldToUILoaclPos(engine::Vector3 worldPos, const engine::Camera& camera,
                                               engine::Vector2 canvasSize) {
    engine::Vector3 v = camera.WorldToViewportPoint(worldPos);
    float w = canvasSize.x, h = canvasSize.y;
    return {v.x * w - w / 2.0f, v.y * h - h / 2.0f, 0.0f};
}

}  // namespace game
