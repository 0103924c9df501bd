#pragma once
// The live ad back-end: drives the ad mediation service (the local ad network here) for rewarded
// videos, interstitials and banners. Failed loads retry on real time with a doubling delay capped
// at 64 s: the screens that offer videos stop game time, and a retry waiting on it would leave
// their videos unavailable for as long as they are open. A failed banner retries on wall-clock
// time through TimerCore, five attempts at most.
//
// Every rewarded request is also kept as one "ads" row of the analytics database with the place
// that asked and how it ended, so the makers can see fill and completion per caller.
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/services/BaseAdSdk.h"

namespace game {

class MediationAdSdk : public BaseAdSdk {
public:
    /// Build settings: the service key (86 letters, digits and underscores) and the ad unit id
    /// (16 hexadecimal digits) that all three formats use.
    static const std::string_view kSdkKey;
    static const std::string_view kAdUnitId;

    // The current request's callbacks (the close callback is shared by both formats).
    Callback _onRewardShowSuccess, _onRewardShowFail;
    Callback _onInsLoadFail, _onInsShowSuccess, _onInsShowFail;
    CloseCallback _onAdClose;

    bool bannerLoaded = false;
    int bannerLoadRetryCount = 0;
    bool isAdShowSuccess = false;
    std::string InterstitialAdUnitId{kAdUnitId}, RewardedAdUnitId{kAdUnitId}, BannerAdUnitId{kAdUnitId};
    int retryAttempt = 0;
    int RewardretryAttempt = 0;
    bool bannerCanShow = false;

    /// Wall-clock wait before a failed banner loads again.
    float bannerRetrySeconds = 60.0f;

    /// How the last rewarded request ended: "rewarded", "closed-early", "display-failed",
    /// "not-available" ("" before any).
    const std::string& lastOutcome() const { return _lastOutcome; }
    int rewardedRequests() const { return _requests; }

    /// 2, 4, 8, 16, 32, then 64 seconds.
    static float RetryDelay(int attempt);

    void Init() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                           CloseCallback onAdClose, std::string_view caller = {}) override;
    void LoadInterstitial(Callback onLoadFail) override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                          CloseCallback onAdClose) override;
    void LoadBanner(AdBannerPosition pos) override;
    void ShowBanner() override;
    void HideBanner() override;

    void OnDestroy() override;

private:
    void OnSdkInitialized();
    // Rewarded video events.
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed(int errorCode);
    void OnRewardedAdDisplayed();
    void OnRewardedAdClicked();
    void OnRewardedAdRevenuePaid();
    void OnRewardedAdHidden();
    void OnRewardedAdDisplayFailed(const std::string& description);
    void OnRewardedAdReceivedReward();
    // Interstitial events.
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialDisplayed();
    void OnInterstitialClicked();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed(const std::string& description);
    // Banner events.
    void OnBannerLoaded();
    void OnBannerLoadFailed(int errorCode);
    void OnBannerClicked();
    void OnBannerRevenuePaid();
    void OnBannerExpanded();
    void OnBannerCollapsed();

    void LoadRewardedAd();
    void LoadInterstitialAd();
    engine::Routine LoadRewardedAfter(float seconds);
    engine::Routine LoadInterstitialAfter(float seconds);
    void RecordOutcome(const char* outcome);

    bool _subscribed = false;
    bool _rewardedShowing = false;
    std::string _caller;
    std::string _lastOutcome;
    int _requests = 0;
};

}  // namespace game
