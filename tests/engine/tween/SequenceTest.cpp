/*
 * Tests sequences, which place tweens, gaps and callbacks on one timeline and drive them as a
 * unit. Each test builds a timeline, steps the engine in quarter-second frames and compares the
 * animated values with positions worked out by hand. Once a tween has been added, the sequence
 * owns it: it decides when the part starts, moves, loops and dies, and the part's own handle loses
 * control. The later tests cover the limits of that ownership, namely killing the whole, refusing
 * parts that already belong elsewhere, and losing a target half way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

// A quarter is exact in binary, so frame times add up without rounding and the exact comparisons
// hold.
constexpr double kSequenceDt = 0.25;

class SequenceTest : public testing_support::EngineTest {
protected:
    void Step(int frames = 1) { StepFrames(frames, kSequenceDt); }
    // The linear ease makes a value equal to its elapsed share, which lets the expectations be
    // read off the timeline.
    static Tween Linear(float* v, float end, float seconds) {
        return Tweens::ToFloat(v, end, seconds).SetEase(Ease::Linear);
    }
};

// Append goes to the end, Join starts with the part appended last, and Insert takes an absolute
// time. The longest reach is b at 1.5 + 1, so the duration is 2.5.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceTheirParts) {
    float a = 0, b = 0, c = 0, d = 0;
    int called = 0;
    bool done = false;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(&a, 1, 1))             // 0 .. 1
        .AppendInterval(0.5f)               // 1 .. 1.5
        .AppendCallback([&] { ++called; })  // 1.5
        .Append(Linear(&b, 1, 1))           // 1.5 .. 2.5
        .Join(Linear(&c, 1, 0.5f))          // 1.5 .. 2
        .Insert(0.25f, Linear(&d, 1, 0.5f))  // 0.25 .. 0.75
        .OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // d began at 0.25, so it is (0.5 - 0.25) / 0.5 = half way.
    Step(2);  // 0.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_EQ(b, 0.0f);
    Step(3);  // 1.25
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(called, 0);
    // The callback and the start of b share this moment; b has begun but not moved.
    Step(1);  // 1.5
    EXPECT_EQ(called, 1);
    EXPECT_EQ(b, 0.0f);
    Step(2);  // 2.0
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_TRUE(s.IsActive());
    Step(2);  // 2.5
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependShiftsEverythingLater) {
    float a = 0, b = 0;
    Sequence s = Tweens::Sequence();
    // Each prepend pushes what is already there: a moves from 0 to 0.5, then to 1.0. The result is
    // b from 0 to 0.5, a gap, and a from 1.0 to 1.5.
    s.Append(Linear(&a, 1, 0.5f)).PrependInterval(0.5f).Prepend(Linear(&b, 1, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(2);  // 0.5: b done, a not begun
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    Step(3);  // 1.25
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, PartsAfterEachOtherStartWhereThePreviousEnded) {
    engine::GameObject* go = engine::GameObject::Create("mover");
    engine::Transform* t = &go->transform();
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::DoMoveX(t, 4, 1).SetEase(Ease::Linear)).Append(Tweens::DoMoveX(t, 0, 1).SetEase(Ease::Linear));
    // The second part must read its start value when it begins. Read while building, it would be
    // 0, the move would go from 0 to 0, and x would not be 2.
    Step(6);  // 1.5: the second part began at 4
    EXPECT_FLOAT_EQ(t->position().x, 2.0f);

    // One big jump still runs every part in order, with its callbacks in order.
    std::string order;
    float v = 0;
    Sequence j = Tweens::Sequence();
    j.Append(Linear(&v, 3, 1).OnStart([&] { order += "A+ "; }).OnComplete([&] { order += "A. "; }))
        .AppendCallback([&] { order += "cb "; })
        .Append(Linear(&v, 5, 1).OnStart([&] { order += "B+ "; }).OnComplete([&] { order += "B. "; }))
        .OnComplete([&] { order += "seq. "; });
    // Completing before the first frame still has to start and finish each part in turn; b's start
    // value depends on it, as v goes 0, 3, 5.
    j.Complete();
    EXPECT_EQ(order, "A+ A. cb B+ B. seq. ");
    EXPECT_EQ(v, 5.0f);
}

// A callback at time 0 runs once per loop with Restart. With Yoyo the second loop runs back to 0
// and the third leaves from there, and that turn counts once, so three loops give two calls.
TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case {
        LoopType type;
        float end;      // value of the first part at the end
        int callbacks;  // a callback at the start of the timeline
    };
    const Case cases[] = {{LoopType::Restart, 1, 3}, {LoopType::Yoyo, 1, 2}};
    for (const Case& c : cases) {
        float a = 0;
        int called = 0, steps = 0;
        Sequence s = Tweens::Sequence();
        s.AppendCallback([&] { ++called; })
            .Append(Linear(&a, 1, 1))
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        // A quarter into the second loop, Restart is at 0.25 again, while Yoyo is on its way back
        // at 1 - 0.25.
        Step(5);  // 1.25: the second loop
        EXPECT_FLOAT_EQ(a, c.type == LoopType::Restart ? 0.25f : 0.75f);
        Step(7);
        EXPECT_EQ(a, c.end);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(called, c.callbacks);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, PartsBelongToTheSequence) {
    float a = 0, b = 0;
    int killed = 0;
    Tween part = Linear(&a, 1, 1).OnKill([&] { ++killed; });
    Tween inner = Linear(&b, 1, 1);
    Sequence nested = Tweens::Sequence();
    nested.Append(inner);
    Sequence s = Tweens::Sequence();
    // One part is a plain tween and one is itself a sequence, so ownership is checked through two
    // levels.
    s.Append(part).Append(nested).SetUpdate(true);

    // Parts do not move on their own and ignore their own controls.
    part.Pause();
    part.Kill();
    EXPECT_TRUE(part.IsActive());
    engine::Time::SetTimeScale(0);  // the sequence runs on real time; the parts follow it
    Step(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    s.Pause();
    Step(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    s.Play();
    Step(4);  // 1.5: into the nested sequence
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(part.IsActive());  // kept until the sequence ends, for its loops

    // Killing the sequence ends its parts at both levels. The part's OnKill runs once in total,
    // which shows that the earlier part.Kill() had no effect.
    s.Kill();
    EXPECT_FALSE(part.IsActive() || inner.IsActive() || nested.IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndATargetThatDiesTakesOnlyItsPart) {
    int warnings = 0;
    // Restores the default sink even if the test returns early. It is declared after the counter
    // it points to, so it is destroyed before the counter.
    struct SinkGuard {
        explicit SinkGuard(int* n) {
            engine::Log::SetSink([n](engine::LogLevel level, std::string_view) {
                if (level == engine::LogLevel::Warning) ++*n;
            });
        }
        ~SinkGuard() { engine::Log::SetSink(nullptr); }
    } sink(&warnings);

    float a = 0, b = 0;
    Tween shared = Linear(&a, 1, 1);
    Sequence first = Tweens::Sequence();
    Sequence second = Tweens::Sequence();
    first.Append(shared);
    second.Append(shared);  // already owned
    // A refused part adds no length and logs one warning; appending a sequence to itself is the
    // second.
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
    first.Append(first);  // itself
    EXPECT_EQ(warnings, 2);

    engine::GameObject* go = engine::GameObject::Create("dies");
    // The move joins "shared" at 0 and b follows at 1, so the timeline is 2 s long. The object
    // dies at 0.5 s, and the other 6 steps must still carry both a and b to their ends.
    first.Join(Tweens::DoMoveX(&go->transform(), 9, 1).SetEase(Ease::Linear)).Append(Linear(&b, 1, 1));
    Step(2);
    engine::GameObject::Destroy(go);
    Step(6);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(first.IsActive());
}

}  // namespace
