// The screen manager on fixture screens: who owns the dimming layer, the stack of open screens
// and its OnShow calls, screens with and without a sliding "content", show requests while a
// screen is on its way, button routing, and the faults it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/ui/UIBase.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIViewBase.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"
#include "tests/support/EngineTest.h"

namespace probe {

// Every hook call of the fixture screens, in order, e.g. "ChooseUI.OnShow(false)".
std::vector<std::string>& Calls() {
    // One list shared by the whole test program and built on first use. It outlives each test, so
    // SetUp empties it, and tests clear it again just before the step whose hooks they compare.
    static std::vector<std::string> calls;
    return calls;
}

std::string Name(game::UIType t) { return std::string(game::EnumNames<game::UIType>::Name(t)); }

class ProbeScreen : public game::UIBase {
public:
    std::any lastUserData;
    std::vector<std::string> clicked;

    // Takes the name from mType, so the entry is only right if the manager has set the kind before
    // it calls this hook.
    void OnShow(bool show) override { Calls().push_back(Name(mType) + ".OnShow(" + (show ? "true" : "false") + ")"); }
    void OnOpen(game::UIType type, std::any userData) override {
        // Logged before the base call, so hooks set off by UIBase::OnOpen come later in the list
        // than the opening itself.
        Calls().push_back(Name(type) + ".OnOpen");
        // Kept so a test can see which request's data reached the screen; each opening overwrites
        // it.
        lastUserData = userData;
        UIBase::OnOpen(type, userData);
    }
    void OnOpenAnimationEnd() override { Calls().push_back(Name(mType) + ".OnOpenAnimationEnd"); }
    void OnClose() override {
        Calls().push_back(Name(mType) + ".OnClose");
        UIBase::OnClose();
    }
    void OnButtonClick(engine::ui::Button* item) override { clicked.push_back(item->gameObject()->name()); }
    static void Reflect(engine::Reflector<ProbeScreen>& r) { r.Base<game::UIBase>(); }
};

class ProbeView : public game::UIViewBase {
public:
    // A count rather than a flag, so that a second opening of the same view can be told from the
    // first.
    int opened = 0;
    std::vector<std::string> clicked;
    void OnOpen() override { ++opened; }
    void OnButtonClick(engine::ui::Button* item) override { clicked.push_back(item->gameObject()->name()); }
    static void Reflect(engine::Reflector<ProbeView>& r) { r.Base<game::UIViewBase>(); }
};

}  // namespace probe

SW_COMPONENT(probe::ProbeScreen)
SW_COMPONENT(probe::ProbeView)

