#pragma once
// How the menus ask for a rewarded video without knowing the ad back-end. The back-end
// registers itself with SetProvider when it starts; until then (and in tools and tests that
// start none) every request reports "not available" at once, so a screen that waits on a video
// always hears back and never grants a reward that was not earned.
//
// The callbacks follow the ad back-end's contract: onNotAvailable runs instead of everything
// else when no video is ready; onShowSuccess runs exactly once when the reward is earned;
// onAdClose runs when the video closes, with true when the reward was earned; onShowFail runs
// when a ready video fails to display (and then onAdClose does not run). Any may be empty.
#include <functional>
#include <string_view>

namespace game {

class RewardedVideo {
public:
    using Action = std::function<void()>;
    using CloseAction = std::function<void(bool)>;
    /// What the back-end does with a request; the same shape as BaseAdSdk::ShowRewardedVideo.
    using Provider = std::function<void(Action onNotAvailable, Action onShowSuccess, Action onShowFail,
                                        CloseAction onAdClose)>;

    /// Shows a rewarded video through the registered back-end. `caller` names the screen asking
    /// ("Revive", "Double", ...) so the ad report can tell the screens apart.
    static void Show(Action onNotAvailable, Action onShowSuccess, Action onShowFail, CloseAction onAdClose,
                     std::string_view caller = {});
    /// The caller name of the request being handed to the provider; empty outside a Show.
    static std::string_view Caller();
    /// Registers the back-end (an empty provider goes back to "not available").
    static void SetProvider(Provider provider);
    static bool HasProvider();

private:
    static Provider& Current();
    static std::string_view& CurrentCaller();
};

}  // namespace game
