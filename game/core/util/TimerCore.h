#pragma once
// Delayed calls on wall-clock time, off the main loop: the action runs on a background thread
// once the delay has passed, whatever the game's time scale. The only work the game does off
// the main loop, so an action must only touch thread-safe state. Where the platform has no
// threads (the browser) the action runs on the main loop instead, at the start of the first
// frame after its deadline.
#include <any>
#include <functional>
#include <future>

namespace game {

class TimerCore {
public:
    using Action = std::function<void(std::any)>;

    /// Waits `delay` seconds (truncated to whole milliseconds; a negative or NaN delay does not
    /// wait), then calls `action(_params)` once when an action is given. The future becomes
    /// ready when that is done; an exception thrown by the action ends the task and is kept in
    /// the future, nowhere else. Dropping the future does not block or cancel anything.
    static std::future<void> StartTimmer(float delay, Action action, std::any _params = {});

    /// Ends every timer that is still waiting without calling its action (their futures become
    /// ready). For shutdown and between tests; timers started afterwards run normally.
    static void CancelAll();
};

}  // namespace game
