#pragma once
// The in-app review prompt the game asks for a store review after a victory. A platform
// service: a request step yields a review info or an error code, a launch step takes that info
// and yields success or an error code. The flow only talks to this face; the services layer
// puts the real prompt behind it, and LocalReviewPrompt stands in until then.
#include <cstdint>
#include <functional>
#include <memory>

namespace game {

/// What a granted request hands to the launch step.
struct ReviewInfo {
    int64_t requestId = 0;
};

class ReviewPrompt {
public:
    /// Error code 0 means success.
    using RequestDone = std::function<void(int32_t error, ReviewInfo info)>;
    using LaunchDone = std::function<void(int32_t error)>;

    virtual ~ReviewPrompt() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;

    /// Makes the prompt the game uses when none was set: the installed maker's, or a
    /// LocalReviewPrompt.
    static std::unique_ptr<ReviewPrompt> Create();
    /// Installs the maker Create uses (the services layer sets its own; empty restores the
    /// local one).
    static void SetFactory(std::function<std::unique_ptr<ReviewPrompt>()> factory);
};

}  // namespace game
