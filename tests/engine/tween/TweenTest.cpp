/*
 * Tests single tweens from creation to their last callback, driven by stepping the engine's
 * virtual clock. A tween reads its start value through a getter when it begins, writes through a
 * setter each frame, and is controlled by a handle that goes dead once the tween ends. The tests
 * cover timing, loops, controls, callback order, changes made from inside callbacks, destroyed
 * targets, lookup by id, and the reuse of pool slots. Most expectations follow from counting steps
 * of 0.125 s, so eight steps make one second.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

// Frames of an exact binary length keep the expected values exact.
constexpr double kTweenDt = 0.125;

// Gives the tests one float to animate; SetUp and the clock come from the engine fixture.
class TweenTest : public testing_support::EngineTest {
protected:
    void Step(int frames = 1) { StepFrames(frames, kTweenDt); }
    // Animates the fixture's value from whatever it holds when the tween begins. The linear ease
    // keeps the expected numbers simple, and a test can replace it with another SetEase.
    Tween ToValue(float end, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    float value = 0;
};

// Records which callbacks ran, in order.
struct Journal {
    std::string text;
    // The callbacks hold a pointer to this journal, so it must outlive the tween. The name is
    // copied, so a temporary string is fine.
    void Wire(Tween& t, const std::string& name) {
        t.OnStart([this, name] { text += name + ".start "; })
            .OnStepComplete([this, name] { text += name + ".step "; })
            .OnComplete([this, name] { text += name + ".complete "; })
            .OnKill([this, name] { text += name + ".kill "; });
    }
};

TEST_F(TweenTest, DelayThenDurationOnTheVirtualClock) {
    Tween t = ToValue(10, 1.0f).SetDelay(0.5f);
    int starts = 0, completes = 0;
    t.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });

    Step(3);  // 0.375 s: still waiting
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    value = 4;  // the start value is read when the delay is over, not when the tween was made
    Step(1);    // 0.5 s: starts at its start value
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(value, 4.0f);
    // Half way from the start value of 4, not from 0: 4 + (10 - 4) * 0.5 = 7.
    Step(4);  // 1.0 s: half way
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Step(3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    Step(1);  // 1.5 s: done, exactly at the end
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsActive());
    Step(4);
    EXPECT_EQ(completes, 1);
}

// A tween must end neither a frame early nor a frame late. For 1.7 s that means active after 101
// frames and done after 102.
TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedAtSixtyFrames) {
    for (float seconds : {0.2f, 0.5f, 1.0f, 1.7f}) {
        // Rounds instead of truncating, because seconds * 60 in float may land just below the
        // whole number.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        value = 0;
        Tween t = ToValue(1, seconds);
        StepFrames(frames - 1);
        EXPECT_TRUE(t.IsActive()) << seconds;
        EXPECT_LT(value, 1.0f) << seconds;
        StepFrames(1);
        EXPECT_FALSE(t.IsActive()) << seconds;
        EXPECT_EQ(value, 1.0f) << seconds;
    }
}

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedAtTenFramesAndUnderATimeScale) {
    struct Case {
        float seconds;
        float timeScale;
        int frames;  // of 0.1 s: the summed frame times fall a hair short of the end
    };
    // The frame count is seconds / timeScale / 0.1, so 0.3 s at half speed takes 6 frames and 1.2
    // s at double speed also takes 6.
    const Case cases[] = {{0.3f, 1, 3}, {0.6f, 1, 6}, {0.3f, 0.5f, 6}, {0.6f, 2, 3}, {1.2f, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(3) << c.seconds << " s at time scale " << c.timeScale);
        // Gives each case a fresh engine. It runs before the time scale is set and the tween is
        // made, so it cannot undo either.
        testing_support::ResetEverything();
        engine::Time::SetTimeScale(c.timeScale);
        value = 0;
        int completes = 0;
        Tween t = ToValue(1, c.seconds);
        t.OnComplete([&] { ++completes; });
        StepFrames(c.frames - 1, 0.1);
        EXPECT_TRUE(t.IsActive());
        StepFrames(1, 0.1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(completes, 1);
    }
}

// A tween made in the middle of a frame must not be charged with that frame's time, or it would
// begin one step ahead.
TEST_F(TweenTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    struct Maker : engine::Behaviour {
        Tween made;
        float v = 0;
        void Update() override {
            // The frame check limits creation to the first frame, so the tween is not made again
            // later.
            if (!made.IsActive() && engine::Time::frameCount() == 1)
                made = Tweens::To([this] { return v; }, [this](float x) { v = x; }, 1.0f, 1.0f);
        }
    };
    auto* maker = engine::GameObject::Create("maker")->AddComponent<Maker>();
    Step();
    ASSERT_TRUE(maker->made.IsActive());
    EXPECT_EQ(maker->made.Elapsed(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(maker->made.Elapsed(), static_cast<float>(kTweenDt));
}

TEST_F(TweenTest, LoopsEndAndReportAsTheirTypeSays) {
    // The middle value separates the types: at 1.5 s Restart is at 5 on its way up, Yoyo at 5 on
    // its way down, and Incremental at 10 + 5 = 15 because each loop adds the full distance. Yoyo
    // ends at 0 after an even number of loops and at 10 after an odd one.
    struct Case {
        LoopType type;
        int loops;
        float at1_5;  // value 1.5 s in (loops of 1 s, 0 -> 10)
        float end;
        int steps;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 5, 10, 3},
        {LoopType::Yoyo, 2, 5, 0, 2},
        {LoopType::Yoyo, 3, 5, 10, 3},
        {LoopType::Incremental, 3, 15, 30, 3},
    };
    for (const Case& c : cases) {
        value = 0;
        int steps = 0, completes = 0;
        Tween t = ToValue(10, 1.0f).SetLoops(c.loops, c.type);
        t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Step(12);
        EXPECT_FLOAT_EQ(value, c.at1_5) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(t.CompletedLoops(), 1);
        // Eight steps make one loop; the 12 already taken are subtracted.
        Step(8 * c.loops - 12);
        EXPECT_EQ(value, c.end) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

// The way back mirrors time before easing. At 1.75 s the mirrored time is 0.25 and InQuad gives
// 0.0625, as on the way out. Easing the return leg afresh would give 1 - 0.75^2 = 0.4375.
TEST_F(TweenTest, YoyoRunsTheEaseBackwardsOnTheReturnLeg) {
    Tween t = ToValue(1, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(2);  // 0.25 s forward
    const float out = value;
    Step(12);  // 1.75 s: 0.25 s before the end of the way back
    EXPECT_FLOAT_EQ(value, out);
    EXPECT_FLOAT_EQ(out, 0.0625f);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedWhichFinishesTheCurrentLoop) {
    int completes = 0, steps = 0;
    // A loop count of -1 never ends by itself, and Duration reports -1 for it.
    Tween t = ToValue(10, 1.0f).SetLoops(-1).OnComplete([&] { ++completes; }).OnStepComplete([&] { ++steps; });
    Step(82);  // 10.25 s
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(t.CompletedLoops(), 10);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(t.Duration(), -1.0f);
    // Completing an endless tween cannot go to a last loop, so it jumps to the end of the loop it
    // is in.
    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    float scaled = 0, real = 0;
    Tween a = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    Tween b = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetDelay(0.5f).SetUpdate(true);
    // Set after both tweens were made: the choice of clock belongs to the tween, and the scale is
    // applied while frames run.
    engine::Time::SetTimeScale(0);
    Step(11);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_GT(real, 0.0f);
    Step(1);  // 1.5 s of real time: delay and duration both counted on the real clock
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(a.IsActive());

    // Each step now adds 0.25 s of scaled time, so the first tween, still at zero, needs four
    // steps for its 1 s.
    engine::Time::SetTimeScale(2);
    Step(3);
    EXPECT_TRUE(a.IsActive());
    Step(1);  // 0.5 s of real time at double speed
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_FALSE(a.IsActive());
}

TEST_F(TweenTest, PausePlayKillCompleteAndRestart) {
    Journal j;
    Tween t = ToValue(8, 1.0f);
    j.Wire(t, "t");
    Step(4);
    EXPECT_FLOAT_EQ(value, 4.0f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(8);
    EXPECT_FLOAT_EQ(value, 4.0f);
    t.Play();
    // Time spent paused does not count: 4 + 2 steps make 0.75 s, hence 6.
    Step(2);
    EXPECT_FLOAT_EQ(value, 6.0f);

    t.Restart();  // back to the start value at once, and the whole length again
    EXPECT_EQ(value, 0.0f);
    Step(7);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_TRUE(t.IsActive());
    // Kill without an argument leaves the value where it is. The journal shows neither step nor
    // complete, and a single start, since Restart does not report another one.
    t.Kill();
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(j.text, "t.start t.kill ");

    Journal k;
    Tween u = ToValue(8, 1.0f);
    k.Wire(u, "u");
    Step(2);
    // With true the tween is completed first, so step and complete are reported before kill.
    u.Kill(true);
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(k.text, "u.start u.step u.complete u.kill ");

    // A tween completed before it ever moved still reads its start and ends exactly.
    value = 3;
    // Still inside its delay, so Complete has to begin it, which reads the start value 3, and then
    // finish it.
    Tween w = ToValue(5, 1.0f).SetDelay(2);
    w.Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(w.IsActive());
}

// A handle must recognise that its tween is gone even when a newer tween has taken over the same
// storage. Otherwise these calls would kill, pause or reconfigure a stranger.
TEST_F(TweenTest, ADeadHandleControlsNothingEvenWhenItsSlotIsReused) {
    Tween old = ToValue(1, 0.25f);
    Step(2);
    ASSERT_FALSE(old.IsActive());
    float other = 0;
    Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    old.Kill();
    old.Pause();
    old.Complete();
    // Setters on a dead handle still return something to chain on; the callback fails the test if
    // it is ever run.
    old.SetLoops(5).SetDelay(3).OnComplete([] { ADD_FAILURE() << "a dead handle took a callback"; });
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    Step(8);
    EXPECT_EQ(other, 1.0f);
    // A default-made handle refers to nothing and has to accept calls in the same way.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill(true);
}

TEST_F(TweenTest, CallbacksRunInOrderAcrossLoops) {
    std::string order;
    Tween t = ToValue(1, 1.0f).SetLoops(2);
    t.OnStart([&] { order += "S "; })
        .OnUpdate([&] { order += "U "; })
        .OnStepComplete([&] { order += "T "; })
        .OnComplete([&] { order += "C "; })
        .OnKill([&] { order += "K "; });
    // Four frames make a loop. On frame 4 the loop end is reported first and then the update
    // inside the next loop, so T comes after three U. On frame 8 there is no next loop: the last
    // update comes first, then T, C and K. That leaves five U between the two T.
    StepFrames(8, 0.25);
    EXPECT_EQ(order, "S U U U T U U U U U T C K ");
}

// Callbacks change the set of tweens while the engine is walking through it. Handles are declared
// before the callbacks that capture them by reference, so a callback can act on a tween that is
// assigned later.
TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0;
    Tween tb, tc;
    bool bKilled = false;
    Tween ta = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    tb = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).OnKill([&] { bKilled = true; });
    ta.OnUpdate([&] {
        if (a >= 0.5f) tb.Kill();  // B comes later in the update: it must not move again
    });
    ta.OnComplete([&] {
        tc = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.25f);
        ta.Kill();  // killing oneself while completing is harmless
    });
    // After 0.25 s a is 0.5, which triggers the kill from inside a's own update.
    Step(2);
    EXPECT_TRUE(bKilled);
    const float bWhenKilled = b;
    Step(2);  // A completes and starts C, which waits for the next frame
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, bWhenKilled);
    ASSERT_TRUE(tc.IsActive());
    EXPECT_EQ(c, 0.0f);
    // The new tween lasts 0.25 s and needs two full frames of its own, as it did not move in the
    // frame that made it.
    Step(2);
    EXPECT_EQ(c, 1.0f);

    // A tween that kills itself from its own update stops there and never completes.
    int updates = 0, completes = 0, kills = 0;
    Tween self;
    self = ToValue(1, 1.0f).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    self.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Ten steps go past the tween's 1 s, so a completion would have shown up by now.
    Step(10);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    // Completing or restarting oneself from a callback.
    value = 0;
    Tween jump;
    // Completing from OnStart happens before the first move, and one frame is enough to reach the
    // end value.
    jump = ToValue(6, 1.0f).OnStart([&] { jump.Complete(); });
    Step();
    EXPECT_EQ(value, 6.0f);
    EXPECT_FALSE(jump.IsActive());

    int restarts = 0;
    Tween again;
    // The tween would normally be released after this callback, so a restart here must keep it
    // alive. Each run takes two steps; the third completion does not restart, and the tween ends.
    again = ToValue(2, 0.25f).OnComplete([&] {
        if (++restarts < 3) again.Restart();
    });
    Step(20);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, ATargetDestroyedMidTweenKillsItSilently) {
    engine::GameObject* go = engine::GameObject::Create("mover");
    int callbacks = 0;
    Tween move = Tweens::DoMove(&go->transform(), {4, 0, 0}, 1.0f)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    // This tween writes to the fixture, not to the object; SetTarget alone ties its life to the
    // object.
    Tween other = ToValue(1, 1.0f).SetTarget(go);
    Step(2);
    EXPECT_FLOAT_EQ(go->transform().position().x, 1.0f);
    EXPECT_TRUE(Tweens::IsTweeningTarget(go));
    engine::GameObject::Destroy(go);
    Step(3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(other.IsActive());
    // Neither OnComplete nor OnKill ran: callbacks may use the object that has just gone.
    EXPECT_EQ(callbacks, 0);

    // Destroyed from its own callback: the object lives to the end of the frame, then the
    // tween stops without touching it.
    struct Holder : engine::Behaviour {};
    engine::GameObject* owner = engine::GameObject::Create("owner");
    auto* comp = owner->AddComponent<Holder>();
    float shared = 0;
    // The target is the component, so destroying that is enough even though its object stays. With
    // the default OutQuad the first step already gives 1 - 0.875^2 = 0.234, so the destruction is
    // requested on the first update; eight steps would otherwise reach 1.
    Tween f = Tweens::ToFloat(&shared, 1.0f, 1.0f, comp).OnUpdate([&] {
        if (shared > 0.2f) engine::GameObject::Destroy(comp);
    });
    Step(8);
    EXPECT_FALSE(f.IsActive());
    EXPECT_LT(shared, 0.5f);
}

TEST_F(TweenTest, KillAndFindByIdAndTarget) {
    // Serves as an id by its address; its value is not used.
    int key = 0;
    engine::GameObject* go = engine::GameObject::Create("target");
    Tween a = ToValue(1, 1.0f).SetId(7);
    Tween b = ToValue(1, 1.0f).SetId(7);
    Tween c = ToValue(1, 1.0f).SetId(&key);
    Tween d = Tweens::DoScale(&go->transform(), 2.0f, 1.0f);
    Tween e = Tweens::DoMove(&go->transform(), {1, 1, 1}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(7));
    EXPECT_EQ(Tweens::Pause(&key), 1);
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(Tweens::Play(&key), 1);
    // Pause, Play and Kill return how many tweens matched, so both tweens with id 7 are counted.
    EXPECT_EQ(Tweens::Kill(7), 2);
    EXPECT_FALSE(a.IsActive() || b.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_TRUE(c.IsActive());
    // The tweens were made on the Transform, yet the game object finds them. With true they are
    // completed first, so the scale and position checked below are the end values.
    EXPECT_EQ(Tweens::KillAll(go, true), 2);
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(go->transform().position(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(d.IsActive() || e.IsActive());
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RelativeFromAndRotations) {
    engine::GameObject* go = engine::GameObject::Create("t");
    engine::Transform& tr = go->transform();
    tr.SetLocalPosition({2, 0, 0});
    // Relative adds the given value to the start: (2, 0, 0) + (1, 1, 0) = (3, 1, 0).
    Tweens::DoLocalMove(&tr, {1, 1, 0}, 0.5f).SetRelative();
    Step(4);
    EXPECT_EQ(tr.localPosition(), (Vector3{3, 1, 0}));

    // From: jumps to the given value now and comes back to where it was.
    Tweens::DoLocalMoveX(&tr, 10, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(tr.localPosition().x, 10.0f);
    // Half way from 10 back to 3 is 6.5.
    Step(4);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 6.5f);
    Step(4);
    EXPECT_EQ(tr.localPosition(), (Vector3{3, 1, 0}));

    Tween yaw = Tweens::DoRotate(&tr, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Step(4);
    EXPECT_NEAR(tr.eulerAngles().y, 45.0f, 1e-3f);
    Step(4);
    EXPECT_FALSE(yaw.IsActive());
    // Compares the rotations by the angle between them, since different Euler angles can describe
    // the same rotation.
    EXPECT_NEAR(engine::Quaternion::Angle(tr.rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);

    // A spin of more than a turn goes all the way round.
    tr.SetLocalEulerAngles({0, 0, 0});
    // As plain rotations 0 and 720 degrees are the same, so blending between them would not move
    // at all. Here the angles are animated: after 0.375 s z is 720 * 0.375 = 270.
    Tweens::DoLocalRotateBeyond360(&tr, {0, 0, 720}, 1.0f).SetEase(Ease::Linear);
    Step(3);
    EXPECT_NEAR(tr.localEulerAngles().z, 270.0f, 1e-2f);
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyBegan) {
    engine::GameObject* go = engine::GameObject::Create("t");
    engine::Transform& tr = go->transform();
    tr.SetLocalScale({1, 1, 1});
    tr.SetLocalPosition({5, 0, 0});
    Tween punch = Tweens::DoPunchScale(&tr, {0.5f, 0.5f, 0}, 1.0f, 4);
    Tween shake = Tweens::DoShakePosition(&tr, 1.0f, 0.3f, 20);
    bool moved = false, scaled = false;
    float worst = 0;
    // Seven steps stay inside the 1 s duration; the eighth, after the loop, ends both tweens.
    for (int i = 0; i < 7; ++i) {
        Step();
        scaled |= tr.localScale().x != 1.0f;
        moved |= tr.localPosition() != Vector3{5, 0, 0};
        worst = std::max(worst, (tr.localPosition() - Vector3{5, 0, 0}).magnitude());
        // The punch has no z part, so that axis must stay exactly as it was.
        EXPECT_EQ(tr.localScale().z, 1.0f);
    }
    EXPECT_TRUE(scaled);
    EXPECT_TRUE(moved);
    // Each axis may be off by up to 0.3, so the longest possible offset is 0.3 * sqrt(3).
    EXPECT_LE(worst, 0.3f * std::sqrt(3.0f));
    Step();
    EXPECT_FALSE(punch.IsActive() || shake.IsActive());
    // Exact equality, because a small remainder left by each punch or shake would add up over many
    // of them.
    EXPECT_EQ(tr.localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(tr.localPosition(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, VectorColourAndVirtualValuesAndDelayedCalls) {
    engine::Color color = engine::Color::black();
    engine::Vector2 v2{0, 0};
    std::vector<float> seen;
    Tweens::To([&] { return color; }, [&](engine::Color c) { color = c; }, engine::Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, engine::Vector2{4, -4}, 1.0f)
        .SetEase(Ease::OutQuart);
    // Has no getter or target: it runs from 10 to 20 and hands each value to the callback.
    Tweens::Virtual(10, 20, 0.25f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    bool called = false;
    // The last argument puts the call on real time, so it fires after four steps although the time
    // scale is zero.
    Tween call = Tweens::DelayedCall(0.5f, [&] { called = true; }, true);
    engine::Time::SetTimeScale(0);
    Step(4);
    EXPECT_TRUE(called);
    EXPECT_FALSE(call.IsActive());
    EXPECT_TRUE(seen.empty());
    engine::Time::SetTimeScale(1);
    Step(4);
    // Alpha is animated too: black starts opaque at 1 and goes to 0, so it is 0.5 half way.
    EXPECT_EQ(color, (engine::Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_FLOAT_EQ(v2.x, 4 * 0.9375f);
    // Two steps cover its 0.25 s, giving one value at the middle and one at the end, and none
    // after that.
    EXPECT_EQ(seen, (std::vector<float>{15, 20}));
    Step(4);
    EXPECT_EQ(color, (engine::Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(v2, (engine::Vector2{4, -4}));
}

TEST_F(TweenTest, DefaultEaseAndCustomCurves) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The first tween is only half done and writes to the same value, so it must go before the
    // next one starts.
    Tweens::KillAll();

    // Applies to tweens made from now on.
    Tweens::SetDefaultEase(Ease::Linear);
    value = 0;
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(4);
    EXPECT_FLOAT_EQ(value, 0.5f);

    // An authored curve that rises and comes back down.
    float hop = 0;
    // The curve's result is used as it is, even at the end: it returns 1 at the middle, giving 2,
    // and 0 at the end, so the tween finishes at 0 and not at its end value of 2.
    Tween t = Tweens::To([&] { return hop; }, [&](float v) { hop = v; }, 2.0f, 1.0f).SetEase([](float x) {
        return 4 * x * (1 - x);
    });
    Step(4);
    EXPECT_FLOAT_EQ(hop, 2.0f);
    Step(4);
    EXPECT_FLOAT_EQ(hop, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SlotsAreRecycledWithinCapacityAndGrowthWarnsOnce) {
    // Being static, it can be used by the sink without a capture; clearing it drops lines from an
    // earlier run in the same process.
    static std::vector<std::string> warnings;
    warnings.clear();
    struct SinkGuard {
        SinkGuard() {
            engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
                if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
            });
        }
        ~SinkGuard() { engine::Log::SetSink(nullptr); }
    } sink;
    Tweens::SetCapacity(256, 16);
    const int pool = Tweens::TweenPoolSize();
    ASSERT_GE(pool, 256);
    // A steady churn: every finished tween starts another one from its callback.
    std::vector<float> values(200, 0.0f);
    int finished = 0;
    // A static function can name itself inside the callback, which lets each finished tween start
    // its successor. The start value is read again each time, so v climbs by 1 per round.
    struct Chain {
        static void Start(float* v, int* finished) {
            Tweens::ToFloat(v, *v + 1, 0.25f).OnComplete([v, finished] {
                ++*finished;
                Start(v, finished);
            });
        }
    };
    for (float& v : values) Chain::Start(&v, &finished);
    // 40 steps are 5 s, about 20 rounds of 0.25 s for 200 chains; the check asks for more than 10
    // rounds. The pool must keep its size, since each new tween can take a slot that has been
    // freed.
    Step(40);
    EXPECT_GT(finished, 200 * 10);
    EXPECT_EQ(Tweens::TweenPoolSize(), pool);
    EXPECT_EQ(Tweens::ActiveCount(), 200);
    EXPECT_TRUE(warnings.empty());

    // Past capacity, even from inside the update, the pool grows and says so once.
    std::vector<float> more(pool + 10, 0.0f);
    // The first frame ends this tween, and its callback then asks for more tweens than the pool
    // has slots while the update is still running. The next two frames finish them, so both the
    // first and the last must have survived the growth.
    ToValue(1, 0.125f).OnComplete([&] {
        for (float& v : more) Tweens::ToFloat(&v, 1, 0.25f);
    });
    Step(3);
    EXPECT_GT(Tweens::TweenPoolSize(), pool);
    EXPECT_EQ(more.front(), 1.0f);
    EXPECT_EQ(more.back(), 1.0f);
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
