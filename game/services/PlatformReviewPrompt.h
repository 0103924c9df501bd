#pragma once
// The game's review prompt on the platform's: the flow's request and launch steps go to the
// store prompt (engine::ReviewPrompt), its error codes come back as the flow's numbers. It
// counts the steps asked for, which the console's state shows beside the prompt's own state.
#include "game/core/flow/ReviewPrompt.h"

namespace game {

class PlatformReviewPrompt : public ReviewPrompt {
public:
    static inline int requests = 0;
    static inline int launches = 0;

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;
};

}  // namespace game
