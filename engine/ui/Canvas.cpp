/*
 * Answers questions about nesting by walking up the transform parents on each call, so reparenting
 * or toggling a canvas needs no cache update. Enabling links the canvas to its object's
 * RectTransform and registers it with UiSystem; disabling undoes both.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

SW_ENUM(RenderMode, {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                     {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                     {RenderMode::WorldSpace, "WorldSpace"}})

Canvas* Canvas::parentCanvas() const {
    // Starts at the parent, so a canvas never finds itself; disabled canvases are skipped, as if
    // they were not there.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return c;
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no enabled canvas above. A nested canvas of
    // order 5 without override, under a root of order 2, yields 2.
    while (!c->mOverrideSorting) {
        const Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c->mSortingOrder;
}

float Canvas::scaleFactor() const { return _scaleFactor; }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_canvas = this;
    UiSystem::Get().AddCanvas(this);
}

void Canvas::OnDisable() {
    RectTransform* rt = rectTransform();
    // Only the canvas that holds the link may clear it, so another canvas's link on the same
    // RectTransform survives.
    if (rt && rt->_canvas == this) {
        rt->_canvas = nullptr;
        rt->_drivenBySize = false;
        rt->MarkDirty();
    }
    UiSystem::Get().RemoveCanvas(this);
}

void Canvas::Reflect(Reflector<Canvas>& r) {
    r.Field("mRenderMode", &Canvas::mRenderMode)
        .Field("mWorldCamera", &Canvas::mWorldCamera)
        .Field("mPlaneDistance", &Canvas::mPlaneDistance)
        .Field("mOverrideSorting", &Canvas::mOverrideSorting)
        .Field("mSortingOrder", &Canvas::mSortingOrder)
        .Field("mSortingLayerName", &Canvas::mSortingLayerName)
        .Field("mAdditionalShaderChannels", &Canvas::mAdditionalShaderChannels);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Canvas)
