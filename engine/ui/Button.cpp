/*
 * Both click paths raise onClick only while the button is interactable; Press also requires it to
 * be active and enabled, and reports whether it raised.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Reflect.h"

namespace engine::ui {

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Raise();
}

void Button::Reflect(Reflector<Button>& r) { r.Base<Selectable>(); }

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Button)
