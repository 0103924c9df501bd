#pragma once

namespace game {

// Shows or hides a screen element; a layout may leave any element out.
template <class Element>
void Show(Element* element, bool on) {
    if (element) element->gameObject()->SetActive(on);
}

}  // namespace game
