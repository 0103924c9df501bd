/*
 * Animates properties of UI elements by pairing a getter and a setter and handing both to the
 * tween engine. On deals with a missing element and ties the tween to its owner; scaling goes
 * through the transform's own tween instead. The Tween handed back lets the caller chain further
 * settings.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {
// Tests owner before a tween exists, so the callers' lambdas can dereference their captured
// pointer without a check. A null owner gives an empty Tween.
template <typename O, typename G, typename S, typename T>
Tween On(O* owner, G get, S set, T end, float seconds) {
    if (!owner) return {};
    return Tweens::To(std::move(get), std::move(set), end, seconds).SetTarget(owner);
}
}  // namespace

Tween DoAnchorPos(RectTransform* rt, Vector2 to, float s) {
    return On(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, to, s);
}
Tween DoAnchorPosX(RectTransform* rt, float to, float s) {
    // The setter reads y afresh on each call, so a DoAnchorPosY tween can run at the same time
    // without either undoing the other.
    return On(
        rt, [rt] { return rt->anchoredPosition().x; },
        [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, s);
}
Tween DoAnchorPosY(RectTransform* rt, float to, float s) {
    return On(
        rt, [rt] { return rt->anchoredPosition().y; },
        [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, s);
}
Tween DoSizeDelta(RectTransform* rt, Vector2 to, float s) {
    return On(rt, [rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, to, s);
}
Tween DoScale(RectTransform* rt, Vector3 to, float s) {
    // This path bypasses On, so it needs its own null test before calling transform().
    return rt ? Tweens::DoScale(rt->transform(), to, s) : Tween{};
}
Tween DoScale(RectTransform* rt, float to, float s) { return DoScale(rt, Vector3{to, to, to}, s); }
Tween DoFade(Graphic* g, float a, float s) {
    return On(g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, a, s);
}
Tween DoFade(CanvasGroup* g, float a, float s) {
    return On(g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, a, s);
}
Tween DoColor(Graphic* g, Color to, float s) {
    return On(g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, s);
}
Tween DoFillAmount(Image* image, float to, float s) {
    return On(image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, to, s);
}
Tween DoValue(Slider* slider, float to, float s) {
    return On(slider, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); }, to, s);
}

}  // namespace engine::ui
