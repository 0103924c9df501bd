#pragma once
// Tween helpers for UI elements; each targets the element, so the tween dies with it.
//   DoAnchorPos(content, {0, -screenHeight}, 0.2f).SetEase(Ease::Linear).SetUpdate(true);
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class Slider;

Tween DoAnchorPos(RectTransform* rt, Vector2 to, float seconds);
Tween DoAnchorPosX(RectTransform* rt, float to, float seconds);
Tween DoAnchorPosY(RectTransform* rt, float to, float seconds);
Tween DoSizeDelta(RectTransform* rt, Vector2 to, float seconds);
/// The rect's Transform scale.
Tween DoScale(RectTransform* rt, Vector3 to, float seconds);
Tween DoScale(RectTransform* rt, float to, float seconds);
/// The graphic's alpha (images, texts).
Tween DoFade(Graphic* g, float alpha, float seconds);
Tween DoFade(CanvasGroup* g, float alpha, float seconds);
Tween DoColor(Graphic* g, Color to, float seconds);
Tween DoFillAmount(Image* image, float to, float seconds);
/// A slider's value (health and mana bars).
Tween DoValue(Slider* slider, float to, float seconds);

}  // namespace engine::ui
