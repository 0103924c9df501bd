/*
 * Puts an enabled mask in its rect transform's _mask slot, and on disabling clears the slot if it
 * still holds this mask.
 */
#include "engine/ui/RectMask.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_mask = this;
}

void RectMask::OnDisable() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (rt && rt->_mask == this) rt->_mask = nullptr;
}

void RectMask::Reflect(Reflector<RectMask>&) {}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::RectMask)
