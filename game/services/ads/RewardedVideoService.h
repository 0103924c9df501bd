#pragma once
// What the screens need of the ad back-end: show a rewarded video and hear how it went. The ad
// back-end implements it and installs itself (RewardedVideos::Install); the screens only ever
// call RewardedVideos::Show.
#include <functional>

namespace game {

struct RewardedVideoCallbacks {
    /// No video can be shown now (nothing loaded, no ad back-end).
    std::function<void()> onNotAvailable;
    /// The video was watched to the end: the reward is earned.
    std::function<void()> onShowSuccess;
    /// The video could not be played.
    std::function<void()> onShowFail;
    /// The video closed; true when the reward was earned.
    std::function<void(bool rewarded)> onAdClose;
};

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    /// Reports through `callbacks` on the main loop, never inside the call.
    virtual void ShowRewardedVideo(RewardedVideoCallbacks callbacks) = 0;
};

}  // namespace game
