/*
 * Runs each delayed action on its own detached thread. The thread sleeps on a shared condition
 * variable until its deadline passes or CancelAll changes the generation, and reports the outcome
 * through a promise.
 */
#include "game/core/util/TimerCore.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace game {

namespace {

struct TimerState {
    std::mutex lock;
    std::condition_variable wake;
    // Guarded by `lock`. A timer remembers the number it started with and counts as cancelled once
    // it differs.
    uint64_t generation = 0;  // bumped by CancelAll
};

// Shared with every waiting thread so that it outlives the statics at process exit.
std::shared_ptr<TimerState> State() {
    static auto* state = new std::shared_ptr<TimerState>(std::make_shared<TimerState>());
    return *state;
}

int64_t DelayMilliseconds(float delay) {
    const float ms = delay * 1000.0f;
    // Written as a negation because comparisons with NaN are false.
    if (!(ms > 0.0f)) return 0;  // negative, zero and NaN
    if (ms >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int64_t>(ms);
}

}  // namespace

std::future<void> TimerCore::StartTimmer(float delay, Action action, std::any _params) {
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    std::shared_ptr<TimerState> state = State();
    uint64_t generation = 0;
    {
        std::lock_guard guard(state->lock);
        // Read before the thread exists, so a CancelAll right after this call still reaches the
        // timer.
        generation = state->generation;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DelayMilliseconds(delay));
    std::thread([state, generation, deadline, promise, action = std::move(action), params = std::move(_params)]() mutable {
        bool cancelled = false;
        {
            std::unique_lock guard(state->lock);
            // The predicate ignores spurious wakeups and notices a cancel that came before the
            // wait began.
            cancelled = state->wake.wait_until(guard, deadline, [&] { return state->generation != generation; });
        }
        if (cancelled || !action) {
            promise->set_value();
            return;
        }
        try {
            // The lock is released by now, so an action may itself start or cancel timers.
            action(std::move(params));
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    }).detach();
    return future;
}

void TimerCore::CancelAll() {
    std::shared_ptr<TimerState> state = State();
    {
        std::lock_guard guard(state->lock);
        ++state->generation;
    }
    state->wake.notify_all();
}

}  // namespace game
