/*
 * Puts an enabled group in its rect transform's _layout slot; disabling leaves the slot alone if
 * another group has taken it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_layout = this;
}

void LayoutGroup::OnDisable() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (rt && rt->_layout == this) rt->_layout = nullptr;
}

}  // namespace engine::ui
