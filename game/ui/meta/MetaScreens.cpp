/*
 * Installs hooks into the profile and the rewarded videos, and a console command that shows single
 * menu panels. The command keeps one host object with a view per panel name: the first request for
 * a panel loads it, later ones reactivate it and hide the others. Host and views are held through
 * ObjectRef, and each use tests whether the object still exists, so a destroyed host is simply
 * built anew. Install needs the profile to exist, while the ad back-end is looked up at the moment
 * a video is asked for.
 */
#include "game/ui/meta/MetaScreens.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIViewBase.h"
#include "game/services/AdSdkManager.h"
#include "game/services/BaseAdSdk.h"
#include "game/ui/meta/MainPanels.h"
#include "game/ui/meta/MainPlay.h"
#include "game/ui/meta/MainUI.h"

namespace game {

namespace {

// A function-local static, built on first use, so it does not depend on the order in which globals
// are initialized.
engine::ObjectRef<engine::GameObject>& Host() {
    static engine::ObjectRef<engine::GameObject> host;
    return host;
}

// Loaded views by panel name; a reference may be empty when its panel was never loaded or is gone.
std::map<std::string, engine::ObjectRef<UIViewBase>>& Shown() {
    static std::map<std::string, engine::ObjectRef<UIViewBase>> shown;
    return shown;
}

engine::GameObject* EnsureHost() {
    if (engine::GameObject* live = Host().Get()) return live;
    // The recorded views were loaded under the old host, so they are forgotten along with it and
    // loaded again under the new one.
    Shown().clear();
    UIManager* ui = UIManager::Instance();
    engine::GameObject* go = engine::GameObject::Create("MainPanels", ui->uiroot->transform());
    auto* rt = engine::ui::RectTransform::Ensure(go);
    // Anchors at the parent's corners with zero offsets make the host cover the whole UI root at
    // whatever size it has.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    // Where the main menu would draw them: below every other screen.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrderOf(UIType::MainUI));
    auto* bg = go->AddComponent<engine::ui::Image>();
    bg->SetColor(engine::Color{0.07f, 0.1f, 0.17f, 1});
    // Recorded last, once the host is fully set up; later calls return it at the top.
    Host() = go;
    return go;
}

void PanelCommand(const nlohmann::ordered_json& cmd, nlohmann::ordered_json& answer) {
    if (!cmd.contains("name") || !cmd["name"].is_string())
        throw engine::ConsoleError("panel needs \"name\": MainStore, MainHero, MainUpgrade or \"\"");
    const std::string name = cmd["name"].get<std::string>();
    MainPanel panel;
    if (name == "MainStore") panel = MainPanel::Store;
    else if (name == "MainHero") panel = MainPanel::Hero;
    else if (name == "MainUpgrade") panel = MainPanel::Upgrade;
    else if (name.empty()) {
        // An empty name hides the host, and the panels with it, but keeps them loaded. With no
        // host yet there is nothing to hide, and the command still succeeds.
        if (engine::GameObject* host = Host().Get()) host->SetActive(false);
        answer["shown"] = "";
        return;
    } else {
        throw engine::ConsoleError("no panel named \"" + name + "\" (MainStore, MainHero, MainUpgrade)");
    }
    engine::GameObject* host = EnsureHost();
    host->SetActive(true);
    // Switches the wanted panel on and the rest off in one pass. References whose view is gone are
    // skipped.
    for (auto& [key, view] : Shown())
        if (UIViewBase* v = view.Get()) v->gameObject()->SetActive(key == name);
    if (UIViewBase* v = Shown()[name].Get()) {
        // A panel that is already loaded gets OnOpen again, so it can refresh as on a normal
        // opening.
        v->OnOpen();
    } else {
        // The callback copies the name, because the local string may be gone by the time the view
        // is handed over.
        MainPanels::Load(panel, &host->transform(), [name](UIViewBase* view) { Shown()[name] = view; });
    }
    answer["shown"] = name;
}

}  // namespace

void MetaScreens::Install() {
    UserInfoManager::Instance()->partners.showGemsNotice = [] { UIManager::Instance()->ShowUI<UIBase>(UIType::GemsUI); };
    // Counters rise in battle too (every kill); the hidden menu's dot is brought up to date when
    // the menu shows again, so a battle frame never pays for it.
    UserInfoManager::Instance()->partners.refreshQuestDot = [] {
        // Does nothing when there is no menu, when its play view is unset, or when the menu is
        // hidden.
        MainUI* menu = MainUI::Current();
        if (menu && menu->ui_PlayView && menu->gameObject()->activeInHierarchy()) menu->ui_PlayView->CheckQuestDot();
    };
    // Every screen's videos come from the game's ad back-end, reported under the screen's name.
    RewardedVideo::SetProvider([](RewardedVideo::Action onNotAvailable, RewardedVideo::Action onShowSuccess,
                                  RewardedVideo::Action onShowFail, RewardedVideo::CloseAction onAdClose) {
        // Runs for each video, so Caller() is read at that moment; a video asked for without a
        // caller's name is reported as "chest".
        AdSdkManager::instance()->ShowRewardedVideo(std::move(onNotAvailable), std::move(onShowSuccess),
                                                    std::move(onShowFail), std::move(onAdClose),
                                                    RewardedVideo::Caller().empty() ? "chest" : RewardedVideo::Caller());
    });
    engine::Console::Get().Register("panel", PanelCommand,
                                    "show a main-menu panel on its own: {\"name\":\"MainStore|MainHero|MainUpgrade\"}");
}

}  // namespace game
