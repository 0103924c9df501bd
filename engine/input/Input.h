#pragma once
// Pointer, touch and key input as the game and the UI event system read it. Backends feed
// events in at the start of a frame; readers see the state of the current frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode : int32_t { None = 0, Escape, Back, Return, Backspace, Space, Left, Right, Up, Down, F1, F12 };

struct PointerEvent {
    /// Scroll: the mouse wheel turned over `position` by `scroll` notches (Y positive away
    /// from the user, X positive to the right).
    enum class Kind : uint8_t { Down, Move, Up, Cancel, Scroll };
    Kind kind = Kind::Down;
    int32_t pointerId = 0;  // 0 for the mouse, finger ids for touches
    Vector2 position;       // screen pixels, origin bottom-left, Y up
    Vector2 scroll;         // wheel notches of a Scroll event
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

class Input {
public:
    // Fed by the platform backend (or by the console and tests).
    static void PushPointer(const PointerEvent& e);
    static void PushKey(const KeyEvent& e);
    static void PushText(const std::string& utf8);
    /// Makes the events pushed since the last frame current; called once at frame start.
    static void BeginFrame();
    static void Clear();

    // Read by the game during a frame.
    static const std::vector<PointerEvent>& pointerEvents() { return s.current; }
    static const std::vector<KeyEvent>& keyEvents() { return s.currentKeys; }
    static const std::string& textInput() { return s.currentText; }
    static bool GetKeyDown(KeyCode key);
    static bool GetMouseButton(int button) { return button == 0 && s.mouseDown; }
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return s.mousePosition; }
    static Vector2 screenSize() { return s.screenSize; }
    static void SetScreenSize(Vector2 size) { s.screenSize = size; }

private:
    struct State {
        std::vector<PointerEvent> pending, current;
        std::vector<KeyEvent> pendingKeys, currentKeys;
        std::string pendingText, currentText;
        bool mouseDown = false;
        Vector2 mousePosition;
        Vector2 screenSize{540, 960};
    };
    static State s;
};

}  // namespace engine
