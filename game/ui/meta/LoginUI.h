#pragma once
// The loading screen. It stops game time while it is shown and fills its bar on real time:
// with nothing to wait for it stays mDefaultTime seconds; with a battle scene to wait for it
// fills towards full while the scene loads and tops up once the scene reports that it is ready
// (mIsLoadSuccess). Closing it puts the game back into play.
#include <functional>

#include "engine/core/Routine.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Image;
}

namespace game {

class LoginUI : public UIBase {
public:
    /// How long the top-up of the bar takes once the scene is ready, real seconds.
    static constexpr float kTopUpSeconds = 0.2f;

    /// A new run on the battle scene that stayed loaded: the loaded scene's hero tower starts
    /// over (PlayerBase::RestartGame); nothing when no battle scene with a hero is loaded.
    static void RestartLoadedHeroTower();
    /// What the screen calls when it closes without having waited for a scene (replaceable in
    /// tests).
    static inline std::function<void()> RestartHeroTower = &LoginUI::RestartLoadedHeroTower;

    /// Seconds the bar takes to fill.
    float mDefaultTime = 1;
    /// The progress bar, 0 to 1: a filled image whose fill is the progress.
    engine::ui::Image* mSlider = nullptr;
    /// The battle scene has reported that it is ready.
    bool mIsLoadSuccess = false;
    bool _isNeedLoadScene = false;
    /// Real time at the start of the count.
    float _time = 0;
    float _progress = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnClose() override;
    void Update() override;

    void BeginLoading();

    static void Reflect(engine::Reflector<LoginUI>& r);

private:
    /// The battle scene has begun its first level.
    void OnLevelLoaded();
    engine::Routine BeginCountDown();
    void SetBar(float value);
    float Bar() const;
    float Elapsed() const;

    engine::Tween _topUp;
};

}  // namespace game
