#include "game/services/PlatformReviewPrompt.h"

#include <utility>

#include "engine/platform/review/ReviewPrompt.h"
#include "game/services/ReviewDialog.h"

namespace game {

void PlatformReviewPrompt::RequestReviewFlow(RequestDone done) {
    ++requests;
    engine::ReviewPrompt::Get().RequestReviewFlow(
        [done = std::move(done)](engine::ReviewErrorCode code, std::optional<engine::ReviewInfo> info) {
            if (!done) return;
            const int32_t error = static_cast<int32_t>(code);
            // A success without an info cannot be launched: the prompt's own fault.
            if (error == 0 && !info) return done(static_cast<int32_t>(engine::ReviewErrorCode::InternalError), {});
            done(error, ReviewInfo{info ? static_cast<int64_t>(info->id) : 0});
        });
}

void PlatformReviewPrompt::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches;
    // The store draws its own prompt; here the game's dialog stands in for it.
    ReviewDialog::Expect();
    engine::ReviewPrompt::Get().LaunchReviewFlow(
        engine::ReviewInfo{static_cast<uint64_t>(info.requestId)}, [done = std::move(done)](engine::ReviewErrorCode code) {
            if (done) done(static_cast<int32_t>(code));
        });
}

}  // namespace game
