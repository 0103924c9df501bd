/*
 * Loads a main menu panel into its page, stretches it to fill that page, opens it and then hands
 * it to the caller.
 */
#include "game/ui/meta/MainPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/ui/UIViewBase.h"
#include "game/core/util/PlatformLog.h"

namespace game {

std::string MainPanels::Address(MainPanel panel) {
    const char* name = panel == MainPanel::Store ? "MainStore" : panel == MainPanel::Hero ? "MainHero" : "MainUpgrade";
    return std::string("Assets/UIKit/Res/Lvobjs/UI/Main/") + name + ".lvobj";
}

const char* MainPanels::RootName(MainPanel panel) {
    // As in Address, any value other than Store or Hero falls through to the upgrade panel.
    return panel == MainPanel::Store ? "SotreView" : panel == MainPanel::Hero ? "HeroView" : "UpgradeView";
}

void MainPanels::Load(MainPanel panel, engine::Transform* page, std::function<void(UIViewBase*)> done) {
    const std::string address = Address(panel);
    // Address and callback are captured by value because the load may finish after Load has
    // returned.
    AssetLoader::LoadObjectAndInit<UIViewBase>(address, page, true, [address, done = std::move(done)](UIViewBase* view) {
        if (!view) {
            PlatformLog::LogError("MainPanels: no panel at " + address);
            // Failure is reported too, so callers must accept a null view.
            if (done) done(nullptr);
            return;
        }
        auto* rt = engine::ui::RectTransform::Ensure(view->gameObject());
        // Anchors at opposite corners with zero offsets make the panel follow the page's size.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        view->OnOpen();
        if (done) done(view);
    });
}

}  // namespace game
