#pragma once
// Small builders for UI tests: a root canvas scaled like the game's, elements placed by
// anchors, and pointer gestures fed through the input layer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

using engine::Vector2;
using namespace engine::ui;

/// A root canvas matching the width of 1080 x 1920 on a screen of the given pixels.
inline RectTransform* MakeRootCanvas(Vector2 screen, std::string name = "UIRoot") {
    engine::Input::SetScreenSize(screen);
    RectTransform* rt = RectTransform::Create(std::move(name));
    rt->gameObject()->AddComponent<Canvas>();
    rt->gameObject()->AddComponent<CanvasScaler>();
    return rt;
}

/// A full-screen child canvas drawn with its own sorting order, like a screen.
inline RectTransform* MakeScreen(RectTransform* root, const std::string& name, int sortingOrder) {
    RectTransform* rt = RectTransform::Create(name, root);
    rt->Stretch();
    Canvas* c = rt->gameObject()->AddComponent<Canvas>();
    c->SetOverrideSorting(true);
    c->SetSortingOrder(sortingOrder);
    return rt;
}

inline RectTransform* MakeRect(RectTransform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(anchoredPosition);
    rt->SetSizeDelta(sizeDelta);
    return rt;
}

inline ui::Image* AddImage(RectTransform* rt) { return rt->gameObject()->AddComponent<ui::Image>(); }

inline void Push(engine::PointerEvent::Kind kind, Vector2 at, int id = 1) {
    engine::Input::PushPointer({kind, id, at});
}

/// Screen-pixel centre of an element after a layout pass.
inline Vector2 CentreOf(RectTransform* rt) {
    UiSystem::Get().Refresh();
    return rt->screenRect().center();
}

class UiTest : public testing_support::EngineTest {
protected:
    void Tap(Vector2 at, int id = 1) {
        Push(engine::PointerEvent::Kind::Down, at, id);
        StepFrames(1);
        Push(engine::PointerEvent::Kind::Up, at, id);
        StepFrames(1);
    }
};

}  // namespace ui_test
