/*
 * Imitates an ad service with timers and one ad slot per full-screen format. Requests mostly just
 * set state: Load starts a slot's countdown, Start uses up the slot and fills _show, and OnUpdate
 * moves them on by unscaled frame time and raises the matching events. A show passes through
 * displayed, rewarded and hidden, at most one of these steps per update. State is changed before
 * an event is raised, so a handler may call straight back in. OnWorldReset returns this state to
 * its defaults and drops the listeners.
 */
#include "engine/platform/ads/LocalAdNetwork.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// These names are also the words ParseAdFillMode accepts, so changing one changes what parses.
const char* AdFillModeName(AdFillMode mode) {
    switch (mode) {
        case AdFillMode::Fill: return "fill";
        case AdFillMode::NoFill: return "nofill";
        case AdFillMode::Fail: return "fail";
        case AdFillMode::CloseEarly: return "close-early";
    }
    // Reached only with a value outside the enum; the switch has no default, so a compiler can
    // warn about a mode that lacks a name.
    return "fill";
}

// Compares with AdFillModeName so the two directions cannot drift apart. The match is exact:
// "nofill" parses, "NoFill" gives nullopt. A new mode has to be added to this list too.
std::optional<AdFillMode> ParseAdFillMode(std::string_view name) {
    for (AdFillMode m : {AdFillMode::Fill, AdFillMode::NoFill, AdFillMode::Fail, AdFillMode::CloseEarly})
        if (name == AdFillModeName(m)) return m;
    return std::nullopt;
}

LocalAdNetwork& LocalAdNetwork::Get() {
    static LocalAdNetwork network;
    return network;
}

LocalAdNetwork::LocalAdNetwork() { World::Get().AddSystem(this); }

// A repeated call, during or after initialisation, changes nothing, so OnInitialized comes once
// until the world is reset.
void LocalAdNetwork::Initialize() {
    if (_initialised || _initialising) return;
    _initialising = true;
    _initWait = _timing.initSeconds;
}

// ------------------------------------------------------------------ loading

void LocalAdNetwork::Load(Slot& slot) {
    if (slot.ready || slot.loading) return;  // one ad per format is held at a time
    slot.loading = true;
    // Delay and mode are both taken at the request. Switching back to Fill later does not rescue a
    // load asked for under NoFill.
    slot.wait = _timing.loadSeconds;
    slot.fill = _mode;
}

bool LocalAdNetwork::IsRewardedAdReady(std::string_view) const { return _rewarded.ready; }
void LocalAdNetwork::LoadRewardedAd(std::string_view) { Load(_rewarded); }
bool LocalAdNetwork::IsInterstitialReady(std::string_view) const { return _interstitial.ready; }
void LocalAdNetwork::LoadInterstitial(std::string_view) { Load(_interstitial); }

// Counts one load down. With a wait of 1.0 and updates of 0.25 it finishes on the fourth, when the
// wait reaches 0.
void LocalAdNetwork::TickSlot(Slot& slot, AdFormat format, float dt) {
    if (!slot.loading) return;
    slot.wait -= dt;
    if (slot.wait > 0) return;
    // Cleared before the events, so a handler of the failure can ask for the next load at once
    // instead of being turned away by Load.
    slot.loading = false;
    const bool rewarded = format == AdFormat::Rewarded;
    if (slot.fill == AdFillMode::NoFill) {
        (rewarded ? OnRewardedLoadFailed : OnInterstitialLoadFailed).Raise(kNoFill);
        return;
    }
    slot.ready = true;
    (rewarded ? OnRewardedLoaded : OnInterstitialLoaded).Raise();
}

// ------------------------------------------------------------------ showing

void LocalAdNetwork::ShowRewardedAd(std::string_view) { Start(AdFormat::Rewarded); }
void LocalAdNetwork::ShowInterstitial(std::string_view) { Start(AdFormat::Interstitial); }

