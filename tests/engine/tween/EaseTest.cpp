/*
 * Checks the easing curves as pure functions of time, without an engine or a clock. The tests
 * narrow down step by step: exact end points and names for every ease, then values worked out by
 * hand, then the symmetry that ties the In, Out and InOut forms together. The last test covers the
 * optional overshoot, amplitude and period arguments. A new ease has to satisfy the first test
 * without being listed, but must be added to the tables to be covered by the others.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Ease;
using engine::EvaluateEase;

// Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
Ease At(int i) { return static_cast<Ease>(i); }

// The ends are compared exactly, since a tween must land on its end value. A bare exponential such
// as 2^(10(t - 1)) is still about 0.001 at t = 0 and would fail here. Times outside 0 to 1 are
// clamped.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = At(i);
        const char* name = engine::EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << name;
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f) << name;
        EXPECT_EQ(engine::EaseFromName(name), e) << name;
    }
    // Names match without regard to case but must match whole: "OutQuartic" is not taken for
    // OutQuart, and an empty name gives no value.
    EXPECT_EQ(engine::EaseFromName("outquart"), Ease::OutQuart);
    EXPECT_EQ(engine::EaseFromName("OUTBOUNCE"), Ease::OutBounce);
    EXPECT_FALSE(engine::EaseFromName("OutQuartic").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST(EaseTest, KnownValuesAtKeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The Back expectations are built from the engine's own constant, so they follow it if the
    // default changes.
    const float s = engine::kBackOvershoot;
    // The halves are easy to derive: OutQuad at 0.5 is 1 - 0.5^2 = 0.75, and InOutQuad at 0.25 is
    // InQuad at 0.5 halved, 0.125. OutBounce touches 1 at 1 / 2.75 and 2 / 2.75, between its
    // bounces.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 1.0f - 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        {Ease::InBack, 0.5f, (s + 1.0f) * 0.125f - s * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - ((s + 1.0f) * 0.125f - s * 0.25f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        // Amplitude 1, period 0.3: the sine crosses 1 a quarter period in and peaks half a period in.
        {Ease::OutElastic, 0.075f, 1.0f},
        {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},
        {Ease::InElastic, 0.85f, -std::pow(2.0f, -1.5f)},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 2.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-5f) << engine::EaseName(c.ease) << " at " << c.t;
}

// For example InOutQuad at 0.2 is InQuad(0.4) / 2 = 0.08, and by symmetry it is 0.92 at 0.8.
TEST(EaseTest, InOutFamiliesMirrorTheirInAndOutHalves) {
    // In(t) = 1 - Out(1 - t); InOut is In squeezed into the first half and point-symmetric.
    struct Family {
        Ease in, out, inOut;
        bool inOutIsSqueezedIn;  // Back and Elastic use their own InOut parameters
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        // These times stay below 0.5 because the squeezed form evaluates In at 2t, which must not
        // pass 1.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) {
            const char* name = engine::EaseName(f.in);
            EXPECT_NEAR(EvaluateEase(f.in, t), 1.0f - EvaluateEase(f.out, 1.0f - t), 1e-5f) << name << " " << t;
            EXPECT_NEAR(EvaluateEase(f.inOut, 1.0f - t), 1.0f - EvaluateEase(f.inOut, t), 1e-5f) << name << " " << t;
            if (f.inOutIsSqueezedIn) {
                EXPECT_NEAR(EvaluateEase(f.inOut, t), EvaluateEase(f.in, 2.0f * t) / 2.0f, 1e-5f) << name << " " << t;
            }
        }
    }
}

// Samples the inside of the curve to find how far Back leaves the range from 0 to 1; the end
// points are left out because they are fixed.
TEST(EaseTest, OvershootAndAmplitudeParameters) {
    float peak = 0, dip = 0;
    for (int i = 1; i < 100; ++i) {
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, EvaluateEase(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(peak, 1.09f);  // about 10 % past the end with the default overshoot
    EXPECT_LT(peak, 1.11f);
    EXPECT_LT(dip, -0.09f);

    // No overshoot makes Back a plain cubic; a larger one goes further.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.3f, 0.0f), EvaluateEase(Ease::OutCubic, 0.3f), 1e-6f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f, 3.0f), EvaluateEase(Ease::OutBack, 0.6f));

    // A larger elastic amplitude swings further; a longer period swings fewer times.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.12f, 2.0f), EvaluateEase(Ease::OutElastic, 0.12f));
    // Counts how often OutElastic passes its end value by comparing the signs of neighbouring
    // samples. The first sample has no predecessor, so it is skipped. kEaseDefault leaves the
    // amplitude alone while the period changes.
    auto crossings = [](float period) {
        int n = 0;
        float last = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = EvaluateEase(Ease::OutElastic, i / 1000.0f, engine::kEaseDefault, period) - 1.0f;
            if (i > 1 && (v > 0) != (last > 0)) ++n;
            last = v;
        }
        return n;
    };
    // The curve crosses 1 about every half period: each 0.05 for the first, each 0.25 for the
    // second.
    EXPECT_GT(crossings(0.1f), crossings(0.5f));
}

}  // namespace
