/*
 * Runs the two-step review flow as a small state machine moved on by OnUpdate. RequestReviewFlow
 * parks a request, which an update answers with a numbered info; LaunchReviewFlow takes that info,
 * and updates then show the prompt, wait for Answer and report the end. One request and one launch
 * are held at a time, and a second of either is refused through World::Post without disturbing the
 * first.
 */
#include "engine/platform/review/ReviewPrompt.h"

#include "engine/core/World.h"

namespace engine {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "no-error";
        case ReviewErrorCode::ServiceUnavailable: return "service-unavailable";
        case ReviewErrorCode::InvalidRequest: return "invalid-request";
        case ReviewErrorCode::InternalError: return "internal-error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "internal-error";
}

ReviewPrompt& ReviewPrompt::Get() {
    static ReviewPrompt prompt;
    return prompt;
}

ReviewPrompt::ReviewPrompt() { World::Get().AddSystem(this); }

void ReviewPrompt::RequestReviewFlow(RequestDone done) {
    if (_request) {
        // One request at a time: the newcomer is refused on the next frame, the first goes on.
        World::Get().Post([done = std::move(done)] {
            if (done) done(ReviewErrorCode::InvalidRequest, std::nullopt);
        });
        return;
    }
    // The fault is captured now, so a later FailNext does not touch the request in flight.
    _request = Request{std::move(done), _failRequest};
    _failRequest.reset();
}

void ReviewPrompt::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    // Zero marks "nothing issued" in _issuedInfo, so a default ReviewInfo must be refused
    // explicitly or it would match.
    if (info.id == 0 || info.id != _issuedInfo || _launch) error = ReviewErrorCode::InvalidRequest;
    if (_failLaunch && error == ReviewErrorCode::NoError) {
        error = *_failLaunch;
        _failLaunch.reset();
    }
    if (_launch) {
        World::Get().Post([done = std::move(done), error] {
            if (done) done(error);
        });
        return;
    }
    _issuedInfo = 0;  // an info is good for one launch
    _launch = Launch{std::move(done), error, false, std::nullopt};
}

bool ReviewPrompt::Answer(bool rated) {
    if (!prompting() || _launch->answer) return false;
    _launch->answer = rated;
    return true;
}

void ReviewPrompt::FailNext(Step step, ReviewErrorCode code) {
    (step == Step::Request ? _failRequest : _failLaunch) = code;
}

void ReviewPrompt::OnUpdate() {
    if (_request) {
        // Moved out and cleared before the callback, which may therefore start a new request or
        // launch its info at once.
        Request r = std::move(*_request);
        _request.reset();
        if (r.fault) {
            if (r.done) r.done(*r.fault, std::nullopt);
        } else {
            _issuedInfo = ++_nextInfo;
            if (r.done) r.done(ReviewErrorCode::NoError, ReviewInfo{_issuedInfo});
        }
    }
    if (!_launch) return;
    if (_launch->error != ReviewErrorCode::NoError) {
        Launch l = std::move(*_launch);
        _launch.reset();
        _lastOutcome = ReviewErrorName(l.error);
        if (l.done) l.done(l.error);
        return;
    }
    // Answer() works only once shown is set, so the launch ends in a later update than this one.
    if (!_launch->shown) {
        _launch->shown = true;
        ++_promptsShown;
        return;
    }
    if (_launch->answer) {
        Launch l = std::move(*_launch);
        _launch.reset();
        _lastOutcome = *l.answer ? "rated" : "not-now";
        if (l.done) l.done(ReviewErrorCode::NoError);
    }
}

// Waiting callbacks are dropped without being called.
void ReviewPrompt::OnWorldReset() {
    _request.reset();
    _launch.reset();
    _failRequest.reset();
    _failLaunch.reset();
    _nextInfo = _issuedInfo = 0;
    _promptsShown = 0;
    _lastOutcome.clear();
}

}  // namespace engine
