/*
 * Runs an action once after a delay and reports its end through a future. StartTimmer turns the
 * delay into a deadline and hands it either to a detached thread or, without thread support, to a
 * list checked at each frame start. Both paths finish in RunTimerAction, which settles the
 * promise. CancelAll settles the timers still waiting without running their actions.
 */
#include "game/core/util/TimerCore.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Threads.h"

namespace game {

namespace {

struct TimerState {
    std::mutex lock;
    std::condition_variable wake;
    // Each thread timer remembers the value it started with. One started at 3 is cancelled once
    // CancelAll makes it 4, while one started afterwards remembers 4 and waits normally.
    uint64_t generation = 0;  // bumped by CancelAll
};

// Shared with every waiting thread so that it outlives the statics at process exit.
std::shared_ptr<TimerState> State() {
    static auto* state = new std::shared_ptr<TimerState>(std::make_shared<TimerState>());
    return *state;
}

// Whole milliseconds, cut rather than rounded: 1.2345 s gives 1234, and 0.0005 s gives 0.
int64_t DelayMilliseconds(float delay) {
    const float ms = delay * 1000.0f;
    if (!(ms > 0.0f)) return 0;  // negative, zero and NaN
    // As a float, INT_MAX rounds up to 2147483648, so the comparison must include equality;
    // infinity ends here too.
    if (ms >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int64_t>(ms);
}

// Settles the promise on every path, since a caller waiting on the future would otherwise get a
// broken promise or wait on.
void RunTimerAction(std::promise<void>& promise, TimerCore::Action& action, std::any& params) {
    if (!action) {
        promise.set_value();
        return;
    }
    try {
        action(std::move(params));
        promise.set_value();
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
}

// Timers on the main loop, for a platform without threads: checked at the start of every frame.
class MainLoopTimers final : public engine::FrameSystem {
public:
    struct Waiting {
        std::chrono::steady_clock::time_point deadline;
        std::shared_ptr<std::promise<void>> promise;
        TimerCore::Action action;
        std::any params;
    };
    static MainLoopTimers& Get() {
        static MainLoopTimers timers;
        return timers;
    }
    void Add(Waiting waiting) {
        engine::World::Get().AddSystem(this);
        _waiting.push_back(std::move(waiting));
    }
    void CancelAll() {
        std::vector<Waiting> cancelled;
        cancelled.swap(_waiting);
        for (Waiting& w : cancelled) w.promise->set_value();
    }
    void OnFrameStart() override {
        if (_waiting.empty()) return;
        const auto now = std::chrono::steady_clock::now();
        // An action may start another timer: take the due ones out before running any.
        _due.clear();
        // Erasing moves the next timer into slot i, so i advances only past timers that stay. Due
        // timers run in the order they were added, not by deadline.
        for (size_t i = 0; i < _waiting.size();) {
            if (_waiting[i].deadline <= now) {
                _due.push_back(std::move(_waiting[i]));
                _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (Waiting& w : _due) RunTimerAction(*w.promise, w.action, w.params);
        _due.clear();
    }

private:
    std::vector<Waiting> _waiting, _due;
};

}  // namespace

std::future<void> TimerCore::StartTimmer(float delay, Action action, std::any _params) {
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    std::shared_ptr<TimerState> state = State();
    uint64_t generation = 0;
    {
        std::lock_guard guard(state->lock);
        generation = state->generation;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DelayMilliseconds(delay));
    if (!engine::Threads::available()) {
        MainLoopTimers::Get().Add({deadline, promise, std::move(action), std::move(_params)});
        return future;
    }
    std::thread([state, generation, deadline, promise, action = std::move(action), params = std::move(_params)]() mutable {
        bool cancelled = false;
        {
            std::unique_lock guard(state->lock);
            // The generation is tested before the first sleep too, so a CancelAll that comes
            // before this thread gets here still counts. The lock is released before the action
            // runs.
            cancelled = state->wake.wait_until(guard, deadline, [&] { return state->generation != generation; });
        }
        if (cancelled) {
            promise->set_value();
            return;
        }
        RunTimerAction(*promise, action, params);
    }).detach();
    return future;
}

void TimerCore::CancelAll() {
    MainLoopTimers::Get().CancelAll();
    std::shared_ptr<TimerState> state = State();
    {
        std::lock_guard guard(state->lock);
        // Changed under the lock so that a thread between its test and its sleep cannot miss the
        // wake-up.
        ++state->generation;
    }
    state->wake.notify_all();
}

}  // namespace game
