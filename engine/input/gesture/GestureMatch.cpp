/*
 * Maps each match outcome to a fixed lowercase phrase with static lifetime, so callers need not
 * free it.
 */
#include "engine/input/gesture/GestureMatch.h"

namespace engine {

const char* ToString(GestureMatch::Outcome outcome) {
    switch (outcome) {
        case GestureMatch::Outcome::Matched: return "matched";
        case GestureMatch::Outcome::TooShort: return "too short";
        case GestureMatch::Outcome::NoTemplates: return "no templates";
        case GestureMatch::Outcome::Rejected: return "rejected";
        case GestureMatch::Outcome::TooFar: return "too far";
        case GestureMatch::Outcome::Ambiguous: return "ambiguous";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace engine