namespace {

using game::UIManager;
using game::UIType;
using probe::Calls;
using probe::ProbeScreen;

// Gives each test the manager with its toast screen already open, which is why "ToastUI" stands at
// the bottom of every expected stack. Log lines are captured in log, and hook calls gather in the
// shared Calls() list.
class UIManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Catalogue& catalogue = engine::Catalogue::Get();
        catalogue.ResetToDefaults();
        std::vector<std::filesystem::path> roots = catalogue.roots();
        // The default roots stay in the list behind the fixture folder, so assets the fixtures do
        // not hold can still be looked up there.
        roots.insert(roots.begin(), std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "screens");
        catalogue.SetRoots(roots);
        // The sink captures this fixture, so TearDown must take it off again; a line logged later
        // would be appended to a destroyed vector.
        game::PlatformLog::SetSink([this](game::PlatformLogLevel, std::string_view line) { log.emplace_back(line); });
        Calls().clear();
        // Fetched only after the roots and the sink are set, because the first call already asks
        // for the toast screen. Asked for earlier, that load would not see the fixture folder and
        // its faults would not be captured.
        manager = UIManager::Instance();
        StepFrames(2);  // the toast screen arrives
    }
    void TearDown() override {
        game::PlatformLog::SetSink(nullptr);
        // The flag is static and one test switches it on. Resetting it here also covers a test
        // that stops early at a failed ASSERT.
        game::UtilsLog::isDebug = false;
        EngineTest::TearDown();
        engine::Catalogue::Get().ResetToDefaults();
    }

    // Shows and lets the asset arrive.
    ProbeScreen* Show(UIType type, std::any data = {}) {
        manager->ShowUI(type, std::move(data));
        StepFrames(2);
        return Screen(type);
    }
    // Null stands for several states: a kind the manager does not know has no cache, and
    // dynamic_cast turns both a missing UI and one of another class into null.
    ProbeScreen* Screen(UIType type) {
        game::UICache* cache = manager->GetUI(type);
        return cache ? dynamic_cast<ProbeScreen*>(cache->UI()) : nullptr;
    }
    engine::GameObject* Mask() { return manager->mBlackMask->gameObject(); }
    // The screen the dimming layer is drawn under, or "" when it is off.
    std::string MaskOwner() {
        // The layer's own active flag is asked first, because the layer may still have a parent
        // while it is switched off, and that parent must not count as owner.
        if (!Mask()->activeSelf()) return "";
        engine::Transform* parent = Mask()->transform().parent();
        EXPECT_EQ(Mask()->transform().GetSiblingIndex(), 0) << "the layer is its screen's first child";
        return parent ? parent->gameObject()->name() : "";
    }
    // Compares whole lines, so an expected text must be the complete message and not a part of it.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    UIManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIManagerTest, TheHighestShownDimmingScreenOwnsTheLayerWhateverTheOpeningOrder) {
    struct Case {
        std::vector<UIType> open;
        std::string owner;
    };
    // The two cases with FailureUI and SettingUI differ only in order and name the same owner, so
    // recency does not decide. In the last case GamingUI is opened on top of both others, yet
    // FailureUI keeps the layer because GamingUI does not dim.
    const Case cases[] = {
        {{UIType::GamingUI}, ""},
        {{UIType::GamingUI, UIType::ChooseUI}, "ChooseUI"},
        {{UIType::FailureUI, UIType::SettingUI}, "SettingUI"},
        {{UIType::SettingUI, UIType::FailureUI}, "SettingUI"},
        {{UIType::ChooseUI, UIType::FailureUI, UIType::GamingUI}, "FailureUI"},
    };
    for (const Case& c : cases) {
        // All cases share one manager, so screens left open by the case before are closed first.
        // The isActive check matters because closing a kind that has no screen logs a fault.
        for (UIType t : {UIType::GamingUI, UIType::ChooseUI, UIType::FailureUI, UIType::SettingUI})
            if (manager->GetUI(t)->isActive) manager->CloseUI(t);
        for (UIType t : c.open) Show(t);
        std::string opened;
        for (UIType t : c.open) opened += probe::Name(t) + " ";
        EXPECT_EQ(MaskOwner(), c.owner) << "open: " << opened;
        // The flag on the cache has to agree with where the layer really hangs: true for the owner
        // alone, and false for every opened screen when the owner is "".
        for (UIType t : c.open) EXPECT_EQ(manager->GetUI(t)->IsIncludeMask, probe::Name(t) == c.owner) << opened;
    }
}

// GamingUI stays open through the whole test but does not dim, so once FailureUI is closed no
// candidate is left and the layer goes off, although the stack is not empty.
TEST_F(UIManagerTest, ClosingTheDimmingScreenHandsTheLayerDownOrSwitchesItOff) {
    Show(UIType::GamingUI);
    Show(UIType::FailureUI);
    Show(UIType::SettingUI);
    ASSERT_EQ(MaskOwner(), "SettingUI");
    manager->CloseUI(UIType::SettingUI);
    EXPECT_EQ(MaskOwner(), "FailureUI");
    manager->CloseUI(UIType::FailureUI);
    EXPECT_EQ(MaskOwner(), "");
    // Screens draw by kind: the layer under SettingUI sits above everything up to 2199.
    EXPECT_EQ(Screen(UIType::SettingUI)->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder(), 2200);
    EXPECT_TRUE(Screen(UIType::SettingUI)->gameObject()->GetComponent<engine::ui::Canvas>()->overrideSorting());
}

