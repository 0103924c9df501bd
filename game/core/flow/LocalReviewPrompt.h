#pragma once
// The review prompt used when no platform prompt is installed: it grants every request, counts
// the requests and launches it saw, and logs them, so a run can show that a review was asked
// for. Set `failRequestWith` / `failLaunchWith` to a non-zero code to answer with that error.
#include "game/core/flow/ReviewPrompt.h"

namespace game {

class LocalReviewPrompt : public ReviewPrompt {
public:
    int32_t failRequestWith = 0;
    int32_t failLaunchWith = 0;

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    /// Requests and launches seen in this process, all prompts together.
    static inline int32_t requests = 0;
    static inline int32_t launches = 0;
};

}  // namespace game
