/*
 * Spaces frames by keeping the time the next one may begin: AfterPresent sleeps up to it, then
 * moves it on by one interval. Until SetCap gives a positive rate, AfterPresent returns at once.
 */
#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>
#include <utility>

namespace engine {

double FramePacer::ChooseCap(bool vsync, double refreshRate, std::optional<double> asked) {
    if (asked) return *asked > 0 ? *asked : 0.0;
    if (vsync) return 0.0;
    return refreshRate > 0 ? refreshRate : kFallbackRate;
}

FramePacer::FramePacer(const IClock& clock, Sleep sleep) : _clock(clock), _sleep(std::move(sleep)) {}

void FramePacer::SetCap(double framesPerSecond) {
    if (framesPerSecond < 0) framesPerSecond = 0;
    if (framesPerSecond == _cap) return;
    _cap = framesPerSecond;
    _interval = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    // The pending slot was spaced for the old rate.
    _nextFrame.reset();
}

void FramePacer::AfterPresent() {
    if (_interval <= 0) return;
    const double now = _clock.Now();
    // The first frame, or one long after its slot: the count starts again with the next frame.
    if (!_nextFrame || now - *_nextFrame > kStallSlots * _interval) _nextFrame = now;
    // At a cap of 50 the interval is 0.02: a first frame at 1.000 sets the slot to 1.020, so one
    // shown at 1.005 sleeps 0.015.
    if (now < *_nextFrame && _sleep) _sleep(*_nextFrame - now);
    *_nextFrame += _interval;
}

void FramePacer::SleepThread(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
