#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Has no behaviour of its own; it only gives routines an owner.
class Host : public Behaviour {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

// Endless on purpose, so only a stop from outside ends it. The counter equals one for the start
// plus one for each frame survived.
Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await Wait::NextFrame{};
    }
}

Routine Mark(std::vector<int>* marks, float seconds, bool real) {
    // A placeholder showing that the routine began; a list of size 1 later means that the wait
    // never ended.
    marks->push_back(0);
    if (real)
        co_await Wait::RealSeconds(seconds);
    else
        co_await Wait::Seconds(seconds);
    marks->push_back(static_cast<int>(Time::frameCount()));
}
}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    int n = 0;
    host->StartRoutine(CountFrames(&n));
    EXPECT_EQ(n, 1);
    StepFrames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    struct Case {
        bool real;
        float scale;
        int expectedFrame;  // 10 frames of 0.1 s real time
    };
    // A wait of 0.5 s takes five frames of 0.1 s at scale 1 and ten at scale 0.5. Real time
    // ignores scale 0 and ends at frame 5, while the scaled wait never gets there, marked by -1.
    for (Case c : {Case{false, 1.0f, 5}, Case{false, 0.5f, 10}, Case{true, 0.0f, 5}, Case{false, 0.0f, -1}}) {
        // Restarts the frame count for each case, since the marks hold absolute frame numbers. It
        // also clears the world, so the fixture's host has to be made again.
        testing_support::ResetEverything();
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.scale);
        std::vector<int> marks;
        host->StartRoutine(Mark(&marks, 0.5f, c.real));
        StepFrames(10, 0.1);
        if (c.expectedFrame < 0) {
            EXPECT_EQ(marks.size(), 1u) << "a scaled wait never ends while time is stopped";
        } else {
            ASSERT_EQ(marks.size(), 2u) << "real=" << c.real << " scale=" << c.scale;
            EXPECT_EQ(marks[1], c.expectedFrame) << "real=" << c.real << " scale=" << c.scale;
        }
    }
}

// Coroutines are free functions here rather than lambdas: clang 14 cannot emit debug
// information for coroutine lambdas under the sanitizers.
namespace {
Routine Child(std::vector<int>* order) {
    order->push_back(2);
    co_await Wait::NextFrame{};
    order->push_back(3);
}
Routine Parent(std::vector<int>* order, const bool* flag) {
    order->push_back(1);
    // Runs the child up to its first wait straight away, and the parent goes on in the same frame
    // in which the child ends.
    co_await Child(order);
    order->push_back(4);
    co_await Wait::Until([flag] { return *flag; });
    order->push_back(5);
}
Routine StopsItself(Host* host, int* steps) {
    ++*steps;
    co_await Wait::NextFrame{};
    ++*steps;
    // Called from inside one of the routines it stops, so the coroutine's frame has to stay alive
    // until control leaves it at the next wait.
    host->StopAllRoutines();
    co_await Wait::NextFrame{};
    ++*steps;  // never reached
}
}  // namespace

