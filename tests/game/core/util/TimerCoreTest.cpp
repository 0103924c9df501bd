/*
 * Checks timers that wait on another thread, run an action and report the end through a future.
 * Results and exceptions travel through that future, and CancelAll ends pending waits without
 * running their actions. Waits are bounded at ten seconds so that a hung timer fails the test
 * instead of blocking the run.
 */
#include "game/core/util/TimerCore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"

namespace game {
namespace {

using namespace std::chrono_literals;

class TimerCoreTest : public ::testing::Test {
protected:
    // Ends waits a test left pending, so that an hour-long timer does not linger into the next
    // test.
    void TearDown() override { TimerCore::CancelAll(); }
};

TEST_F(TimerCoreTest, CallsTheActionOnceWithItsParameters) {
    std::atomic<int> calls{0};
    std::atomic<int> received{0};
    // Needs no atomic: the timer's thread writes it before the future turns ready, and it is read
    // after that.
    std::thread::id where;
    auto done = TimerCore::StartTimmer(0.01f, [&](std::any params) {
        ++calls;
        // The cast needs the exact stored type, here int from the literal 7. A mismatch would
        // throw and surface at done.get().
        received = std::any_cast<int>(params);
        where = std::this_thread::get_id();
    }, 7);
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    done.get();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 7);
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(TimerCoreTest, OddDelaysAndNoActionFinishWithoutWaiting) {
    std::atomic<int> calls{0};
    // NaN compares false with everything, so a plain check for delay < 0 would let it through to
    // the wait.
    for (float delay : {-1.0f, -0.0005f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto done = TimerCore::StartTimmer(delay, [&](std::any) { ++calls; });
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready) << delay;
    }
    EXPECT_EQ(calls, 4);
    // Calling an empty std::function throws, so the missing action has to be skipped for get() to
    // succeed.
    auto empty = TimerCore::StartTimmer(0.0f, nullptr);
    ASSERT_EQ(empty.wait_for(10s), std::future_status::ready);
    EXPECT_NO_THROW(empty.get());
}

TEST_F(TimerCoreTest, AnErrorEndsTheTaskAndIsOnlyKeptInTheFuture) {
    int logged = 0;
    // Debug output is switched on so that a logged error would reach the sink; otherwise a count
    // of 0 would prove nothing.
    UtilsLog::isDebug = true;
    PlatformLog::SetSink([&](PlatformLogLevel, std::string_view) { ++logged; });
    auto done = TimerCore::StartTimmer(0.0f, [](std::any) { throw std::runtime_error("boom"); });
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_THROW(
        {
            try {
                // The inner block checks the message and rethrows, leaving the outer macro to
                // check the type.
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
    ASSERT_EQ(kept.wait_for(10s), std::future_status::ready);
    // A cancelled timer still makes its future ready, so readiness alone does not mean the action
    // ran.
    EXPECT_EQ(calls, 0);

    // Cancelling affects the timers pending at that moment; a timer started later runs normally.
    auto after = TimerCore::StartTimmer(0.0f, [&](std::any) { ++calls; });
    ASSERT_EQ(after.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace game
