/*
 * Turns raw pointer events into calls on UI handlers and keeps the state that links them. Dispatch
 * finds the pointer's record by id, ray-casts the position and takes the record through down, move
 * and up or cancel, with hover changes going through UpdateHover. The records hold object
 * references, which Fill copies into the event data as plain pointers ahead of press, drag and
 * hover calls. Tick works from the press time and flags Dispatch leaves behind, so it belongs
 * after the frame's events: a release or drag in the same frame then wins over a long press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace detail {
bool HandlerUsable(const Behaviour& b) { return b.isActiveAndEnabled() && !b.isDestroying(); }
GameObject* ParentObject(GameObject* object) {
    Transform* p = object->transform().parent();
    return p ? p->gameObject() : nullptr;
}
}  // namespace detail

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

// Drops the state silently: no up, exit or deselect reaches the objects involved.
void EventSystem::Reset() {
    _pointers.clear();
    _selected.Reset();
}

// A record is added when an id is first seen and stays after release, which lets click count and
// last position carry over. Adding an id may move the vector's storage, so a returned reference
// holds only until then.
EventSystem::Pointer& EventSystem::PointerFor(int32_t id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return p;
    _pointers.push_back({});
    _pointers.back().id = id;
    _pointers.back().data.pointerId = id;
    return _pointers.back();
}

const PointerEventData* EventSystem::PointerState(int32_t id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id && p.down) return &p.data;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int32_t id) const {
    // A press that began on the UI still counts after sliding off it, until the release.
    for (const Pointer& p : _pointers)
        if (p.id == id) return p.enter.Get() != nullptr || (p.down && p.rawPress.Get() != nullptr);
    return false;
}

void EventSystem::Fill(Pointer& p) {
    p.data.pointerEnter = p.enter.Get();
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
    p.data.rawPointerPress = p.rawPress.Get();
    // Once the pointer is up the last value stays, so exits sent after a release still report the
    // full hold.
    if (p.down) p.data.holdTime = static_cast<float>(Time::unscaledTimeAsDouble() - p.data.pressTime);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    // Stored before either call, so a handler that asks selected() already sees the new object.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Sends exits to the objects the pointer left and enters to those it reached, along the
// chains of parents up to the first object both share.
void EventSystem::UpdateHover(Pointer& p, GameObject* now) {
    GameObject* before = p.enter.Get();
    if (before == now) return;
    _oldChain.clear();
    _newChain.clear();
    for (GameObject* g = before; g; g = detail::ParentObject(g)) _oldChain.push_back(g);
    for (GameObject* g = now; g; g = detail::ParentObject(g)) _newChain.push_back(g);
    // The record changes before the exits are sent, so exit handlers too see the new object as
    // pointerEnter.
    p.enter = now;
    Fill(p);
    for (GameObject* g : _oldChain) {
        // From the first shared object upwards both chains are the same, so those parents stay
        // entered.
        if (std::find(_newChain.begin(), _newChain.end(), g) != _newChain.end()) break;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    // Enters go from the outermost new object inwards.
    size_t shared = _newChain.size();
    // With an old chain of label, panel and a new one of icon, button, panel, the shared index is
    // 2: label gets the exit, then button (1) and icon (0) the enters. With nothing shared the
    // whole new chain is entered.
    for (size_t i = 0; i < _newChain.size(); ++i)
        if (std::find(_oldChain.begin(), _oldChain.end(), _newChain[i]) != _oldChain.end()) {
            shared = i;
            break;
        }
    for (size_t i = shared; i-- > 0;)
        Execute<IPointerEnterHandler>(_newChain[i], [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (size_t i = 0; i < events.size(); ++i) Dispatch(events[i]);
}

void EventSystem::Dispatch(const PointerEvent& e) {
    if (e.kind == PointerEvent::Kind::Scroll) {
        // A wheel turn moves nothing and presses nothing: it goes to what lies under it.
        Pointer& p = PointerFor(e.pointerId);
        GameObject* target = FindHandler<IScrollHandler>(UiSystem::Get().Raycast(e.position).object);
        p.data.scrollDelta = e.scroll;
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(p.data); });
        p.data.scrollDelta = {};
        return;
    }
    Pointer& p = PointerFor(e.pointerId);
    const double now = Time::unscaledTimeAsDouble();
    p.data.delta = e.position - p.data.position;
    p.data.position = e.position;
    GameObject* hit = UiSystem::Get().Raycast(e.position).object;

    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            UpdateHover(p, hit);
            p.down = true;
            p.longPressDone = false;
            // A touch may land far from where the last one lifted; that jump is not movement.
            p.data.delta = {};
            p.data.pressPosition = e.position;
            p.data.pressTime = now;
            p.data.holdTime = 0;
            p.data.dragging = false;
            p.data.longPress = false;
            p.data.eligibleForClick = true;

            // Pressing where no select handler is found passes null, which clears the selection.
            SetSelected(FindHandler<ISelectHandler>(hit));

            GameObject* press = FindHandler<IPointerDownHandler>(hit);
            // An object with only a click handler is still recorded as pressed, because the
            // release compares against it.
            if (!press) press = FindHandler<IPointerClickHandler>(hit);
            GameObject* last = p.lastClick.Get();
            // Measured from the last click's release to this down: with the default 0.3 s, a first
            // click released at 1.0 and a down on the same object at 1.2 give 2, while a down at
            // 1.4 gives 1.
            p.data.clickCount =
                (press && press == last && now - p.lastClickTime < doubleClickSeconds) ? p.data.clickCount + 1 : 1;
            p.press = press;
            p.rawPress = hit;
            p.drag = FindHandler<IDragHandler>(hit);
            Fill(p);
            Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
            break;
        }
        case PointerEvent::Kind::Move: {
            if (e.pointerId == 0 || p.down) UpdateHover(p, hit);
            if (!p.down) break;
            Fill(p);
            // Straight distance from the press point, not path length: an offset of (6, 8) is 10
            // and just reaches the default threshold.
            const float moved = (e.position - p.data.pressPosition).magnitude();
            if (!p.data.dragging && moved >= dragThreshold) {
                // Moving far enough is no longer a press: no long press, and once a drag
                // starts the pressed object lets go without a click.
                p.longPressDone = true;
                // Without a drag handler the press survives the movement, so a release can still
                // click.
                if (GameObject* drag = p.drag.Get()) {
                    p.data.dragging = true;
                    p.data.eligibleForClick = false;
                    GameObject* press = p.press.Get();
                    // An object that takes both press and drag keeps its press and gets its up at
                    // release.
                    if (press && press != drag) {
                        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
                        p.press.Reset();
                    }
                    Fill(p);
                    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
                }
            }
            // The move that begins a drag also delivers the first OnDrag.
            if (p.data.dragging)
                Execute<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnDrag(p.data); });
            break;
        }
        case PointerEvent::Kind::Scroll: break;  // handled above
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            if (!p.down) break;
            const bool cancel = e.kind == PointerEvent::Kind::Cancel;
            Fill(p);
            GameObject* press = p.press.Get();
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            if (!cancel && press && p.data.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit)) {
                p.lastClick = press;
                p.lastClickTime = now;
                Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
            }
            // A cancel ends a drag too, so OnEndDrag alone does not mean a drop.
            if (p.data.dragging)
                Execute<IEndDragHandler>(p.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
            // Cleared only after the handlers above, so PointerState still finds this pointer
            // while they run.
            p.down = false;
            p.data.dragging = false;
            p.press.Reset();
            p.rawPress.Reset();
            p.drag.Reset();
            // A finger that lifts is over nothing; the mouse stays where it is.
            UpdateHover(p, e.pointerId == 0 && !cancel ? hit : nullptr);
            break;
        }
    }
}

void EventSystem::Tick() {
    const double now = Time::unscaledTimeAsDouble();
    for (Pointer& p : _pointers) {
        if (!p.down || p.longPressDone || p.data.dragging) continue;
        // The tiny margin lets a hold that rounding leaves just short of the limit count this
        // frame.
        if (now - p.data.pressTime + 1e-9 < longPressSeconds) continue;
        p.longPressDone = true;
        p.data.longPress = true;
        Fill(p);
        // Searched from what the down hit, so the long press may go to a different object than the
        // one that took the down.
        GameObject* target = FindHandler<ILongPressHandler>(p.rawPress.Get());
        Execute<ILongPressHandler>(target, [&](ILongPressHandler& h) { h.OnLongPress(p.data); });
    }
}

}  // namespace engine::ui
