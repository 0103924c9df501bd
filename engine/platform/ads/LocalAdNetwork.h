#pragma once
// A local ad network standing in for the mediation service: rewarded videos, interstitials and
// banners, with the service's calls and events. Loads take a delay, fill can fail, a shown video
// can fail to display or be closed early; the mode decides which (the console's `ads` command).
//
// Everything runs on the frame loop's unscaled clock (the virtual clock headless), so a video
// plays on while game time is stopped, and every event is raised on the main loop from the
// network's frame update, never inside the call that caused it.
//
// Without a player in front of it (headless, tests) a video closes by itself shortly after its
// reward; a window overlay turns that off (SetAutoClose(false)) and closes it with Close().
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"

namespace engine {

/// What the next requests do.
enum class AdFillMode {
    Fill,        // loads fill, videos play to their reward
    NoFill,      // loads find no ad (and ready ads are withdrawn)
    Fail,        // loads fill, but a shown ad fails to display
    CloseEarly,  // loads fill, but a shown ad is closed before its reward
};
const char* AdFillModeName(AdFillMode mode);
std::optional<AdFillMode> ParseAdFillMode(std::string_view name);

enum class AdFormat { Rewarded, Interstitial };
enum class BannerPlacement { BottomCenter, TopCenter };

class LocalAdNetwork final : public FrameSystem {
public:
    /// Error codes of failed loads.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialised = -1;

    struct Timing {
        float initSeconds = 0.25f;
        float loadSeconds = 1.0f;
        float rewardedSeconds = 5.0f;      // until the reward is earned
        float interstitialSeconds = 3.0f;  // until it has run to its end
        float closeEarlyAfter = 2.0f;      // a close-early ad closes this long after display
        float autoCloseAfter = 0.5f;       // after the reward (or end), when nobody closes it
    };

    static LocalAdNetwork& Get();

    // --- the service
    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    void Initialize();
    bool initialised() const { return _initialised; }
    Event<> OnInitialized;

    // --- rewarded videos
    bool IsRewardedAdReady(std::string_view unitId) const;
    void LoadRewardedAd(std::string_view unitId);
    void ShowRewardedAd(std::string_view unitId);
    Event<> OnRewardedLoaded;
    Event<int> OnRewardedLoadFailed;  // error code
    Event<> OnRewardedDisplayed, OnRewardedClicked, OnRewardedRevenuePaid, OnRewardedHidden;
    Event<const std::string&> OnRewardedDisplayFailed;  // the failure description
    Event<> OnRewardedReceivedReward;

    // --- interstitials
    bool IsInterstitialReady(std::string_view unitId) const;
    void LoadInterstitial(std::string_view unitId);
    void ShowInterstitial(std::string_view unitId);
    Event<> OnInterstitialLoaded;
    Event<int> OnInterstitialLoadFailed;
    Event<> OnInterstitialDisplayed, OnInterstitialClicked, OnInterstitialHidden;
    Event<const std::string&> OnInterstitialDisplayFailed;

    // --- banners
    void CreateBanner(std::string_view unitId, BannerPlacement placement);
    void SetBannerBackgroundColor(std::string_view unitId, Color color);
    void ShowBanner(std::string_view unitId);
    void HideBanner(std::string_view unitId);
    bool bannerVisible() const { return _banner.visible && _banner.loaded; }
    Event<> OnBannerLoaded;
    Event<int> OnBannerLoadFailed;
    Event<> OnBannerClicked, OnBannerRevenuePaid, OnBannerExpanded, OnBannerCollapsed;

    // --- control and the player's side
    void SetMode(AdFillMode mode);
    AdFillMode mode() const { return _mode; }
    Timing& timing() { return _timing; }
    /// Off while a window overlay lets the player close the ad.
    void SetAutoClose(bool autoClose) { _autoClose = autoClose; }
    /// The ad being shown, if any, and how far it has played.
    bool showing() const { return _show.active; }
    std::optional<AdFormat> showingFormat() const;
    float showingSeconds() const { return _show.elapsed; }
    /// Seconds until the reward (or the end) of the ad being shown.
    float showingLength() const;
    bool showingRewardEarned() const { return _show.rewarded; }
    /// The player taps the ad, or closes it (before its reward that is an early close).
    void Click();
    void Close();

    void OnUpdate() override;
    void OnWorldReset() override;

private:
    struct Slot {
        bool loading = false, ready = false;
        float wait = 0;
        AdFillMode fill = AdFillMode::Fill;  // the mode when the load was asked for
    };
    struct Show {
        bool active = false, displayed = false, rewarded = false;
        const char* failure = nullptr;  // why it cannot be displayed
        AdFormat format = AdFormat::Rewarded;
        AdFillMode behaviour = AdFillMode::Fill;
        float elapsed = 0;
        float sinceEnd = 0;
    };
    struct Banner {
        bool created = false, loading = false, loaded = false, visible = false;
        float wait = 0;
        AdFillMode fill = AdFillMode::Fill;
        BannerPlacement placement = BannerPlacement::BottomCenter;
        Color background{1, 1, 1, 1};
    };

    LocalAdNetwork();
    void Load(Slot& slot);
    void Start(AdFormat format);
    void TickSlot(Slot& slot, AdFormat format, float dt);
    void TickShow(float dt);
    void EndShow();

    std::string _sdkKey;
    bool _initialising = false, _initialised = false;
    float _initWait = 0;
    AdFillMode _mode = AdFillMode::Fill;
    Timing _timing;
    bool _autoClose = true;
    Slot _rewarded, _interstitial;
    Show _show;
    Banner _banner;
    bool _closeRequested = false;
    std::optional<AdFormat> _refused;  // a show asked for while another ad was on screen
};

}  // namespace engine