TEST_F(UIManagerTest, TheStackTellsTheCoveredAndTheUncoveredScreen) {
    Show(UIType::GamingUI);
    Show(UIType::FailureUI);
    EXPECT_EQ(UIManager::OpenScreenNames(), (std::vector<std::string>{"ToastUI", "GamingUI", "FailureUI"}));

    Calls().clear();
    Show(UIType::GamingUI);  // shown again: opened again and moved to the top
    EXPECT_EQ(UIManager::OpenScreenNames(), (std::vector<std::string>{"ToastUI", "FailureUI", "GamingUI"}));
    // Opening comes first, then the screen that was on top hears it is covered, and only then does
    // the new top hear it is shown. GamingUI has no content to slide, so its opening ends within
    // the same list.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GamingUI.OnOpen", "FailureUI.OnShow(false)", "GamingUI.OnShow(true)",
                                                 "GamingUI.OnOpenAnimationEnd"}));

    Calls().clear();
    manager->CloseUI(UIType::GamingUI);
    // The closed screen is told first and the uncovered one last, so the two are never both marked
    // as shown in between.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GamingUI.OnClose", "GamingUI.OnShow(false)", "FailureUI.OnShow(true)"}));
    // Closing only deactivates the object; the manager still returns the same kind's screen, ready
    // to be shown again.
    EXPECT_FALSE(Screen(UIType::GamingUI)->gameObject()->activeSelf());

    // Closing a screen from the middle of the stack leaves the top alone.
    Show(UIType::GamingUI);
    Calls().clear();
    manager->CloseUI(UIType::FailureUI);
    // FailureUI heard OnShow(false) when GamingUI covered it, so it is not told twice, and
    // GamingUI hears nothing because it was on top before and after.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FailureUI.OnClose"}));
    EXPECT_EQ(UIManager::OpenScreenNames(), (std::vector<std::string>{"ToastUI", "GamingUI"}));
}

TEST_F(UIManagerTest, AScreenWithoutContentEndsItsOpeningInsideShowUI) {
    // One round of opening and closing brings the asset in beforehand. The ShowUI under test then
    // needs no frame at all, and everything checked below has happened by the time it returns.
    Show(UIType::GamingUI);
    manager->CloseUI(UIType::GamingUI);
    Calls().clear();
    bool calledBack = false;
    // calledBack is needed because the checks inside the callback would pass unnoticed if it were
    // never run.
    manager->ShowUI<ProbeScreen>(UIType::GamingUI, {}, [&](ProbeScreen* s) {
        calledBack = true;
        EXPECT_NE(s, nullptr);
        EXPECT_TRUE(Calls().empty()) << "a loaded screen is handed over before it opens";
    });
    EXPECT_TRUE(calledBack);
    EXPECT_EQ(Calls().back(), "GamingUI.OnOpenAnimationEnd");
}

TEST_F(UIManagerTest, ContentSlidesOnRealTimeAndTheScreenHidesWhenItIsDown) {
    // With game time stopped, any movement seen below can only come from real time.
    engine::Time::SetTimeScale(0);
    ProbeScreen* screen = Show(UIType::ChooseUI);
    ASSERT_NE(screen, nullptr);
    engine::ui::RectTransform* content = screen->contenView();
    ASSERT_NE(content, nullptr);
    // The slide distance is the height of the screen's own rect, not of the content: the content
    // rests at y 0 when open and at -height when it is down.
    const float height = screen->rectTransform->size().y;
    ASSERT_GT(height, 0);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "ChooseUI.OnOpen"), Calls().end());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ChooseUI.OnOpenAnimationEnd"), 0);
    // The two frames stepped by Show have opened the screen but not finished the slide, so the
    // content is still below its resting place.
    EXPECT_LT(content->anchoredPosition().y, 0);

    StepSeconds(0.25);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ChooseUI.OnOpenAnimationEnd"), 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    Calls().clear();
    EXPECT_TRUE(manager->TryCloseUI(UIType::ChooseUI));
    screen->Close();  // a second close while sliding out changes nothing
    // The way out is split into 0.1 s and 0.15 s, 0.25 s in all. After the first part the object
    // must still be active with its content on the move; after the second it is hidden.
    StepSeconds(0.1);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_LT(content->anchoredPosition().y, 0);
    StepSeconds(0.15);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -height);
    // One OnClose in spite of two close calls shows that the second one was ignored.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ChooseUI.OnClose", "ChooseUI.OnShow(false)"}));
    EXPECT_EQ(UIManager::OpenScreenNames(), (std::vector<std::string>{"ToastUI"}));
    // The result tells whether there was something to close: true above while the screen was open,
    // false now that it is gone from the stack.
    EXPECT_FALSE(manager->TryCloseUI(UIType::ChooseUI));
}

