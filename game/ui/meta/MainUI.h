#pragma once
// The main menu between battles: a snapping page view of five panels (store, heroes, play,
// upgrades and a last one that is never selected) with a tab bar under it, and the coin and
// diamond counters with the settings button above. Opened by the game flow's Main state with a
// flag that is true when the run that just ended unlocked a new scene.
//
// The store, heroes and upgrades panels are prefabs of their own, mounted into their pages
// ("SotreView", "HeroView", "UpgradeView") from kStorePanel, kHeroPanel and kUpgradePanel when
// those exist; a page whose prefab is missing stays empty.
//
// Keys: Left and Right walk the tabs that can be selected; on the play panel Up and Down turn
// the scene carousel and Return presses Play.
#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class HorizontalLayoutGroup;
class PageView;
}  // namespace engine::ui

namespace game {

class MainPlay;
class MainTabBarItem;
class UIViewBase;

class MainUI : public UIBase {
public:
    static inline const std::string kStorePanel = "Assets/UIKit/Res/Lvobjs/UI/Main/MainStore.lvobj";
    static inline const std::string kHeroPanel = "Assets/UIKit/Res/Lvobjs/UI/Main/MainHero.lvobj";
    static inline const std::string kUpgradePanel = "Assets/UIKit/Res/Lvobjs/UI/Main/MainUpgrade.lvobj";

    engine::ui::PageView* mScrollView = nullptr;
    /// The tabs in panel order.
    std::vector<MainTabBarItem*> mBtns;
    engine::ui::HorizontalLayoutGroup* ui_BottomView = nullptr;
    MainPlay* ui_PlayView = nullptr;
    /// The mounted panels (null until their prefab has come, or when it is missing).
    UIViewBase* ui_UpgradeView = nullptr;
    UIViewBase* ui_SotreView = nullptr;
    UIViewBase* ui_HeroView = nullptr;
    engine::ui::Button* ui_Setting = nullptr;
    bool _isNew = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void RefreshUI();
    void OnPanelSelected(int panel);
    void OnGuideClose(int32_t) {}

    /// Turns the menu to panel `panel` when its tab can be selected; false otherwise.
    bool SelectPanel(int panel);
    /// The open menu (null when it is not loaded).
    static MainUI* Current();
    /// Shows the screen of `type` when its prefab exists, else tells the player it is not there
    /// yet; true when shown.
    static bool OpenIfBuilt(UIType type, std::any userData);
    /// A counter was pressed: the store panel, unless the store is locked or one of `blockers`
    /// is open.
    static void OpenStoreFromCounter(std::initializer_list<UIType> blockers);

    static void Reflect(engine::Reflector<MainUI>& r);

private:
    void MountPanel(const std::string& address, const char* pageName, UIViewBase** slot);
    void OnTabValue(bool on);
    void OnPanelChanged(int panel);
    bool IsTopScreen() const;
    bool GuideBuilt() const;
    void OpenGuide(int32_t id);
    void OpenGuideLater(int32_t id);
    engine::Routine OpenGuideAfterPause(int32_t id);
    bool StoreCondition() const;
    bool TabSelectable(int panel) const;
    void StepTab(int step);

    std::vector<engine::ObjectRef<engine::GameObject>> _mounting;
};

}  // namespace game
