#pragma once
// What the game asks of an ad back-end. The screens only show rewarded videos; interstitials
// and banners are there for back-ends that have them.
//
// The rules a caller relies on: onShowSuccess runs exactly once, when the reward is earned;
// onAdClose runs when the video closes, with true when the reward was earned; onNotAvailable runs
// instead of everything else when no video is ready; onShowFail runs when a ready video fails to
// display, and then onAdClose does not. Every callback may be empty.
#include <functional>
#include <string>
#include <string_view>

#include "game/core/util/BaseBehaviour.h"
#include "game/services/AdBannerPosition.h"

namespace game {

class BaseAdSdk : public BaseBehaviour {
public:
    using Callback = std::function<void()>;
    using CloseCallback = std::function<void(bool)>;

    bool isInit = false;
    bool isOnShowAds = false;
    bool bannerShowed = false;
    std::string adsId;
    float lastRewardAdTime = 0;
    float lastInsAdTime = 0;

    virtual void Init() {}
    virtual bool IsRewardedVideoAvailable() { return true; }
    /// `caller` names the place asking (revive, double reward, ...) for the ad records.
    virtual void ShowRewardedVideo(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                                   CloseCallback onAdClose, std::string_view caller = {});
    virtual void LoadInterstitial(Callback onLoadFail);
    virtual bool IsInterstitialReady() { return false; }
    virtual void ShowInterstitial(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                                  CloseCallback onAdClose);
    virtual void LoadBanner(AdBannerPosition pos);
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
};

}  // namespace game
