/*
 * Decides which review prompt the game gets and implements the local one, whose two steps call
 * back before they return. The request number travels in ReviewInfo to the launch step, so the log
 * can pair the two.
 */
#include "game/core/flow/LocalReviewPrompt.h"

#include <string>

#include "game/core/util/UtilsLog.h"

namespace game {

namespace {
// A function-local static exists from its first use, so a maker can be installed during static
// initialisation.
std::function<std::unique_ptr<ReviewPrompt>()>& Factory() {
    static std::function<std::unique_ptr<ReviewPrompt>()> factory;
    return factory;
}
}  // namespace

std::unique_ptr<ReviewPrompt> ReviewPrompt::Create() {
    if (Factory()) {
        // A maker that returns null falls through to the local prompt.
        if (std::unique_ptr<ReviewPrompt> made = Factory()()) return made;
    }
    return std::make_unique<LocalReviewPrompt>();
}

void ReviewPrompt::SetFactory(std::function<std::unique_ptr<ReviewPrompt>()> factory) {
    Factory() = std::move(factory);
}

void LocalReviewPrompt::RequestReviewFlow(RequestDone done) {
    ++requests;
    UtilsLog::Log("review prompt: request " + std::to_string(requests));
    if (done) done(failRequestWith, ReviewInfo{requests});
}

void LocalReviewPrompt::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ++launches;
    UtilsLog::Log("review prompt: launch for request " + std::to_string(info.requestId));
    if (done) done(failLaunchWith);
}

}  // namespace game
