#pragma once
// A button: raises onClick when clicked while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// Clicks it from code (the automation console): onClick when active and interactable;
    /// returns whether it was raised.
    bool Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override { onClick.Clear(); }
    static void Reflect(Reflector<Button>& r);
};

}  // namespace engine::ui
