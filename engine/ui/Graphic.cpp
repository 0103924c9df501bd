/*
 * Registers an enabled graphic on its object's RectTransform, which is ensured at that point, and
 * lists the fields to reflect.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Vector2 Graphic::PreferredSize() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vector2{};
}

void Graphic::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_graphic = this;
}

void Graphic::OnDisable() {
    RectTransform* rt = rectTransform();
    // Clears the slot only while it is still ours, so another graphic that has since taken it
    // stays registered.
    if (rt && rt->_graphic == this) rt->_graphic = nullptr;
}

void Graphic::Reflect(Reflector<Graphic>& r) {
    r.Field("mColor", &Graphic::mColor).Field("mRaycastTarget", &Graphic::mRaycastTarget);
}

}  // namespace engine::ui