// Only records the show and, if it cannot be displayed, the reason; TickShow reports either
// outcome.
void LocalAdNetwork::Start(AdFormat format) {
    Slot& slot = format == AdFormat::Rewarded ? _rewarded : _interstitial;
    if (_show.active) {
        // The service refuses a second full-screen ad over the first; the failure arrives later.
        _refused = format;
        return;
    }
    _show = Show{};
    _show.active = true;
    _show.format = format;
    // Fixed for the whole show, so a mode change while the ad plays does not affect it.
    _show.behaviour = _mode;
    if (!slot.ready)
        _show.failure = "no ad was ready to display";
    else if (_mode == AdFillMode::Fail)
        _show.failure = "the local network could not display the ad";
    // The ad is used up even when its display will fail, so another load is needed before the next
    // show. A show refused above returns earlier and keeps its slot ready.
    slot.ready = false;
    _closeRequested = false;
}

std::optional<AdFormat> LocalAdNetwork::showingFormat() const {
    if (!_show.active) return std::nullopt;
    return _show.format;
}

// Meaningful only while an ad is showing; otherwise the default format gives the rewarded length.
float LocalAdNetwork::showingLength() const {
    return _show.format == AdFormat::Rewarded ? _timing.rewardedSeconds : _timing.interstitialSeconds;
}

// Ignored until the ad is displayed; from then on the event is raised within this call.
void LocalAdNetwork::Click() {
    if (!_show.active || !_show.displayed) return;
    (_show.format == AdFormat::Rewarded ? OnRewardedClicked : OnInterstitialClicked).Raise();
}

// Only leaves a request for TickShow, which ends the show on its next run. A close before display
// is ignored.
void LocalAdNetwork::Close() {
    if (_show.active && _show.displayed) _closeRequested = true;
}

// The format is copied and the show cleared before the event, so a handler can start the next ad
// without it being refused or wiped afterwards.
void LocalAdNetwork::EndShow() {
    const AdFormat format = _show.format;
    _show = Show{};
    _closeRequested = false;
    (format == AdFormat::Rewarded ? OnRewardedHidden : OnInterstitialHidden).Raise();
}

void LocalAdNetwork::TickShow(float dt) {
    if (_refused) {
        const AdFormat format = *_refused;
        _refused.reset();
        static const std::string why = "another ad is on screen";
        (format == AdFormat::Rewarded ? OnRewardedDisplayFailed : OnInterstitialDisplayFailed).Raise(why);
    }
    if (!_show.active) return;
    const bool rewarded = _show.format == AdFormat::Rewarded;
    if (_show.failure) {
        const AdFormat format = _show.format;
        const std::string why = _show.failure;
        // Cleared before the event for the same reason as in EndShow, which is why format and
        // reason are copied first.
        _show = Show{};
        (format == AdFormat::Rewarded ? OnRewardedDisplayFailed : OnInterstitialDisplayFailed).Raise(why);
        return;
    }
    if (!_show.displayed) {
        // Displayed on the first frame after the call, then it plays from the next one.
        _show.displayed = true;
        (rewarded ? OnRewardedDisplayed : OnInterstitialDisplayed).Raise();
        return;
    }
    _show.elapsed += dt;
    // Checked before the reward, so closing wins a tie: at 4.9 seconds with a step of 0.2, a
    // five-second video closes without its reward.
    if (_closeRequested) {
        EndShow();
        return;
    }
    // The last condition lets an ad no longer than closeEarlyAfter play to its end. With the
    // defaults an interstitial of 3 seconds closes at 2.
    if (_show.behaviour == AdFillMode::CloseEarly && !_show.rewarded && _show.elapsed >= _timing.closeEarlyAfter &&
        _timing.closeEarlyAfter < showingLength()) {
        EndShow();
        return;
    }
    if (!_show.rewarded && _show.elapsed >= showingLength()) {
        // Set for interstitials too, where it only means that the ad has run to its end; the
        // reward events are for rewarded videos alone.
        _show.rewarded = true;
        if (rewarded) {
            OnRewardedReceivedReward.Raise();
            OnRewardedRevenuePaid.Raise();
        }
        return;
    }
    if (_show.rewarded && _autoClose) {
        _show.sinceEnd += dt;
        if (_show.sinceEnd >= _timing.autoCloseAfter) EndShow();
    }
}

