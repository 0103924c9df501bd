#pragma once
// Whether the platform can start threads. The browser build has none (threads there need
// cross-origin isolation, which a plain web host does not give), so the services that work
// off the main loop on the desktop (the analytics writer, wall-clock timers) do the same work
// on the main loop there, at their flush points and frame by frame.
namespace engine {

class Threads {
public:
    /// False in a build without threads; tests switch it off to run those paths natively.
    static bool available() { return _available; }
    static void SetAvailableForTests(bool available) { _available = available; }

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static inline bool _available = false;
#else
    static inline bool _available = true;
#endif
};

}  // namespace engine
