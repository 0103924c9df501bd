#pragma once
// Frame timing as game code reads it. Written by the world once a frame.
#include <cstdint>

#include "engine/core/Clock.h"

namespace engine {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
    static double timeAsDouble() { return s.inFixedStep ? s.fixedTime : s.time; }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static double fixedTime() { return s.fixedTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    /// The longest frame the game clock advances by; longer real frames are cut.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// The local calendar (dates, day changes); injectable for tests and the console.
    static LocalDateTime Now();
    static void SetCalendar(const ICalendarClock* calendar);

private:
    friend class World;
    using State = TimeState;
    static inline TimeState s;
};

}  // namespace engine
