#pragma once
// What the gesture recogniser answers for one stroke.
#include <cstdint>
#include <limits>

namespace engine {

struct GestureMatch {
    enum class Outcome : uint8_t {
        Matched,     // `label` names the template's label
        TooShort,    // a tap, a single point, a stroke shorter than the recogniser's minimum
        NoTemplates, // nothing to compare with
        Rejected,    // closest to a template that stands for "none of these" (`label` says which)
        TooFar,      // nothing is close enough
        Ambiguous,   // two different labels fit about equally well
    };
    static constexpr int32_t kNone = -1;

    Outcome outcome = Outcome::NoTemplates;
    int32_t label = kNone;  // the best template's label (also when rejected or ambiguous); kNone when none
    float distance = std::numeric_limits<float>::infinity();  // of the best template, in unit-radius terms
    float runnerUp = std::numeric_limits<float>::infinity();  // best template of any other label
    int32_t templateIndex = -1;  // the best template (GestureRecognizer::TemplatePoints), -1 when none

    bool matched() const { return outcome == Outcome::Matched; }
};

const char* ToString(GestureMatch::Outcome outcome);

}  // namespace engine
