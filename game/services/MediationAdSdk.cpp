/*
 * Drives the ad network for rewarded videos, interstitials and banners, and turns its events into
 * the callbacks a caller passed in. Init subscribes the handlers and requests the first rewarded
 * video and interstitial. A show call stores the callbacks and asks the network to play; the
 * handlers later run them, clear the busy flag and load the next ad. isOnShowAds is shared by both
 * full-screen formats, so one holds off the other. OnDestroy removes every subscription.
 */
#include "game/services/MediationAdSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/ads/LocalAdNetwork.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/TimerCore.h"
#include "game/core/util/UtilsLog.h"
#include "game/services/SDKManager.h"

namespace game {

const std::string_view MediationAdSdk::kSdkKey = SPIREWARDEN_AD_SDK_KEY;
const std::string_view MediationAdSdk::kAdUnitId = SPIREWARDEN_AD_UNIT_ID;

namespace {
engine::LocalAdNetwork& Network() { return engine::LocalAdNetwork::Get(); }

void Once(BaseAdSdk::Callback& callback) {
    // Forgotten before it runs, so a callback that starts another request cannot be called twice.
    BaseAdSdk::Callback run = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
    if (run) run();
}
}  // namespace

// Seconds before the next load, doubling with each failure in a row: attempt 1 gives 2, attempt 3
// gives 8, and from attempt 6 on it stays at 64.
float MediationAdSdk::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void MediationAdSdk::Init() {
    // A second call does nothing, so no handler is added twice.
    if (_subscribed) return;
    _subscribed = true;
    engine::LocalAdNetwork& n = Network();
    // Added before Initialize so that a report made during that call is not missed. The load
    // handlers below likewise come before their first load.
    n.OnInitialized.Add(this, &MediationAdSdk::OnSdkInitialized);
    n.SetSdkKey(std::string(kSdkKey));
    n.Initialize();

    n.OnInterstitialLoaded.Add(this, &MediationAdSdk::OnInterstitialLoaded);
    n.OnInterstitialLoadFailed.Add(this, &MediationAdSdk::OnInterstitialLoadFailed);
    n.OnInterstitialDisplayed.Add(this, &MediationAdSdk::OnInterstitialDisplayed);
    n.OnInterstitialClicked.Add(this, &MediationAdSdk::OnInterstitialClicked);
    n.OnInterstitialHidden.Add(this, &MediationAdSdk::OnInterstitialHidden);
    n.OnInterstitialDisplayFailed.Add(this, &MediationAdSdk::OnInterstitialDisplayFailed);
    LoadInterstitialAd();

    n.OnRewardedLoaded.Add(this, &MediationAdSdk::OnRewardedAdLoaded);
    n.OnRewardedLoadFailed.Add(this, &MediationAdSdk::OnRewardedAdLoadFailed);
    n.OnRewardedDisplayed.Add(this, &MediationAdSdk::OnRewardedAdDisplayed);
    n.OnRewardedClicked.Add(this, &MediationAdSdk::OnRewardedAdClicked);
    n.OnRewardedRevenuePaid.Add(this, &MediationAdSdk::OnRewardedAdRevenuePaid);
    n.OnRewardedHidden.Add(this, &MediationAdSdk::OnRewardedAdHidden);
    n.OnRewardedDisplayFailed.Add(this, &MediationAdSdk::OnRewardedAdDisplayFailed);
    n.OnRewardedReceivedReward.Add(this, &MediationAdSdk::OnRewardedAdReceivedReward);
    LoadRewardedAd();

    n.OnBannerLoaded.Add(this, &MediationAdSdk::OnBannerLoaded);
    n.OnBannerLoadFailed.Add(this, &MediationAdSdk::OnBannerLoadFailed);
    n.OnBannerClicked.Add(this, &MediationAdSdk::OnBannerClicked);
    n.OnBannerRevenuePaid.Add(this, &MediationAdSdk::OnBannerRevenuePaid);
    n.OnBannerExpanded.Add(this, &MediationAdSdk::OnBannerExpanded);
    n.OnBannerCollapsed.Add(this, &MediationAdSdk::OnBannerCollapsed);
}

// The network keeps handlers bound to this object, so each event subscribed in Init must be
// removed here; add to both together. The events are grouped by the arguments they carry (none, an
// int, a text), because one braced list can hold only one pointer type.
void MediationAdSdk::OnDestroy() {
    engine::LocalAdNetwork& n = Network();
    for (auto* e : {&n.OnInitialized, &n.OnInterstitialLoaded, &n.OnInterstitialDisplayed, &n.OnInterstitialClicked,
                    &n.OnInterstitialHidden, &n.OnRewardedLoaded, &n.OnRewardedDisplayed, &n.OnRewardedClicked,
                    &n.OnRewardedRevenuePaid, &n.OnRewardedHidden, &n.OnRewardedReceivedReward, &n.OnBannerLoaded,
                    &n.OnBannerClicked, &n.OnBannerRevenuePaid, &n.OnBannerExpanded, &n.OnBannerCollapsed})
        e->RemoveAll(this);
    for (auto* e : {&n.OnInterstitialLoadFailed, &n.OnRewardedLoadFailed, &n.OnBannerLoadFailed}) e->RemoveAll(this);
    n.OnInterstitialDisplayFailed.RemoveAll(this);
    n.OnRewardedDisplayFailed.RemoveAll(this);
}

// Set by the network's report, so isInit may still be false when Init returns.
void MediationAdSdk::OnSdkInitialized() { isInit = true; }

// ------------------------------------------------------------------ rewarded videos

void MediationAdSdk::LoadRewardedAd() { Network().LoadRewardedAd(RewardedAdUnitId); }

engine::Routine MediationAdSdk::LoadRewardedAfter(float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    LoadRewardedAd();
}

bool MediationAdSdk::IsRewardedVideoAvailable() { return Network().IsRewardedAdReady(RewardedAdUnitId); }

// Ends in one of three ways: refused because an ad is on screen, handed to the network, or refused
// because none is ready. Both refusals run onNotAvailable before returning; the other callbacks
// wait for the network's events. Every path counts as a request.
void MediationAdSdk::ShowRewardedVideo(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                                       CloseCallback onAdClose, std::string_view caller) {
    if (isOnShowAds) {
        // A video is already on screen: its callbacks stay with it, and this request gets none of
        // its reward. Replacing them would hand the running video's reward to the newcomer.
        ++_requests;
        // RecordOutcome reads _caller, which still belongs to the running video. It is swapped for
        // this one record and put back. With "revive" playing and "double" asking, "double" is
        // recorded as not-available and the later result still goes to "revive".
        const std::string first = _caller;
        _caller.assign(caller);
        RecordOutcome("not-available");
        _caller = first;
        if (onNotAvailable) onNotAvailable();
        return;
    }
    _onRewardShowSuccess = std::move(onShowSuccess);
    _onRewardShowFail = std::move(onShowFail);
    _onAdClose = std::move(onAdClose);
    // An earlier ad may have left this true; without the reset, closing the new video early would
    // count as earned.
    isAdShowSuccess = false;
    ++_requests;
    _caller.assign(caller.empty() ? std::string_view("unknown") : caller);
    if (IsRewardedVideoAvailable()) {
        engine::Time::SetTimeScale(0);
        // Marks an outcome as still owed. The hidden or display-failed handler records it and
        // clears the flag, so a video is not recorded twice.
        _rewardedShowing = true;
        Network().ShowRewardedAd(RewardedAdUnitId);
        isOnShowAds = true;
        SDKManager::Instance()->LogEventRewardVideo_ShowChance();
        return;
    }
    RecordOutcome("not-available");
    // A video withdrawn by the service (expired, say) reports nothing, and without a load under
    // way none would ever come again; the network ignores this while one is loading or held.
    LoadRewardedAd();
    if (onNotAvailable) onNotAvailable();
}

void MediationAdSdk::OnRewardedAdLoaded() { RewardretryAttempt = 0; }

// The count goes up before the delay is worked out, so the first retry waits 2 seconds. A
// successful load sets it back to 0.
void MediationAdSdk::OnRewardedAdLoadFailed(int) {
    ++RewardretryAttempt;
    StartRoutine(LoadRewardedAfter(RetryDelay(RewardretryAttempt)));
}

void MediationAdSdk::OnRewardedAdDisplayed() {}

void MediationAdSdk::OnRewardedAdClicked() { SDKManager::Instance()->LogEventRewardVideo_Click(); }

void MediationAdSdk::OnRewardedAdRevenuePaid() {}

// Pays the reward while the video is still open. Once empties the callback, so a repeated event
// pays nothing more. The interstitial time moves as well, so a rewarded video also restarts any
// gap measured from it.
void MediationAdSdk::OnRewardedAdReceivedReward() {
    UtilsLog::Log("onRewardedVideoAdRewarded--->");
    lastRewardAdTime = engine::Time::time();
    lastInsAdTime = engine::Time::time();
    Once(_onRewardShowSuccess);
    // Read by OnRewardedAdHidden to choose the outcome and the value given to the close callback.
    isAdShowSuccess = true;
    SDKManager::Instance()->LogEventRewardVideo_ShowSuccess();
}

// Closes the request: after a reward it records "rewarded" and calls close(true), without one
// "closed-early" and close(false).
void MediationAdSdk::OnRewardedAdHidden() {
    CloseCallback close = std::move(_onAdClose);
    _onAdClose = nullptr;
    const bool earned = isAdShowSuccess;
    if (_rewardedShowing) RecordOutcome(earned ? "rewarded" : "closed-early");
    _rewardedShowing = false;
    _onRewardShowSuccess = nullptr;  // a reward arriving after the close pays nobody
    if (close) close(earned);
    isAdShowSuccess = false;
    // Cleared only after the close callback returns. A video requested inside that callback is
    // therefore refused, and the resets here cannot wipe a new request's state.
    isOnShowAds = false;
    LoadRewardedAd();
}

// Ends a request whose video could not be shown: the failure callback runs, and the success and
// close callbacks are dropped unused. The next load starts at once, without the retry delay.
void MediationAdSdk::OnRewardedAdDisplayFailed(const std::string& description) {
    SDKManager::Instance()->LogEventRewardVideo_ShowFail(description);
    if (_rewardedShowing) RecordOutcome("display-failed");
    _rewardedShowing = false;
    // The video never ran, so there is nothing to close: the close callback goes with it.
    _onAdClose = nullptr;
    _onRewardShowSuccess = nullptr;
    Once(_onRewardShowFail);
    isOnShowAds = false;
    LoadRewardedAd();
}

// Expects _caller to name the request being recorded, so it must be set beforehand.
void MediationAdSdk::RecordOutcome(const char* outcome) {
    _lastOutcome = outcome;
    AnalyticsInfo info;
    info.emplace_back("Caller", _caller);
    info.emplace_back("Outcome", outcome);
    engine::AnalyticsStore::Get().Record("ads", "RewardedVideo", &info);
}

// ------------------------------------------------------------------ interstitials

void MediationAdSdk::LoadInterstitialAd() { Network().LoadInterstitial(InterstitialAdUnitId); }

engine::Routine MediationAdSdk::LoadInterstitialAfter(float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    LoadInterstitialAd();
}

// The callback hears of the first failed load only, because Once empties it; the automatic retries
// after that are silent. A later call replaces a callback still waiting.
void MediationAdSdk::LoadInterstitial(Callback onLoadFail) {
    _onInsLoadFail = std::move(onLoadFail);
    LoadInterstitialAd();
}

bool MediationAdSdk::IsInterstitialReady() { return Network().IsInterstitialReady(InterstitialAdUnitId); }

void MediationAdSdk::ShowInterstitial(Callback onNotAvailable, Callback onShowSuccess, Callback onShowFail,
                                      CloseCallback onAdClose) {
    _onInsShowSuccess = std::move(onShowSuccess);
    _onInsShowFail = std::move(onShowFail);
    _onAdClose = std::move(onAdClose);
    isAdShowSuccess = false;
    // A loaded interstitial is still refused while another full-screen ad is up.
    if (!IsInterstitialReady() || isOnShowAds) {
        PlatformLog::Log("Interstitial ad not ready");
        if (onNotAvailable) onNotAvailable();
        return;
    }
    Network().ShowInterstitial(InterstitialAdUnitId);
    isOnShowAds = true;
}

void MediationAdSdk::OnInterstitialLoaded() { retryAttempt = 0; }

void MediationAdSdk::OnInterstitialLoadFailed(int) {
    Once(_onInsLoadFail);
    ++retryAttempt;
    // Interstitials keep their own failure count, so rewarded load failures do not lengthen this
    // wait.
    StartRoutine(LoadInterstitialAfter(RetryDelay(retryAttempt)));
}

void MediationAdSdk::OnInterstitialDisplayed() {}
void MediationAdSdk::OnInterstitialClicked() {}

// An interstitial has no reward event, so success is reported when it closes. The busy flag is
// cleared first, which lets the success callback ask for a rewarded video.
void MediationAdSdk::OnInterstitialHidden() {
    lastInsAdTime = engine::Time::time();
    isAdShowSuccess = true;
    isOnShowAds = false;
    Once(_onInsShowSuccess);
    LoadInterstitialAd();
}

void MediationAdSdk::OnInterstitialDisplayFailed(const std::string&) {
    Once(_onInsShowFail);
    // A failed display also moves the time, so a gap measured from it starts again.
    lastInsAdTime = engine::Time::time();
    isOnShowAds = false;
    LoadInterstitialAd();
}

// ------------------------------------------------------------------ banners

void MediationAdSdk::LoadBanner(AdBannerPosition pos) {
    // Counts every load, retries included, and a success does not reset it. OnBannerLoadFailed
    // stops once it passes 4: counting from 0, that is the first load and four retries, the fifth
    // failure being final.
    ++bannerLoadRetryCount;
    engine::LocalAdNetwork& n = Network();
    n.CreateBanner(BannerAdUnitId, pos == AdBannerPosition::TOP ? engine::BannerPlacement::TopCenter
                                                                 : engine::BannerPlacement::BottomCenter);
    n.SetBannerBackgroundColor(BannerAdUnitId, engine::Color{1, 1, 1, 1});
}

void MediationAdSdk::OnBannerLoaded() {
    PlatformLog::Log("banner ad load success");
    bannerLoaded = true;
    // Carries out the last wish: a ShowBanner made before the load finished takes effect now.
    if (bannerCanShow)
        ShowBanner();
    else
        HideBanner();
}

void MediationAdSdk::OnBannerLoadFailed(int) {
    bannerLoaded = false;
    if (bannerLoadRetryCount > 4) return;
    // The timer runs off the main loop; the load itself goes back onto it.
    engine::ObjectRef<MediationAdSdk> self(this);
    // The reference is captured by value and resolved only in the posted call, on the main loop.
    // If this object is gone by then, Get gives null and no load is made.
    TimerCore::StartTimmer(bannerRetrySeconds, [self](std::any) {
        engine::World::Get().Post([self] {
            if (MediationAdSdk* sdk = self.Get()) sdk->LoadBanner(AdBannerPosition::BOTTOM);
        });
    });
}

void MediationAdSdk::ShowBanner() {
    // Noted before the loaded check, so that a call made too early is remembered for
    // OnBannerLoaded.
    bannerCanShow = true;
    if (!bannerLoaded) return;
    Network().ShowBanner(BannerAdUnitId);
    bannerShowed = true;
}

void MediationAdSdk::HideBanner() {
    // Also withdraws an earlier ShowBanner, so a banner that finishes loading later stays hidden.
    bannerCanShow = false;
    Network().HideBanner(BannerAdUnitId);
}

void MediationAdSdk::OnBannerClicked() {}
void MediationAdSdk::OnBannerRevenuePaid() {}
void MediationAdSdk::OnBannerExpanded() {}
void MediationAdSdk::OnBannerCollapsed() {}

}  // namespace game
