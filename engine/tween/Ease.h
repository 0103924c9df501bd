#pragma once
// Easing curves by name. Each maps the normalised time t in [0, 1] to a progress value that is
// 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Overshoot of the Back eases when none is given (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;
/// Passed as a parameter: use the ease's own default (overshoot 1.70158 for Back; amplitude 1
/// and period 0.3, or 0.45 for InOutElastic, for Elastic).
inline constexpr float kEaseDefault = NAN;

/// Progress at time t. `overshootOrAmplitude` drives Back (overshoot) and Elastic (amplitude,
/// values below 1 count as 1); `period` drives Elastic only. Other eases ignore both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault);

/// "OutQuart" -> Ease::OutQuart; letter case is ignored. Empty when the name is unknown.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine
