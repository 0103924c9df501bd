#pragma once
// Base of the elements a pointer can operate (buttons, toggles, sliders, input fields): the
// interactable switch, the press and hover state and the colour tint of the target graphic.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/EventSystem.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class Graphic;

enum class Transition : uint8_t { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v);
    /// Interactable itself and not switched off by a canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return mTargetGraphic; }
    void SetTargetGraphic(Graphic* g) { mTargetGraphic = g; }
    Transition transition() const { return mTransition; }
    void SetTransition(Transition t) { mTransition = t; }
    bool isPointerInside() const { return _inside; }
    bool isPointerDown() const { return _down; }

    struct Colors {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float multiplier = 1.0f;
    };
    Colors colors() const { return {mNormalColor, mHighlightedColor, mPressedColor, mDisabledColor, mColorMultiplier}; }
    void SetColors(const Colors& c);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(Reflector<Selectable>& r);

protected:
    friend class UiSystem;
    /// Applies the tint for the current state; `groupsAllow` is what the canvas groups above say.
    void UpdateVisual(bool groupsAllow);

    bool mInteractable = true;
    Transition mTransition = Transition::ColorTint;
    Graphic* mTargetGraphic = nullptr;
    Color mNormalColor{1, 1, 1, 1};
    Color mHighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color mPressedColor{0.78f, 0.78f, 0.78f, 1};
    Color mDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float mColorMultiplier = 1.0f;
    bool _inside = false;
    bool _down = false;
};

}  // namespace engine::ui
