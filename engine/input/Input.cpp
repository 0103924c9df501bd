/*
 * Double-buffers pointer, key and text input so that every query in a frame sees the same events.
 * Pushes land in the pending side, and BeginFrame swaps it into the current side and derives the
 * mouse state from it. The frame system registered here drives that swap and the reset.
 */
#include "engine/input/Input.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/World.h"

namespace engine {

Input::State Input::s;

namespace {
// Makes each frame's input current before anything reads it, in every kind of run.
class InputFrameSystem final : public FrameSystem {
public:
    int order() const override { return -1000; }
    void OnFrameStart() override { Input::BeginFrame(); }
    void OnWorldReset() override { Input::Clear(); }
};
InputFrameSystem g_inputSystem;
// The comma expression makes the registration run as a static initialiser. It must stay below
// g_inputSystem, since definitions in one file initialise in order.
const bool g_inputRegistered = (World::Get().AddSystem(&g_inputSystem), true);
}  // namespace

void Input::PushPointer(const PointerEvent& e) { s.pending.push_back(e); }
void Input::PushKey(const KeyEvent& e) { s.pendingKeys.push_back(e); }
void Input::PushText(const std::string& utf8) { s.pendingText += utf8; }

void Input::BeginFrame() {
    // Swap keeps both buffers' capacity: no allocation in a steady frame.
    s.current.swap(s.pending);
    // After the swap this holds the previous frame's events, which would otherwise come back next
    // frame.
    s.pending.clear();
    s.currentKeys.swap(s.pendingKeys);
    s.pendingKeys.clear();
    s.currentText.swap(s.pendingText);
    s.pendingText.clear();
    // Events apply in order, so a press and release within one frame leave mouseDown false while
    // GetMouseButtonDown still returns true.
    for (const PointerEvent& e : s.current) {
        if (e.pointerId != 0) continue;
        s.mousePosition = e.position;
        if (e.kind == PointerEvent::Kind::Down) s.mouseDown = true;
        if (e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel) s.mouseDown = false;
    }
}

void Input::Clear() {
    Vector2 size = s.screenSize;
    s = State{};
    // The screen size is a setting, not an event, so it survives.
    s.screenSize = size;
}

bool Input::GetKeyDown(KeyCode key) {
    for (const KeyEvent& e : s.currentKeys)
        if (e.key == key && e.down) return true;
    return false;
}

bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return false;
    for (const PointerEvent& e : s.current)
        if (e.pointerId == 0 && e.kind == PointerEvent::Kind::Down) return true;
    return false;
}

// A cancelled press ends the hold but is not reported as a release.
bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return false;
    for (const PointerEvent& e : s.current)
        if (e.pointerId == 0 && e.kind == PointerEvent::Kind::Up) return true;
    return false;
}

}  // namespace engine
