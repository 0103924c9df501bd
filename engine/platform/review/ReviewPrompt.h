#pragma once
// The in-app review prompt, as the stores offer it: a request step that yields a review info
// (or an error code), then a launch step that takes that info, shows the prompt and yields
// success (or an error code) once the player has answered. As on the stores, the answer itself
// is not told: rating and "not now" both end the launch successfully.
//
// Results arrive on the main loop on a later frame. While a prompt waits for its answer it is
// pending; a window dialog (or the console, headless) answers it with Answer().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/FrameSystem.h"

namespace engine {

enum class ReviewErrorCode : int32_t {
    NoError = 0,
    ServiceUnavailable = -1,  // no store on this device
    InvalidRequest = -2,      // the info was already used, unknown, or a prompt is already open
    InternalError = -100,
};
const char* ReviewErrorName(ReviewErrorCode code);

/// What a successful request hands to the launch; good for one launch.
struct ReviewInfo {
    uint64_t id = 0;
};

class ReviewPrompt final : public FrameSystem {
public:
    using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;
    enum class Step { Request, Launch };

    static ReviewPrompt& Get();

    void RequestReviewFlow(RequestDone done);
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

    /// A request step in flight, or a prompt waiting for its answer.
    bool pending() const { return _request.has_value() || _launch.has_value(); }
    /// The prompt is on screen.
    bool prompting() const { return _launch && _launch->shown; }
    /// The player answers the prompt on screen; false when there is none.
    bool Answer(bool rated);
    /// The next request or launch step fails with `code` (console, tests).
    void FailNext(Step step, ReviewErrorCode code);

    int promptsShown() const { return _promptsShown; }
    /// "rated", "not-now" or an error name: how the last launch ended ("" before any).
    const std::string& lastOutcome() const { return _lastOutcome; }

    void OnUpdate() override;
    void OnWorldReset() override;

private:
    struct Request {
        RequestDone done;
        std::optional<ReviewErrorCode> fault;
    };
    struct Launch {
        LaunchDone done;
        ReviewErrorCode error = ReviewErrorCode::NoError;
        bool shown = false;
        std::optional<bool> answer;
    };

    ReviewPrompt();

    std::optional<Request> _request;
    std::optional<Launch> _launch;
    std::optional<ReviewErrorCode> _failRequest, _failLaunch;
    uint64_t _nextInfo = 0, _issuedInfo = 0;  // only the latest info may launch
    int _promptsShown = 0;
    std::string _lastOutcome;
};

}  // namespace engine
