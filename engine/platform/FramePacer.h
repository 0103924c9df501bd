#pragma once
// Holds a real-time frame loop to a frame rate where nothing else does. With vsync the swap
// itself waits for the display; without it (a driver that refuses the swap interval, a virtual
// display) the loop would draw as fast as the machine allows, hundreds of frames a second that
// nobody sees, and keep several cores busy for it.
//
// After each frame is shown, AfterPresent sleeps until that frame's slot has passed. Slots are
// counted from the first frame, so a sleep that wakes late is made up by the next one and the
// rate holds on average; a frame that runs over its slot is not waited for, and after a long
// stall (a window being dragged, a debugger) the count starts again rather than rushing frames
// out to catch up.
#include <functional>
#include <optional>

#include "engine/core/Clock.h"

namespace engine {

class FramePacer {
public:
    /// Sleeps for about the given seconds (the real one blocks the thread; tests advance a clock).
    using Sleep = std::function<void(double seconds)>;

    /// The rate a window's frames keep to, in frames a second (0: no cap). `asked` is the
    /// player's own setting, kept as given (0 lifts the cap); otherwise a display that holds
    /// frames back by vsync needs no cap, and one that does not is held to its refresh rate,
    /// or to 60 when the rate is unknown (0).
    static double ChooseCap(bool vsync, double refreshRate, std::optional<double> asked);
    static constexpr double kFallbackRate = 60.0;

    FramePacer(const IClock& clock, Sleep sleep);
    /// The cap in frames a second; 0 lifts it. Setting the cap it has changes nothing.
    void SetCap(double framesPerSecond);
    double cap() const { return _cap; }

    /// Called once a frame, after the frame was shown.
    void AfterPresent();

    /// The thread's own sleep.
    static void SleepThread(double seconds);

private:
    /// A frame this many slots late starts the count again.
    static constexpr double kStallSlots = 4.0;

    const IClock& _clock;
    Sleep _sleep;
    double _cap = 0.0;
    double _interval = 0.0;
    /// The earliest the next frame may begin; unset until the first frame.
    std::optional<double> _nextFrame;
};

}  // namespace engine
