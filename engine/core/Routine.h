#pragma once
// Routines: sequences that wait, written as C++20 coroutines and owned by a component.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await Wait::Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait, then resumes from the frame loop after
// Update. It never resumes in the frame in which it waited. Awaiting another Routine runs it
// nested and continues when it ends. A routine stops when stopped, when its component is
// destroyed and when its object is deactivated.
#include "engine/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        coro::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from per-size free lists, so a battle that keeps starting short routines
        // (a reaction per hit, a volley per attack) allocates nothing once the lists are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

    // Awaiting a routine runs it nested.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _h;
};

/// What a suspended routine waits for; filled in by the awaiters below.
struct RoutineWait {
    enum class Kind : uint8_t { NextFrame, Seconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    uint64_t frame = 0;          // the frame in which the wait began
    double until = 0;            // for Seconds / RealSeconds
    bool (*predicate)(void*) = nullptr;
    void* predicateObject = nullptr;
};

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// The frame and clocks that new waits measure from; set by the world at frame start.
    void SetTime(uint64_t frame, double time, double unscaledTime) {
        _frame = frame;
        _time = time;
        _unscaledTime = unscaledTime;
    }
    /// Resumes every routine whose wait is over. Called once a frame by the world.
    void Tick(uint64_t frame, double time, double unscaledTime);
    /// Destroys every routine (world reset).
    void Clear();
    size_t RunningCount() const { return _live; }

    /// The wait record of the routine being resumed (for awaiters).
    static RoutineWait& CurrentWait();
    static void SetCurrentLeaf(coro::coroutine_handle<> leaf);
    uint64_t frame() const { return _frame; }
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }

private:
    static constexpr uint32_t kNone = ~0u;
    struct Entry {
        Routine::Handle root;
        coro::coroutine_handle<> leaf;
        Behaviour* owner = nullptr;
        // The owner's other routines, by index (StopAll stops them in index order).
        uint32_t ownerPrev = kNone;
        uint32_t ownerNext = kNone;
        RoutineWait wait;
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(uint32_t index);
    void Free(uint32_t index);
    bool Ready(const Entry& e) const;
    // Owner -> its first routine: an open-addressed table (linear probing, kept at most half
    // full) so stopping an owner's routines, which every deactivation does, costs what it
    // owns and not what runs.
    struct OwnerHead {
        Behaviour* owner = nullptr;
        uint32_t head = kNone;
    };
    uint32_t* FindHead(const Behaviour* owner);
    void Link(uint32_t index);
    void Unlink(uint32_t index);
    size_t HomeOf(const Behaviour* owner) const;
    void GrowOwners();

    std::vector<Entry> _entries;
    std::vector<OwnerHead> _owners;
    size_t _ownerCount = 0;
    std::vector<uint32_t> _free;
    size_t _live = 0;
    uint64_t _frame = 0;
    double _time = 0;
    double _unscaledTime = 0;
    int32_t _current = -1;
};

namespace Wait {

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {
        RoutineWait& w = RoutineScheduler::CurrentWait();
        w.kind = RoutineWait::Kind::NextFrame;
        w.frame = RoutineScheduler::Get().frame();
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time (never while the time scale is 0).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {
        RoutineWait& w = RoutineScheduler::CurrentWait();
        w.kind = RoutineWait::Kind::Seconds;
        w.frame = RoutineScheduler::Get().frame();
        w.until = RoutineScheduler::Get().time() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of real (unscaled) time.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept {
        RoutineWait& w = RoutineScheduler::CurrentWait();
        w.kind = RoutineWait::Kind::RealSeconds;
        w.frame = RoutineScheduler::Get().frame();
        w.until = RoutineScheduler::Get().unscaledTime() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds, checked once a frame from the next frame on.
template <typename F>
struct UntilAwaiter {
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) noexcept {
        RoutineWait& w = RoutineScheduler::CurrentWait();
        w.kind = RoutineWait::Kind::Until;
        w.frame = RoutineScheduler::Get().frame();
        w.predicate = [](void* p) { return static_cast<bool>((*static_cast<F*>(p))()); };
        w.predicateObject = &predicate;
    }
    void await_resume() const noexcept {}
};
template <typename F>
UntilAwaiter<F> Until(F predicate) {
    return UntilAwaiter<F>{std::move(predicate)};
}

}  // namespace Wait
}  // namespace engine
