#pragma once
// The full-screen video the local ad network plays: a short clip of the game's own art, the
// seconds until the reward, and a close button that ends it (before the reward, forfeiting it).
// It lies above every screen, and the network decides when it ends: by itself headless, by the
// player's close in the window (LocalAdNetwork::SetAutoClose(false)).
#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class AdVideoOverlay : public BaseBehaviour {
public:
    static constexpr const char* kAddress = "Assets/UIKit/Res/Lvobjs/UI/AdVideoUI.lvobj";
    /// Above every screen kind's drawing order.
    static constexpr int kSortingOrder = 10000;

    engine::ui::Text* ui_Countdown = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Image* ui_Clip = nullptr;
    engine::ui::Image* ui_CoinLeft = nullptr;
    engine::ui::Image* ui_CoinRight = nullptr;

    /// Follows the network's videos from now on: the overlay is loaded on the first one and kept.
    static void Watch();
    /// The overlay once loaded (tests, the console).
    static AdVideoOverlay* current() { return _current.Get(); }

    static void Reflect(engine::Reflector<AdVideoOverlay>& r);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void OnVideoStarted();
    static void OnVideoEnded();
    void OnClose();

    static inline engine::ObjectRef<AdVideoOverlay> _current;
    static inline bool _loading = false;
    int _shownSeconds = -1;
    bool _shownEarned = false;
};

}  // namespace game
