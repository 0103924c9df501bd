#pragma once
// Pointer events for the UI. Each frame, before any Update, the pointer and touch events the
// input layer collected are ray-cast against the UI elements in drawing order (the highest
// sorting order first, then the element drawn last) and delivered to the handler interfaces
// below; the first graphic hit that takes rays stops the ray, so a screen drawn above hides
// what lies below it wherever it has something to hit.
//
// Delivery follows the usual rules of such toolkits: a handler is looked for on the object
// hit and then up its parents; the first object that has one gets the event on every
// component of it that implements the interface.
//   down     on the nearest down handler (or click handler) above the hit
//   up       on the object that took the down, wherever the pointer is
//   click    on release, when the object that took the down is the nearest click handler
//            above what the pointer is over, and no drag started
//   drag     begins once the pointer moves `dragThreshold` pixels from where it went down;
//            the object that took the down then gets its up and no click
//   long press  once, when the pointer has been held `longPressSeconds` (real time) without
//            starting to move; the click on release still comes, with `longPress` set
//   scroll   the wheel, on the nearest scroll handler above what the pointer is over
//   enter / exit  along the chain of parents, as the object under the pointer changes;
//            touches enter on down and exit on release
#include <cstdint>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Behaviour;
struct PointerEvent;
}

namespace engine::ui {

struct PointerEventData {
    int32_t pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    double pressTime = 0;   // real time of the down
    float holdTime = 0;     // real seconds held so far
    int clickCount = 0;     // 2 for a double click...
    bool dragging = false;
    bool longPress = false;  // held long enough for a long press
    Vector2 scrollDelta;     // wheel notches of a scroll event (Y positive away from the user)
    bool eligibleForClick = false;
    GameObject* pointerEnter = nullptr;  // the object under the pointer
    GameObject* pointerPress = nullptr;  // the object that took the down
    GameObject* pointerDrag = nullptr;   // the object being dragged
    GameObject* rawPointerPress = nullptr;  // what the down hit
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
/// The mouse wheel over the object (or a child of it).
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
struct ILongPressHandler { virtual ~ILongPressHandler() = default; virtual void OnLongPress(PointerEventData& e) = 0; };
/// Keyboard focus: the nearest select handler above a pressed object is selected; the one
/// selected before is deselected.
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

class EventSystem {
public:
    static EventSystem& Get();

    float dragThreshold = 10.0f;     // pixels
    float longPressSeconds = 0.5f;   // real time
    float doubleClickSeconds = 0.3f; // real time

    /// Delivers this frame's pointer events (the UI pass calls it at frame start).
    void Process(const std::vector<PointerEvent>& events);
    /// Delivers one event now (tests and the console may feed events directly).
    void Dispatch(const PointerEvent& e);
    /// Long presses that came due; called once a frame after the events.
    void Tick();

    GameObject* selected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);
    /// Whether the pointer is down or hovering over a UI element that takes rays.
    bool IsPointerOverUi(int32_t pointerId = 0) const;
    /// The state of a pointer that is down (nullptr when it is up).
    const PointerEventData* PointerState(int32_t pointerId) const;
    /// Forgets every pointer (world reset).
    void Reset();

    /// The nearest object at or above `object` with an enabled component implementing I.
    template <class I>
    static GameObject* FindHandler(GameObject* object);
    /// Calls `fn(I&)` on every enabled component of `object` implementing I; false when none.
    template <class I, class F>
    static bool Execute(GameObject* object, F&& fn);

private:
    struct Pointer {
        int32_t id = 0;
        bool down = false;
        bool longPressDone = false;
        ObjectRef<GameObject> enter, press, rawPress, drag, lastClick;
        double lastClickTime = -1;
        PointerEventData data;
    };
    Pointer& PointerFor(int32_t id);
    void UpdateHover(Pointer& p, GameObject* now);
    void Fill(Pointer& p);

    std::vector<Pointer> _pointers;
    std::vector<GameObject*> _oldChain, _newChain;
    ObjectRef<GameObject> _selected;
};

// ------------------------------------------------------------------ templates

namespace detail {
bool HandlerUsable(const Behaviour& b);
GameObject* ParentObject(GameObject* object);
}  // namespace detail

}  // namespace engine::ui

#include "engine/core/GameObject.h"

namespace engine::ui {

template <class I>
GameObject* EventSystem::FindHandler(GameObject* object) {
    for (GameObject* go = object; go; go = detail::ParentObject(go))
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && detail::HandlerUsable(*c)) return go;
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(GameObject* object, F&& fn) {
    if (!object) return false;
    bool any = false;
    // By index: a handler may add components (the list only grows during a frame).
    for (size_t i = 0; i < object->components().size(); ++i) {
        Behaviour* c = object->components()[i].get();
        if (I* h = dynamic_cast<I*>(c); h && detail::HandlerUsable(*c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

}  // namespace engine::ui
