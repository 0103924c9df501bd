#pragma once
// The main menu between battles: a snapping page view of five panels (store, heroes, play,
// upgrades and a last one that is never selected) with a tab bar under it, and the coin and
// diamond counters with the settings button above. Opened by the game flow's Main state with a
// flag that is true when the run that just ended unlocked a new scene.
//
// The store, heroes and upgrades panels are prefabs of their own (MainPanels), mounted into
// their pages ("SotreView", "HeroView", "UpgradeView") when the menu is created; until one has
// come, or when its prefab is missing, its page shows a placeholder.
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

class MainHero;
class MainPlay;
class MainStore;
class MainTabBarItem;
class MainUpgrade;
class UIViewBase;
enum class MainPanel;

class MainUI : public UIBase {
public:
    engine::ui::PageView* mScrollView = nullptr;
    /// The tabs in panel order.
    std::vector<MainTabBarItem*> mBtns;
    engine::ui::HorizontalLayoutGroup* ui_BottomView = nullptr;
    MainPlay* ui_PlayView = nullptr;
    /// The mounted panels (null until their prefab has come, or when it is missing).
    MainUpgrade* ui_UpgradeView = nullptr;
    MainStore* ui_SotreView = nullptr;
    MainHero* ui_HeroView = nullptr;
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
    /// The store is open to the player: the scene and level the tuning names are reached.
    bool StoreCondition() const;
    /// What the player is told on pressing the store or heroes while they are locked: the
    /// level and scene that open them.
    static std::string StoreLockedNotice();
    /// The toast for a tab that cannot be chosen yet (the locked store and heroes, the last tab).
    static void TellWhyTabIsLocked(int panel);
    /// The first hero card of the hero page shows that the hero can be levelled now.
    bool FirstHeroReady() const;

    static void Reflect(engine::Reflector<MainUI>& r);

private:
    void MountPanel(MainPanel panel);
    void OnPanelMounted(MainPanel panel, UIViewBase* view);
    /// The guide steps the menu raises on opening, in their order.
    void RaiseGuides();
    /// The first upgrade's level-up can be pressed.
    bool FirstUpgradeReady() const;
    void OnTabValue(bool on);
    void OnPanelChanged(int panel);
    bool IsTopScreen() const;
    bool GuideBuilt() const;
    void OpenGuide(int32_t id);
    void OpenGuideLater(int32_t id);
    engine::Routine OpenGuideAfterPause(int32_t id);
    bool TabSelectable(int panel) const;
    /// Panel `panel`'s tab is the chosen one, or its page is the one shown.
    bool TabChosen(int panel) const;
    void StepTab(int step);

};

}  // namespace game
