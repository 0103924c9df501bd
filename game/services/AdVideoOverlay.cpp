/*
 * Shows a countdown overlay while the local ad network plays a video. Watch subscribes to the
 * network's events; the first start loads the overlay asynchronously, and later starts reuse it
 * through _current. Ending a video only hides the object. While a video shows, Update animates the
 * clip and coins and refreshes the countdown from the network's state.
 */
#include "game/services/AdVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/AutoLinkUtil.h"
#include "game/services/TopOverlay.h"

namespace game {

void AdVideoOverlay::Watch() {
    engine::LocalAdNetwork& n = engine::LocalAdNetwork::Get();
    // The network forgets its listeners when the world is emptied, so a new start watches again.
    n.OnRewardedDisplayed.Add([] { OnVideoStarted(); });
    n.OnInterstitialDisplayed.Add([] { OnVideoStarted(); });
    n.OnRewardedHidden.Add([] { OnVideoEnded(); });
    n.OnInterstitialHidden.Add([] { OnVideoEnded(); });
    // A flag left set by an unfinished load would block every later one.
    _loading = false;
}

void AdVideoOverlay::OnVideoStarted() {
    if (AdVideoOverlay* overlay = _current.Get()) {
        // No countdown reaches -1, so the next Update rewrites the text left from the previous
        // video.
        overlay->_shownSeconds = -1;
        overlay->gameObject()->SetActive(true);
        return;
    }
    // A second start during loading must not create another overlay.
    if (_loading) return;
    _loading = true;
    engine::Transform* parent = &UIManager::Instance()->uiroot->gameObject()->transform();
    AssetLoader::LoadObjectAndInit<AdVideoOverlay>(kAddress, parent, false, [](AdVideoOverlay* overlay) {
        // Cleared before the null check, so a failed load can be tried again at the next video.
        _loading = false;
        if (!overlay) return;  // the loader has named what is missing
        _current = overlay;
        engine::GameObject* go = overlay->gameObject();
        PlaceAsTopOverlay(go, kSortingOrder);
        // The video may already be over by the time its overlay has loaded.
        go->SetActive(engine::LocalAdNetwork::Get().showing());
    });
}

void AdVideoOverlay::OnVideoEnded() {
    if (AdVideoOverlay* overlay = _current.Get()) overlay->gameObject()->SetActive(false);
}

void AdVideoOverlay::Reflect(engine::Reflector<AdVideoOverlay>& r) {
    r.Field("ui_Countdown", &AdVideoOverlay::ui_Countdown)
        .Field("ui_Close", &AdVideoOverlay::ui_Close)
        .Field("ui_Clip", &AdVideoOverlay::ui_Clip)
        .Field("ui_CoinLeft", &AdVideoOverlay::ui_CoinLeft)
        .Field("ui_CoinRight", &AdVideoOverlay::ui_CoinRight);
}

void AdVideoOverlay::Awake() {
    // Linking comes first, because the click handler needs ui_Close; controls that stay null are
    // skipped throughout.
    AutoLinkUtil::AutoLinkUIProperties(this, "ui_");
    if (ui_Close) ui_Close->onClick.Add(this, &AdVideoOverlay::OnClose);
}

void AdVideoOverlay::OnDestroy() {
    if (ui_Close) ui_Close->onClick.RemoveAll(this);
}

void AdVideoOverlay::OnClose() { engine::LocalAdNetwork::Get().Close(); }

void AdVideoOverlay::Update() {
    engine::LocalAdNetwork& n = engine::LocalAdNetwork::Get();
    if (!n.showing()) return;
    // The clip runs on real time: game time is stopped while a video plays.
    const float t = engine::Time::unscaledTime();
    // A quarter turn per second, so a full one takes four.
    if (ui_Clip) ui_Clip->gameObject()->transform().SetLocalEulerAngles({0, 0, -90.0f * t});
    const float bob = 30.0f * std::sin(4.0f * t);
    if (ui_CoinLeft) engine::ui::RectTransform::Ensure(ui_CoinLeft->gameObject())->SetAnchoredPosition({-300, -300 + bob});
    if (ui_CoinRight)
        engine::ui::RectTransform::Ensure(ui_CoinRight->gameObject())->SetAnchoredPosition({300, -300 - bob});

    const bool earned = n.showingRewardEarned();
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when the time is used up.
    const int left = earned ? 0 : static_cast<int>(std::ceil(n.showingLength() - n.showingSeconds()));
    // The text is set only when the shown second or the earned state changes, not on each frame.
    if (!ui_Countdown || (left == _shownSeconds && earned == _shownEarned)) return;
    _shownSeconds = left;
    _shownEarned = earned;
    ui_Countdown->SetText(earned ? std::string("Reward earned") : "Reward in " + std::to_string(left) + " s");
}

}  // namespace game

SW_COMPONENT(game::AdVideoOverlay)
