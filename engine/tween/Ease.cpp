/*
 * Computes easing curves and converts between eases and their names. Evaluation pins both ends
 * first, then picks one closed formula per ease; the bounce and elastic cases share small helpers.
 * Name lookup in both directions goes through one table indexed by the enum's value. Nothing here
 * keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <cctype>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Indexed by the enum's numeric value, so the order must match Ease exactly. A missing string
// would leave a null entry at the end, which the name search cannot read.
constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Each later arc shifts t to its own lowest point, so the constant added is the height at which
// that arc bottoms out. For t = 0.5 the second arc applies: t becomes about -0.04545, and the
// result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last; the first lands exactly at t = 1/2.75.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift of the elastic sine so that the curve meets 0 and 1 at the ends.
float ElasticShift(float& amplitude, float period) {
    // The negated test also catches NaN. Amplitude is a reference because the caller must scale
    // its sine by the raised value; asin below has no result for amplitudes under 1.
    if (!(amplitude >= 1.0f)) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Amplitude 2 with period 0.3 gives asin(0.5) = pi / 6 and a shift of 0.025.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float Pow2(float x) { return std::exp2(x); }

}  // namespace

float EvaluateEase(Ease ease, float t, float a, float p) {
    // The ends are pinned because some formulas miss them: InExpo would give 2^-10, about 0.001,
    // at t = 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Only the Back cases use s; the Elastic ones read the same argument as an amplitude with a
    // different default.
    const float s = std::isnan(a) ? kBackOvershoot : a;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The InOut power eases run the In curve at double speed to 0.5, then its mirror image. At
        // t = 0.75 the base is 0.5, giving 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo: return Pow2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo: return t < 0.5f ? Pow2(20.0f * t - 10.0f) / 2.0f : (2.0f - Pow2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        // The subtracted square wins early on, so the curve dips below 0: with the default s it is
        // about -0.088 at t = 0.5.
        case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        // Both halves give exactly 0.5 at u = 1 whatever s2 is, so changing the overshoot cannot
        // open a gap in the middle.
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return (u * u * ((s2 + 1.0f) * u - s2)) / 2.0f;
            u -= 2.0f;
            return (u * u * ((s2 + 1.0f) * u + s2) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            float amp = std::isnan(a) ? 1.0f : a;
            // A zero or negative period falls back to the default, since the sine's argument
            // divides by it.
            float per = std::isnan(p) || p <= 0.0f ? 0.3f : p;
            float shift = ElasticShift(amp, per);
            float u = t - 1.0f;
            return -(amp * Pow2(10.0f * u) * std::sin((u - shift) * kTwoPi / per));
        }
        case Ease::OutElastic: {
            float amp = std::isnan(a) ? 1.0f : a;
            float per = std::isnan(p) || p <= 0.0f ? 0.3f : p;
            float shift = ElasticShift(amp, per);
            return amp * Pow2(-10.0f * t) * std::sin((t - shift) * kTwoPi / per) + 1.0f;
        }
        case Ease::InOutElastic: {
            float amp = std::isnan(a) ? 1.0f : a;
            float per = std::isnan(p) || p <= 0.0f ? 0.45f : p;
            float shift = ElasticShift(amp, per);
            // Maps t to -1 .. 1 so that the swing is strongest in the middle, where both branches
            // meet at 0.5.
            float u = 2.0f * t - 1.0f;
            if (u < 0.0f) return -0.5f * amp * Pow2(10.0f * u) * std::sin((u - shift) * kTwoPi / per);
            return 0.5f * amp * Pow2(-10.0f * u) * std::sin((u - shift) * kTwoPi / per) + 1.0f;
        }
        // Mirrors OutBounce in time and value, so the small bounces come first.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        std::string_view candidate = kNames[i];
        if (candidate.size() != name.size()) continue;
        bool same = true;
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values other than EOF.
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(candidate[c]));
        if (same) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    // The range check covers values cast from arbitrary integers.
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace engine
