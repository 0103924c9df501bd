/*
 * Enabling a group publishes it on its object's RectTransform, and disabling withdraws it; the
 * settings themselves stay in the component.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_group = this;
}

void CanvasGroup::OnDisable() {
    RectTransform* rt = RectTransform::Of(gameObject());
    // The comparison keeps a group from clearing a link that now belongs to another group.
    if (rt && rt->_group == this) rt->_group = nullptr;
}

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
    r.Field("mAlpha", &CanvasGroup::mAlpha)
        .Field("mInteractable", &CanvasGroup::mInteractable)
        .Field("mBlocksRaycasts", &CanvasGroup::mBlocksRaycasts)
        .Field("mIgnoreParentGroups", &CanvasGroup::mIgnoreParentGroups);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::CanvasGroup)