// ------------------------------------------------------------------ banners

void LocalAdNetwork::CreateBanner(std::string_view, BannerPlacement placement) {
    // Creating the banner again restarts its load but keeps its visibility and background, so
    // ShowBanner may come before or after the load.
    _banner.created = true;
    _banner.placement = placement;
    _banner.loaded = false;
    _banner.loading = true;
    _banner.wait = _timing.loadSeconds;
    _banner.fill = _mode;
}

void LocalAdNetwork::SetBannerBackgroundColor(std::string_view, Color color) { _banner.background = color; }
void LocalAdNetwork::ShowBanner(std::string_view) { _banner.visible = true; }
void LocalAdNetwork::HideBanner(std::string_view) { _banner.visible = false; }

// ------------------------------------------------------------------ control

void LocalAdNetwork::SetMode(AdFillMode mode) {
    _mode = mode;
    if (mode == AdFillMode::NoFill) {
        // Ads held or on their way expire, so the very next request finds none.
        for (Slot* slot : {&_rewarded, &_interstitial}) {
            slot->ready = false;
            // A load still counting down will end with kNoFill, whatever the mode was when it was
            // asked for.
            slot->fill = AdFillMode::NoFill;
        }
        // Read only when a banner load finishes, so a banner already loaded stays.
        _banner.fill = AdFillMode::NoFill;
    }
}

void LocalAdNetwork::OnUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (_initialising) {
        _initWait -= dt;
        if (_initWait <= 0) {
            _initialising = false;
            _initialised = true;
            OnInitialized.Raise();
        }
    }
    // Slots run before the show, so an ad started by a loaded handler is displayed in the same
    // update.
    TickSlot(_rewarded, AdFormat::Rewarded, dt);
    TickSlot(_interstitial, AdFormat::Interstitial, dt);
    TickShow(dt);
    if (_banner.loading) {
        _banner.wait -= dt;
        if (_banner.wait <= 0) {
            _banner.loading = false;
            _banner.loaded = _banner.fill != AdFillMode::NoFill;
            if (_banner.loaded)
                OnBannerLoaded.Raise();
            else
                OnBannerLoadFailed.Raise(kNoFill);
        }
    }
}

void LocalAdNetwork::OnWorldReset() {
    _initialising = _initialised = false;
    _initWait = 0;
    _mode = AdFillMode::Fill;
    _timing = Timing{};
    _autoClose = true;
    _rewarded = Slot{};
    _interstitial = Slot{};
    _show = Show{};
    _banner = Banner{};
    _closeRequested = false;
    _refused.reset();
    // The events without arguments share one type and fit in one list; those carrying a code or a
    // text are cleared one by one.
    for (Event<>* e : {&OnInitialized, &OnRewardedLoaded, &OnRewardedDisplayed, &OnRewardedClicked,
                       &OnRewardedRevenuePaid, &OnRewardedHidden, &OnRewardedReceivedReward, &OnInterstitialLoaded,
                       &OnInterstitialDisplayed, &OnInterstitialClicked, &OnInterstitialHidden, &OnBannerLoaded,
                       &OnBannerClicked, &OnBannerRevenuePaid, &OnBannerExpanded, &OnBannerCollapsed})
        e->Clear();
    OnRewardedLoadFailed.Clear();
    OnInterstitialLoadFailed.Clear();
    OnBannerLoadFailed.Clear();
    OnRewardedDisplayFailed.Clear();
    OnInterstitialDisplayFailed.Clear();
}

}  // namespace engine
