#pragma once
// One tab of the main menu's bottom bar. Turning it on reports the tab to analytics and clears
// its attention dot; the store and heroes tabs stay locked until the store is unlocked, and
// the last tab never turns on.
#include <cstdint>
#include <string>

#include "engine/ui/EventSystem.h"
#include "game/core/ui/UIViewBase.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace game {

class MainTabBarItem : public UIViewBase, public engine::ui::IPointerClickHandler {
public:
    /// The panel index this tab turns the page view to.
    int32_t mId = 0;
    engine::ui::Toggle* mToggle = nullptr;
    engine::ui::Image* ui_bottom = nullptr;
    engine::ui::Image* ui_NormalImg = nullptr;
    engine::Animator* mAnimator = nullptr;
    engine::ui::Image* ui_Dot = nullptr;
    /// Sprite addresses of the unlocked and locked looks.
    std::string mUnlock, mLocked, mUnlockBg, mLockedBg;
    /// A new hero came and the heroes tab has not been opened since.
    bool _isNew = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// A press on a tab that cannot be chosen yet says what opens it.
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    void OnItemChanged();
    void CheckIsCanShowDot();
    void CheckHeroDot();
    void OnGetNewCallBack();
    void OnHeroCountChange(int32_t) { CheckIsCanShowDot(); }
    void OnGuideClose(int32_t) {}

    static void Reflect(engine::Reflector<MainTabBarItem>& r);

private:
    void OnToggleValue(bool) { OnItemChanged(); }
    void ShowDot(bool show);
    /// What the upgrade and store panels have to offer (false while a panel is not mounted).
    static bool UpgradeHasNews();
    static bool StoreHasNews();
    void SetLook(const std::string& bg, const std::string& icon);
};

}  // namespace game
