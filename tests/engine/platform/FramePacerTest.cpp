// The window's frame pacing on an injected clock: which cap a display gets, and that a loop
// held by it keeps the rate through late wake-ups, slow frames and a long stall.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/FramePacer.h"

namespace {
using engine::FramePacer;

TEST(FramePacerTest, ACapOnlyWhereVsyncDoesNotHoldFramesBackUnlessThePlayerSetsOne) {
    struct Case {
        const char* what;
        bool vsync;
        double refresh;
        std::optional<double> asked;
        double cap;
    };
    for (const Case& c : {Case{"no vsync, rate unknown", false, 0, std::nullopt, 60},
                          Case{"no vsync, a 144 Hz display", false, 144, std::nullopt, 144},
                          Case{"no vsync, a 50 Hz display", false, 50, std::nullopt, 50},
                          Case{"vsync holds frames back", true, 60, std::nullopt, 0},
                          Case{"the player lifts the cap", false, 60, 0.0, 0},
                          Case{"the player asks for 30 with vsync", true, 60, 30.0, 30},
                          Case{"the player asks for more than the display", false, 60, 240.0, 240}}) {
        EXPECT_EQ(FramePacer::ChooseCap(c.vsync, c.refresh, c.asked), c.cap) << c.what;
    }
}

// A frame loop on a virtual clock: each frame works for its time, then the pacer sleeps, the
// sleep waking `lateWake` seconds after it was asked to.
struct PacedLoop {
    engine::VirtualClock clock;
    double lateWake = 0;
    double slept = 0;
    FramePacer pacer{clock, [this](double seconds) {
                         clock.Advance(seconds + lateWake);
                         slept += seconds + lateWake;
                     }};
    std::vector<double> starts;

    void Frame(double work) {
        starts.push_back(clock.Now());
        clock.Advance(work);
        pacer.AfterPresent();
    }
    double FramesPerSecond(double seconds, double work) {
        const double end = clock.Now() + seconds;
        int frames = 0;
        while (clock.Now() < end) {
            Frame(work);
            ++frames;
        }
        return frames / seconds;
    }
};

TEST(FramePacerTest, TheLoopKeepsToTheCapOnAverageAndNeverWaitsForAFrameThatRanOver) {
    struct Case {
        const char* what;
        double cap;
        double work;
        double lateWake;
        double fps;
    };
    for (const Case& c : {Case{"light frames at 60", 60, 0.001, 0, 60},
                          Case{"light frames at 144", 144, 0.001, 0, 144},
                          Case{"every sleep wakes 3 ms late", 60, 0.001, 0.003, 60},
                          Case{"frames slower than the cap", 60, 0.025, 0, 40},
                          Case{"no cap", 0, 0.001, 0, 1000}}) {
        PacedLoop loop;
        loop.lateWake = c.lateWake;
        loop.pacer.SetCap(c.cap);
        EXPECT_NEAR(loop.FramesPerSecond(10, c.work), c.fps, 0.5) << c.what;
        if (c.work * c.cap >= 1 || c.cap == 0) EXPECT_EQ(loop.slept, 0) << c.what << ": nothing to wait for";
    }
}

TEST(FramePacerTest, AFrameOverItsSlotIsMadeUpByTheNextAndALongStallSendsNoBurstAfterIt) {
    PacedLoop loop;
    loop.pacer.SetCap(60);
    // Every other frame runs a little over its slot: the short one after it waits less.
    for (int i = 0; i < 600; ++i) loop.Frame(i % 2 ? 0.020 : 0.001);
    EXPECT_NEAR(600 / (loop.clock.Now() - loop.starts.front()), 60, 0.5);

    // A second's stall (a window dragged): the frames after it keep their slots apart.
    loop.Frame(1.0);
    const size_t after = loop.starts.size();
    for (int i = 0; i < 30; ++i) loop.Frame(0.001);
    for (size_t i = after + 1; i < loop.starts.size(); ++i)
        EXPECT_GE(loop.starts[i] - loop.starts[i - 1], 1.0 / 60 - 1e-9) << "frame " << i - after << " after the stall";
}

}  // namespace