TEST_F(RoutineTest, UntilIsCheckedFromTheNextFrameAndNestedRoutinesContinueTheParent) {
    // True from the start, yet Until does not pass at once: 4 is written in frame 1 and 5 only in
    // frame 2.
    bool flag = true;
    std::vector<int> order;
    host->StartRoutine(Parent(&order, &flag));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RoutineTest, StopsOnDeactivationDestructionAndByHandle) {
    int a = 0, b = 0, c = 0;
    auto ha = host->StartRoutine(CountFrames(&a));
    GameObject* other = GameObject::Create("other");
    auto* otherHost = other->AddComponent<Host>();
    otherHost->StartRoutine(CountFrames(&b));
    GameObject* third = GameObject::Create("third");
    third->AddComponent<Host>()->StartRoutine(CountFrames(&c));

    host->StopRoutine(ha);
    other->SetActive(false);
    GameObject::Destroy(third);
    StepFrames(3);
    // The routines stopped by handle and by deactivation keep the count from their start; the one
    // on the destroyed object gets one more frame.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2) << "destruction happens at the end of the frame it was asked in";
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
    // The handle tests false, and nothing is left in the scheduler to run.
    EXPECT_FALSE(other->AddComponent<Host>()->StartRoutine(CountFrames(&b))) << "inactive objects start none";
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAllOfItsOwnersRoutines) {
    int other = 0;
    int steps = 0;
    host->StartRoutine(CountFrames(&other));
    host->StartRoutine(StopsItself(host, &steps));
    StepFrames(3);
    // The step after the second wait is never reached, and the endless counter of the same host
    // ends with it.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

namespace {
// Writes the frame it begins in and the frame it resumes in; 0 seconds waits a frame.
Routine MarkAfter(std::vector<int>* marks, float seconds) {
    marks->push_back(static_cast<int>(Time::frameCount()));
    if (seconds > 0)
        co_await Wait::Seconds(seconds);
    else
        co_await Wait::NextFrame{};
    marks->push_back(static_cast<int>(Time::frameCount()));
}

// Starts MarkAfter from Start, or from Update in frame 1, as a unit does on spawning.
class StartsInFrame : public Behaviour {
public:
    bool fromStart = false;
    float seconds = 0;
    std::vector<int>* marks = nullptr;
    void Start() override {
        if (fromStart) StartRoutine(MarkAfter(marks, seconds));
    }
    void Update() override {
        // The routine writes its first mark as soon as it starts, so the empty check keeps Update
        // from starting another, also when the test began one from outside.
        if (!fromStart && Time::frameCount() == 1 && marks->empty()) StartRoutine(MarkAfter(marks, seconds));
    }
};
}  // namespace

TEST_F(RoutineTest, WaitsBegunInsideAFrameCountFromThatFrameAndEndOnTheFrameTheTimeIsReached) {
    enum class From { Outside, Start, Update };
    struct Case {
        const char* what;
        From from;
        float seconds;  // 0: the next frame
        std::vector<int> marks;
    };
    // Frames of 0.25 s, so frame n begins at n * 0.25 s exactly.
    const Case cases[] = {
        {"next frame, begun in Start", From::Start, 0, {1, 2}},
        {"next frame, begun in Update", From::Update, 0, {1, 2}},
        {"half a second, begun before the first frame", From::Outside, 0.5f, {0, 2}},
        {"half a second, begun in Start", From::Start, 0.5f, {1, 3}},
        {"half a second, begun in Update", From::Update, 0.5f, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        std::vector<int> marks;
        auto* starter = GameObject::Create("starter")->AddComponent<StartsInFrame>();
        // Set after AddComponent but before the first frame, which is when Start and Update read
        // these fields.
        starter->fromStart = c.from == From::Start;
        starter->seconds = c.seconds;
        starter->marks = &marks;
        if (c.from == From::Outside) starter->StartRoutine(MarkAfter(&marks, c.seconds));
        StepFrames(4, 0.25);
        EXPECT_EQ(marks, c.marks);
    }
}

// Stopping is kept per owner: with many owners (more than the first table holds), started and
// stopped in mixed order, each stop ends exactly that owner's routines.
TEST_F(RoutineTest, StoppingAnOwnerEndsItsRoutinesOnlyWhateverTheOrderOfStartsAndStops) {
    constexpr int kOwners = 150;
    std::vector<Host*> hosts;
    // Sized in full at the start, because the routines keep pointers to its elements and growth
    // would move them. Owner i has places i * 3 to i * 3 + 2 and uses i % 3 + 1 of them, 300
    // routines in all.
    std::vector<int> counts(kOwners * 3, 0);
    for (int i = 0; i < kOwners; ++i) hosts.push_back(GameObject::Create("h")->AddComponent<Host>());
    // Interleaved starts: every owner's routines are spread over the scheduler's slots.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kOwners; ++i)
            if (round <= i % 3) hosts[size_t(i)]->StartRoutine(CountFrames(&counts[size_t(i * 3 + round)]));
    std::vector<bool> stopped(kOwners, false);
    for (int k = 0; k < kOwners; ++k) {
        // 37 shares no factor with 150, so each owner comes up exactly once: 0, 37, 74, 111, 148,
        // 35 and so on.
        const int i = (k * 37) % kOwners;  // a scrambled order of every owner
        // Takes turns between the two ways of stopping, which must have the same effect on the
        // routines.
        if (k % 2 == 0)
            hosts[size_t(i)]->StopAllRoutines();
        else
            hosts[size_t(i)]->gameObject()->SetActive(false);
        stopped[size_t(i)] = true;
        if (k % 10 == 0) hosts[size_t((i + 1) % kOwners)]->StopAllRoutines();  // one with none is fine too
        if (k % 10 == 0) stopped[size_t((i + 1) % kOwners)] = true;
        // Comparing against a snapshot checks all owners after each stop: a live routine gains
        // exactly 1 in the frame and a stopped one 0, so a stop that hit the wrong owner shows up
        // at once.
        const std::vector<int> before = counts;
        StepFrames(1);
        for (int j = 0; j < kOwners; ++j)
            for (int r = 0; r <= j % 3; ++r)
                ASSERT_EQ(counts[size_t(j * 3 + r)] - before[size_t(j * 3 + r)], stopped[size_t(j)] ? 0 : 1)
                    << "owner " << j << " routine " << r << " after " << k + 1 << " stops";
    }
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
    // Slots and owners freed by the stops serve new routines.
    int again = 0;
    // Owner 3 came up at k = 69, since 69 * 37 = 2553 = 17 * 150 + 3. As k is odd it was stopped
    // by deactivation and must be active again before it can start a routine.
    hosts[3]->gameObject()->SetActive(true);
    hosts[3]->StartRoutine(CountFrames(&again));
    StepFrames(2);
    // One run at the start and one in each of the two frames.
    EXPECT_EQ(again, 3);
    hosts[3]->StopAllRoutines();
    EXPECT_EQ(RoutineScheduler::Get().RunningCount(), 0u);
}

namespace {
Routine RecordEachFrame(std::vector<int>* order, int id) {
    for (;;) {
        co_await Wait::NextFrame{};
        order->push_back(id);
    }
}
}  // namespace

// A reset world runs its routines in the order a new one would, whatever the last world left:
// frames resume routines in slot order, so leftover slot order would replay the same start
// differently the second time.
TEST_F(RoutineTest, AfterAWorldResetRoutinesRunInTheOrderTheyStartedAsInANewWorld) {
    std::vector<int> order;
    auto runFive = [&] {
        Host* h = GameObject::Create("h")->AddComponent<Host>();
        for (int id = 0; id < 5; ++id) h->StartRoutine(RecordEachFrame(&order, id));
        return h;
    };
    // The last world stops its routines out of order, then ends with some still running.
    Host* h = runFive();
    std::vector<RoutineHandle> handles;
    for (int id = 0; id < 4; ++id) handles.push_back(h->StartRoutine(RecordEachFrame(&order, 10 + id)));
    for (int i : {2, 0, 3}) h->StopRoutine(handles[size_t(i)]);
    StepFrames(1);
    World::Reset();
    order.clear();
    runFive();
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}
