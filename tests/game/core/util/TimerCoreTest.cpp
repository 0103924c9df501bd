/*
 * Starts timers and judges them by the future each one returns, since its becoming ready is the
 * sign that the task has ended. With threads the action runs off the calling thread, so the tests
 * wait up to ten seconds on the future before they read what the action wrote. Errors come back
 * through get(), and CancelAll makes a pending future ready without running its action. The last
 * test turns threads off, and there the timers move on through frames stepped by hand.
 */
#include "game/core/util/TimerCore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Threads.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"

namespace game {
namespace {

using namespace std::chrono_literals;

class TimerCoreTest : public ::testing::Test {
protected:
    // CancelAll acts on timers of the whole process, so an hour-long one left over here would
    // otherwise stay pending into the next test.
    void TearDown() override { TimerCore::CancelAll(); }
};

TEST_F(TimerCoreTest, CallsTheActionOnceWithItsParameters) {
    std::atomic<int> calls{0};
    std::atomic<int> received{0};
    std::thread::id where;
    // The thread id is a plain variable, not an atomic, so it may be read after the future is
    // ready and not before.
    auto done = TimerCore::StartTimmer(0.01f, [&](std::any params) {
        ++calls;
        received = std::any_cast<int>(params);
        where = std::this_thread::get_id();
    }, 7);
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    // get() rethrows what the action threw, so a parameter that did not arrive as an int would
    // show up here as a bad_any_cast.
    done.get();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 7);
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(TimerCoreTest, OddDelaysAndNoActionFinishWithoutWaiting) {
    std::atomic<int> calls{0};
    // NaN compares false with every number, so a plain range check on the delay can let it
    // through. Each of the four futures is awaited in turn, which makes the count exactly 4
    // afterwards.
    for (float delay : {-1.0f, -0.0005f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto done = TimerCore::StartTimmer(delay, [&](std::any) { ++calls; });
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready) << delay;
    }
    EXPECT_EQ(calls, 4);
    auto empty = TimerCore::StartTimmer(0.0f, nullptr);
    ASSERT_EQ(empty.wait_for(10s), std::future_status::ready);
    EXPECT_NO_THROW(empty.get());
}

TEST_F(TimerCoreTest, AnErrorEndsTheTaskAndIsOnlyKeptInTheFuture) {
    int logged = 0;
    UtilsLog::isDebug = true;
    PlatformLog::SetSink([&](PlatformLogLevel, std::string_view) { ++logged; });
    auto done = TimerCore::StartTimmer(0.0f, [](std::any) { throw std::runtime_error("boom"); });
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    // The inner try checks the message and then rethrows, because EXPECT_THROW can check just the
    // type.
    EXPECT_THROW(
        {
            try {
                done.get();
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "boom");
                throw;
            }
        },
        std::runtime_error);
    PlatformLog::SetSink(nullptr);
    UtilsLog::isDebug = false;
    EXPECT_EQ(logged, 0);
}

TEST_F(TimerCoreTest, WaitsForItsDelayAndCancelAllEndsTheWait) {
    std::atomic<int> calls{0};
    auto kept = TimerCore::StartTimmer(3600.0f, [&](std::any) { ++calls; });
    // Dropping a future must not block until the hour has passed.
    TimerCore::StartTimmer(3600.0f, [&](std::any) { ++calls; });
    EXPECT_EQ(kept.wait_for(50ms), std::future_status::timeout);
    TimerCore::CancelAll();
    // The future is ready though the hour has not passed, and the count of 0 shows that the
    // actions of both cancelled timers were skipped.
    ASSERT_EQ(kept.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(calls, 0);

    auto after = TimerCore::StartTimmer(0.0f, [&](std::any) { ++calls; });
    ASSERT_EQ(after.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(calls, 1);
}

// Without threads (the browser build) a timer is a main-loop job: it runs on the main thread
// at the start of the first frame after its deadline, never inside StartTimmer, and keeps the
// same future, error and cancel rules.
TEST_F(TimerCoreTest, WithoutThreadsTheActionRunsOnTheMainLoopOnceItsDelayHasPassed) {
    engine::Threads::SetAvailableForTests(false);
    engine::World& world = engine::World::Get();
    int calls = 0;
    std::thread::id where;
    auto soon = TimerCore::StartTimmer(0.3f, [&](std::any params) {
        calls += std::any_cast<int>(params);
        where = std::this_thread::get_id();
        // An action may start the next timer; it runs on a later frame.
        TimerCore::StartTimmer(0.0f, [&](std::any) { calls += 100; });
    }, 7);
    auto failing = TimerCore::StartTimmer(0.0f, [](std::any) { throw std::runtime_error("boom"); });
    auto hour = TimerCore::StartTimmer(3600.0f, [&](std::any) { calls += 1000; });
    EXPECT_EQ(calls, 0);
    world.StepFrames(1);
    EXPECT_EQ(soon.wait_for(0ms), std::future_status::timeout);
    ASSERT_EQ(failing.wait_for(0ms), std::future_status::ready);
    EXPECT_THROW(failing.get(), std::runtime_error);

    // Delays run on real time, not on frames: 350 ms is past the 0.3 s deadline, so one frame then
    // adds 7 and the next adds the nested timer's 100, giving 107.
    std::this_thread::sleep_for(350ms);
    world.StepFrames(1);
    ASSERT_EQ(soon.wait_for(0ms), std::future_status::ready);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(where, std::this_thread::get_id());
    world.StepFrames(1);
    EXPECT_EQ(calls, 107);

    TimerCore::CancelAll();
    EXPECT_EQ(hour.wait_for(0ms), std::future_status::ready);
    // One more frame shows that the cancelled job has left the main loop; had it run, the total
    // would be 1107.
    world.StepFrames(1);
    EXPECT_EQ(calls, 107);
    // The setting is shared by the process, so threads are turned on again for the tests that
    // follow.
    engine::Threads::SetAvailableForTests(true);
}

}  // namespace
}  // namespace game