TEST_F(UIManagerTest, ARequestWhileTheScreenIsOnItsWayOnlyReplacesItsUserData) {
    int first = 0, second = 0;
    // The first request's callback is the one that is kept. It runs once when the screen arrives
    // and reads 2, the data of the second request, while the second callback is dropped.
    manager->ShowUI<ProbeScreen>(UIType::FailureUI, std::any(1), [&](ProbeScreen* s) {
        ++first;
        EXPECT_EQ(Calls().back(), "FailureUI.OnOpenAnimationEnd") << "a screen just arrived is opened first";
        EXPECT_EQ(std::any_cast<int>(s->lastUserData), 2);
    });
    manager->ShowUI<ProbeScreen>(UIType::FailureUI, std::any(2), [&](ProbeScreen*) { ++second; });
    // The two names differ in meaning: loaded is already true once the screen has been asked for,
    // while isLoaded() becomes true only when the screen is there.
    EXPECT_TRUE(manager->GetUI(UIType::FailureUI)->loaded);
    EXPECT_FALSE(manager->GetUI(UIType::FailureUI)->isLoaded());
    StepFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "FailureUI.OnOpen"), 1);
}

TEST_F(UIManagerTest, ButtonsReachTheirScreenAndSubView) {
    ProbeScreen* screen = Show(UIType::ChooseUI);
    ASSERT_NE(screen, nullptr);
    auto* view = screen->gameObject()->GetComponentInChildren<probe::ProbeView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->opened, 1);

    engine::Transform* pick = screen->transform()->Find("content/Pick");
    engine::Transform* ok = screen->transform()->Find("content/Panel/Ok");
    ASSERT_TRUE(pick && ok);
    pick->gameObject()->SetActive(true);  // hidden when the screen was made, bound all the same
    // Pick lies directly under content and reaches the screen alone. Ok lies under Panel and is
    // reported to the screen and to the sub-view as well.
    pick->gameObject()->GetComponent<engine::ui::Button>()->Press();
    ok->gameObject()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(screen->clicked, (std::vector<std::string>{"Pick", "Ok"}));
    EXPECT_EQ(view->clicked, (std::vector<std::string>{"Ok"}));

    // No time is stepped between closing and showing, so the reopening comes before the slide out
    // has run. The same view object counts both openings, which makes 2.
    manager->CloseUI(UIType::ChooseUI);
    Show(UIType::ChooseUI);
    EXPECT_EQ(view->opened, 2);
}

TEST_F(UIManagerTest, FaultsAreNamedAndTheGameGoesOn) {
    game::UtilsLog::isDebug = true;
    // Every kind has its screen now; one is pointed at a folder that holds none.
    manager->GetUI(UIType::MagicHelpUI)->mUIPath = "Assets/UIKit/Res/Lvobjs/NoSuchFolder/";
    // The request is made after the path was changed, and two frames are stepped because the
    // missing asset is reported when the load ends, not inside ShowUI.
    manager->ShowUI(UIType::MagicHelpUI);
    StepFrames(2);
    EXPECT_TRUE(Logged("[APP]:没有找到指定UI：ui/ui MagicHelpUI"));
    EXPECT_FALSE(manager->GetUI(UIType::MagicHelpUI)->loaded) << "a later show asks again";

    // A later stage fails here: by its message the asset is found but carries no UIBase script, so
    // the kind stays unloaded.
    manager->ShowUI(UIType::MainUI);
    StepFrames(2);
    EXPECT_TRUE(Logged("ui:MainUIdid not find uibase script!"));
    EXPECT_FALSE(manager->GetUI(UIType::MainUI)->isLoaded());

    // DailyQuestUI is a known kind that was not shown in this test, so it has a cache but no
    // screen. Kind 18 below has no cache at all and takes a different message.
    manager->CloseUI(UIType::DailyQuestUI);
    EXPECT_TRUE(Logged("uibase data missing !!!"));
    manager->CloseUI(static_cast<UIType>(18));
    EXPECT_TRUE(Logged("close ui:18false !!!"));
    manager->ShowUI(static_cast<UIType>(18));
    EXPECT_TRUE(Logged("ui show exception!!!"));
    EXPECT_EQ(manager->GetUI(static_cast<UIType>(18)), nullptr);

    EXPECT_NE(Show(UIType::GamingUI), nullptr);
}

TEST_F(UIManagerTest, TheCanvasGoesBackToCameraSpaceAfterASceneLoad) {
    engine::ui::Canvas* canvas = manager->canvas;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), manager->mUICamera.Get());
    EXPECT_FLOAT_EQ(canvas->planeDistance(), 100);
    // Moves the canvas out of its normal mode first, so that the last check can only pass if the
    // scene event really set it back.
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    // Raised with null, so the handler has to restore the canvas without relying on a scene
    // argument.
    game::AssetLoader::OnSceneLoaded.Raise(nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
}

}  // namespace
