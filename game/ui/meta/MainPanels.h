#pragma once
// The main menu's panels that live in prefabs of their own: the store, the heroes and the
// upgrades. The menu instantiates each into its page of the page view:
//
//     MainPanels::Load(MainPanel::Upgrade, upgradePage, [this](UIViewBase* view) {
//         ui_UpgradeView = static_cast<MainUpgrade*>(view);
//     });
//
// The panel is stretched over the page, woken, and opened once (OnOpen) before `done` hears of
// it; every later menu opening reaches it like any other sub-view of the menu. `done` gets null
// when the prefab is missing (logged with its address).
#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class UIViewBase;

enum class MainPanel { Store, Hero, Upgrade };

class MainPanels {
public:
    /// "Assets/UIKit/Res/Lvobjs/UI/Main/MainUpgrade.lvobj" and the like.
    static std::string Address(MainPanel panel);
    /// The name of the panel's root object, which the menu's ui_ fields bind to
    /// ("SotreView", "HeroView", "UpgradeView").
    static const char* RootName(MainPanel panel);
    static void Load(MainPanel panel, engine::Transform* page, std::function<void(UIViewBase*)> done);
};

}  // namespace game
