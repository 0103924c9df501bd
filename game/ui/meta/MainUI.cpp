/*
 * Runs the main menu: it ties the bottom tabs to the pages of a page view, mounts the store,
 * heroes and upgrades panels into their pages, and raises the guide prompts. A tab turned on moves
 * the page view through OnTabValue, and a page that settles turns its tab on through
 * OnPanelSelected; comparing with the current page keeps the two from chasing each other. Panels
 * may arrive after the menu has opened, so their pointers can be null and OnPanelMounted repeats
 * the dot and guide checks. The profile's mIsUnlockShop gates the store and heroes tabs, and
 * GameManager's mIsOnGuide lets one guide run at a time.
 */
#include "game/ui/meta/MainUI.h"

#include <algorithm>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/meta/MainHero.h"
#include "game/ui/meta/MainHeroItem.h"
#include "game/ui/meta/MainPanels.h"
#include "game/ui/meta/MainPlay.h"
#include "game/ui/meta/MainStore.h"
#include "game/ui/meta/MainTabBarItem.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "game/ui/meta/MainTabs.h"

namespace game {

namespace {
using namespace main_tab;

// Screens that lie over the menu without taking the player's attention from it.
bool IsOverlay(UIType type) {
    return type == UIType::CoineAndDiamondFlyUI || type == UIType::DamageUI || type == UIType::ToastUI;
}

// Gives an empty address when UIManager returns no entry for the type.
std::string ScreenAddress(UIType type) {
    const UICache* cache = UIManager::Instance()->GetUI(type);
    return cache ? cache->Address() : std::string{};
}
}  // namespace

void MainUI::Awake() {
    UIBase::Awake();
    if (mScrollView) {
        mScrollView->onPanelSelected.Add(this, &MainUI::OnPanelSelected);
        mScrollView->onPanelChanged.Add(this, &MainUI::OnPanelChanged);
    }
    for (MainTabBarItem* tab : mBtns)
        if (tab && tab->mToggle) tab->mToggle->onValueChanged.Add(this, &MainUI::OnTabValue);
    MountPanel(MainPanel::Store);
    MountPanel(MainPanel::Hero);
    MountPanel(MainPanel::Upgrade);
}

void MainUI::OnDestroy() {
    if (mScrollView) {
        mScrollView->onPanelSelected.Remove(this, &MainUI::OnPanelSelected);
        mScrollView->onPanelChanged.Remove(this, &MainUI::OnPanelChanged);
    }
    for (MainTabBarItem* tab : mBtns)
        if (tab && tab->mToggle) tab->mToggle->onValueChanged.Remove(this, &MainUI::OnTabValue);
    UIBase::OnDestroy();
}

// Finds the page by the name of the panel's root object among the children of the page view's
// content. A missing page is logged as an error, while a prefab that is not in the catalogue is
// passed over silently.
void MainUI::MountPanel(MainPanel panel) {
    const char* pageName = MainPanels::RootName(panel);
    engine::Transform* page = nullptr;
    if (mScrollView && mScrollView->content())
        for (engine::Transform* child : mScrollView->content()->transform()->children())
            if (child->gameObject()->name() == pageName) page = child;
    if (!page) {
        engine::Log::Error("MainUI: the page \"{}\" is missing from the menu", pageName);
        return;
    }
    // Until its panel is built a page stays empty; the menu works without it.
    if (!engine::Catalogue::Get().Exists(MainPanels::Address(panel))) return;
    // The load may finish after the menu is gone, so the callback holds an ObjectRef and does
    // nothing once the menu can't be reached.
    MainPanels::Load(panel, page, [self = engine::ObjectRef<MainUI>(this), panel](UIViewBase* view) {
        if (MainUI* menu = self.Get()) menu->OnPanelMounted(panel, view);
    });
}

void MainUI::OnPanelMounted(MainPanel panel, UIViewBase* view) {
    if (!view) return;
    // The page's own placeholder gives way to the panel.
    if (engine::Transform* page = view->transform()->parent())
        for (engine::Transform* child : page->children())
            if (child->gameObject() != view->gameObject() && child->gameObject()->name() == "Empty")
                child->gameObject()->SetActive(false);
    // A view of an unexpected type leaves the pointer null, which the users of these fields treat
    // as a panel that is not mounted.
    switch (panel) {
        case MainPanel::Store: ui_SotreView = dynamic_cast<MainStore*>(view); break;
        case MainPanel::Hero: ui_HeroView = dynamic_cast<MainHero*>(view); break;
        case MainPanel::Upgrade: ui_UpgradeView = dynamic_cast<MainUpgrade*>(view); break;
    }
    // The menu may have opened before its panels came: their dots and guide steps are due now.
    for (MainTabBarItem* tab : mBtns)
        if (tab) tab->CheckIsCanShowDot();
    if (gameObject()->activeInHierarchy()) RaiseGuides();
}

void MainUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // The pointer form of any_cast returns null on a type mismatch and does not throw. Opening
    // without user data is normal and gives no warning; only a value of another type does.
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        _isNew = *flag;
    } else {
        if (userData.has_value()) engine::Log::Warning("{}", "MainUI: user data is not a flag; no new scene is offered");
        _isNew = false;
    }
    RefreshUI();
}

void MainUI::RefreshUI() {
    if (ui_PlayView) {
        if (_isNew) ui_PlayView->SetSceneViewSelect();
        ui_PlayView->RefresUI();
    }
    if (ui_UpgradeView) ui_UpgradeView->UpdateUI();
    for (MainTabBarItem* tab : mBtns) {
        if (!tab) continue;
        // OnItemChanged clears the dot of the tab that is on, and CheckIsCanShowDot may then light
        // it again if its panel still has something to offer. The upgrade panel is updated before
        // this loop because its tab's dot reads the items' mIsCanUpgrade.
        tab->OnItemChanged();
        tab->CheckIsCanShowDot();
    }
    RaiseGuides();
}

bool MainUI::FirstUpgradeReady() const {
    if (!ui_UpgradeView || ui_UpgradeView->mItems.empty() || !ui_UpgradeView->mItems[0]) return false;
    const engine::ui::Button* up = ui_UpgradeView->mItems[0]->ui_Upgrade;
    return up && up->IsInteractable();
}

bool MainUI::FirstHeroReady() const {
    if (!ui_HeroView || ui_HeroView->mItems.empty() || !ui_HeroView->mItems[0]) return false;
    const engine::ui::Image* marker = ui_HeroView->mItems[0]->ui_HUpdate;
    return marker && marker->gameObject()->activeInHierarchy();
}

// Raises at most one prompt per call: the steps are tried in the order 0, 5, 7, 8, and the first
// that opens sets mIsOnGuide, which fails the tests of those after it.
void MainUI::RaiseGuides() {
    // Guide steps need the guide screen; a build without it simply has none.
    if (!GuideBuilt()) return;
    GameManager* gm = GameManager::Instance();
    // Panels can arrive after Play was pressed; a menu prompt raised then would sit over the
    // level.
    const GameType type = gm->currentGameType();
    // The Gameing state still counts as the menu as long as no level exists.
    const bool onMenu = type == GameType::Main || (type == GameType::Gameing && !gm->mLevel);
    if (!onMenu) return;
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (!profile.mGuideStep.contains(0) && !gm->mIsOnGuide) {
        OpenGuide(0);
        gm->mIsOnGuide = true;
    }
    // Unlike the other steps, step 5 is offered again while its stored value is 1 or less: no
    // entry or a 1 raises it, a 2 does not.
    const auto five = profile.mGuideStep.find(5);
    // The tab prompts (5, 7, 8) are ended by their tab turning the menu to its page: with that
    // tab chosen already (the page there or on its way) the press changes nothing, and the
    // prompt would never end.
    if ((five == profile.mGuideStep.end() || five->second <= 1) && !gm->mIsOnGuide && !TabChosen(kUpgrade) &&
        FirstUpgradeReady()) {
        gm->mIsOnGuide = true;
        OpenGuide(5);
    }
    if (!profile.mGuideStep.contains(7) && !gm->mIsOnGuide && !TabChosen(kStore) && StoreCondition()) {
        OpenGuide(7);
        gm->mIsOnGuide = true;
        // The store is unlocked together with its prompt, so the unlock waits while another guide
        // is on. The store and heroes tabs poll this flag in their Update and become pressable
        // from it.
        profile.mIsUnlockShop = true;
    }
    if (!profile.mGuideStep.contains(8) && !gm->mIsOnGuide && !TabChosen(kHero) && StoreCondition() &&
        FirstHeroReady()) {
        OpenGuide(8);
        gm->mIsOnGuide = true;
    }
}

// The theme id is 1-based. With theme 2 and level 5 configured, the player needs mMaxThemeId of at
// least 2 and a maxLevelId of at least 5 in mthemeInfo[1]. The range tests must come before the
// indexing, as the id comes from configuration and the list may be shorter.
bool MainUI::StoreCondition() const {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    if (!config) return false;
    const int32_t theme = config->mUnlockShopThemeId;
    if (profile.mMaxThemeId < theme || theme < 1 || static_cast<size_t>(theme) > profile.mthemeInfo.size()) return false;
    return profile.mthemeInfo[static_cast<size_t>(theme - 1)].maxLevelId >= config->mUnlockShopThemeLevelId;
}

std::string MainUI::StoreLockedNotice() {
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    if (!config) return "The store opens as you progress";
    const int32_t theme = config->mUnlockShopThemeId;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    // Stays as the fallback, for example "scene 2", when the id is outside the table or the row
    // has no name.
    std::string scene = "scene " + std::to_string(theme);
    if (theme >= 1 && static_cast<size_t>(theme) <= scenes.size() && !scenes[static_cast<size_t>(theme - 1)].Scene_name.empty())
        scene = scenes[static_cast<size_t>(theme - 1)].Scene_name;
    return "Store and heroes open after level " + std::to_string(config->mUnlockShopThemeLevelId) + " of " + scene;
}

void MainUI::TellWhyTabIsLocked(int panel) {
    if (!UIManager::HasInstance()) return;
    if (panel == kStore || panel == kHero) UIManager::Instance()->ShowNotice(StoreLockedNotice());
    else if (panel == kLast) UIManager::Instance()->ShowNotice("More is coming in a future update");
}

bool MainUI::GuideBuilt() const { return engine::Catalogue::Get().Exists(ScreenAddress(UIType::GuideUI)); }

void MainUI::OpenGuide(int32_t id) {
    // std::any keeps the exact type it is given, so the callback is named as a std::function here;
    // a bare lambda would be stored under a closure type that no reader could cast to.
    std::function<void(int32_t)> onClose = [self = engine::ObjectRef<MainUI>(this)](int32_t last) {
        if (MainUI* menu = self.Get()) menu->OnGuideClose(last);
    };
    UIManager::Instance()->ShowUI(UIType::GuideUI, std::vector<std::any>{std::any(id), std::any(onClose)});
}

void MainUI::OpenGuideLater(int32_t id) {
    // Claimed before the pause, not after it, so that no other prompt can be raised while this one
    // waits.
    GameManager::Instance()->mIsOnGuide = true;
    StartRoutine(OpenGuideAfterPause(id));
}

engine::Routine MainUI::OpenGuideAfterPause(int32_t id) {
    // The page settles first; the guide points at a panel that has stopped moving.
    co_await engine::Wait::RealSeconds(0.35f);
    OpenGuide(id);
}

void MainUI::OnPanelSelected(int panel) {
    // A drag can carry the view onto a page whose tab cannot be selected; it springs back.
    if (!TabSelectable(panel)) {
        // Locked store or heroes pages fall back to Play, and a page past the upgrades falls back
        // to Upgrade: panel 1 goes to 2, panel 4 goes to 3.
        int back = kPlay;
        if (panel > kUpgrade) back = kUpgrade;
        mScrollView->GoToScreen(back);
        return;
    }
    // The tab is turned on before the guide state is read below, because the tab's own handler may
    // end the guide step that brought the player here.
    if (panel >= 0 && static_cast<size_t>(panel) < mBtns.size() && mBtns[static_cast<size_t>(panel)]->mToggle)
        mBtns[static_cast<size_t>(panel)]->mToggle->SetIsOn(true);
    if (!GuideBuilt()) return;
    GameManager* gm = GameManager::Instance();
    if (gm->mIsOnGuide) return;
    // Steps 6 and 9 follow directly on 5 and 7, so they depend on the last guide shown. Step 11
    // depends on the profile instead and can come on any visit to the heroes page until it is
    // recorded.
    if (panel == kUpgrade && gm->mLastGuideId == 5) OpenGuideLater(6);
    else if (panel == kStore && gm->mLastGuideId == 7) OpenGuideLater(9);
    else if (panel == kHero && !UserInfoManager::Instance()->_data.mGuideStep.contains(11) && FirstHeroReady() &&
             StoreCondition())
        OpenGuideLater(11);
}

void MainUI::OnPanelChanged(int) {}

void MainUI::OnTabValue(bool on) {
    if (!on || !mScrollView) return;
    // The event doesn't say which tab changed, so the one that is on is looked up. Skipping the
    // page already shown ends the round trip when OnPanelSelected was what turned the tab on.
    for (size_t i = 0; i < mBtns.size(); ++i)
        if (mBtns[i] && mBtns[i]->mToggle && mBtns[i]->mToggle->isOn() && mBtns[i]->mId != mScrollView->currentPage())
            mScrollView->GoToScreen(mBtns[i]->mId);
}

bool MainUI::TabSelectable(int panel) const {
    if (panel < 0 || static_cast<size_t>(panel) >= mBtns.size() || !mBtns[static_cast<size_t>(panel)]) return false;
    const engine::ui::Toggle* toggle = mBtns[static_cast<size_t>(panel)]->mToggle;
    if (!toggle) return false;
    // Read from the profile and not from the toggle, which catches up only at the tab's next
    // Update.
    if (panel == kStore || panel == kHero) return UserInfoManager::Instance()->_data.mIsUnlockShop;
    return toggle->interactable();
}

// The toggle is on as soon as the tab is pressed, while currentPage may still name the old page,
// so either one counts as chosen.
bool MainUI::TabChosen(int panel) const {
    if (mScrollView && mScrollView->currentPage() == panel) return true;
    if (panel < 0 || static_cast<size_t>(panel) >= mBtns.size() || !mBtns[static_cast<size_t>(panel)]) return false;
    const engine::ui::Toggle* toggle = mBtns[static_cast<size_t>(panel)]->mToggle;
    return toggle && toggle->isOn();
}

bool MainUI::SelectPanel(int panel) {
    if (!TabSelectable(panel)) return false;
    // TabSelectable has already proved that the index, the tab and its toggle are valid, so they
    // are used here without tests.
    mBtns[static_cast<size_t>(panel)]->mToggle->SetIsOn(true);
    return true;
}

void MainUI::StepTab(int step) {
    if (!mScrollView) return;
    // Tabs that can't be selected are stepped over: with the store locked, a step of -1 from Play
    // tries 1 and 0 and changes nothing. The step must not be 0, or a refused page would be tried
    // forever.
    for (int p = mScrollView->currentPage() + step; p >= 0 && static_cast<size_t>(p) < mBtns.size(); p += step)
        if (SelectPanel(p)) return;
}

bool MainUI::IsTopScreen() const {
    const auto& stack = UIBase::UIQueues;
    // Walks from the newest screen down, passing over dead references and overlays; the first real
    // screen found decides.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const UIBase* screen = it->Get();
        if (!screen || IsOverlay(screen->mType)) continue;
        return screen == this;
    }
    return false;
}

void MainUI::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!IsTopScreen()) return;
    if (Input::GetKeyDown(KeyCode::Left)) StepTab(-1);
    if (Input::GetKeyDown(KeyCode::Right)) StepTab(1);
    if (!mScrollView || mScrollView->currentPage() != kPlay || !ui_PlayView) return;
    if (Input::GetKeyDown(KeyCode::Up)) ui_PlayView->TurnScene(-1);
    if (Input::GetKeyDown(KeyCode::Down)) ui_PlayView->TurnScene(1);
    // The button's state is tested here so that the keys can't start a run while Play is disabled.
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) && ui_PlayView->ui_Play &&
        ui_PlayView->ui_Play->IsInteractable())
        ui_PlayView->ui_Play->Press();
}

void MainUI::OnButtonClick(engine::ui::Button* item) {
    // The null test matters because ui_Setting may itself be unset, and two nulls would compare
    // equal.
    if (item && item == ui_Setting) UIManager::Instance()->ShowUI(UIType::SettingUI);
}

MainUI* MainUI::Current() {
    if (!UIManager::HasInstance()) return nullptr;
    return dynamic_cast<MainUI*>(UIManager::Instance()->mMain.Get());
}

// Returns false after telling the player when the screen's address is not in the catalogue, so a
// caller can tell whether anything opened.
bool MainUI::OpenIfBuilt(UIType type, std::any userData) {
    if (!engine::Catalogue::Get().Exists(ScreenAddress(type))) {
        engine::Log::Warning("MainUI: the screen {} is not in this build", EnumNames<UIType>::Name(type));
        UIManager::Instance()->ShowNotice("Coming soon");
        return false;
    }
    UIManager::Instance()->ShowUI(type, std::move(userData));
    return true;
}

void MainUI::OpenStoreFromCounter(std::initializer_list<UIType> blockers) {
    MainUI* menu = Current();
    if (!menu || menu->mBtns.empty() || !menu->mBtns[0] || !menu->mBtns[0]->mToggle) return;
    // One blocker that is loaded and active is enough to ignore the press, without a notice.
    for (UIType type : blockers) {
        const UICache* cache = UIManager::Instance()->GetUI(type);
        if (cache && cache->isLoaded() && cache->IsActive()) return;
    }
    // The "+" of a counter leads to the store; while it is locked, say when it opens.
    if (!menu->mBtns[0]->mToggle->interactable()) {
        TellWhyTabIsLocked(kStore);
        return;
    }
    menu->SelectPanel(kStore);
}

// The store, heroes and upgrades views are not listed, as OnPanelMounted fills them at run time.
void MainUI::Reflect(engine::Reflector<MainUI>& r) {
    r.Base<UIBase>()
        .Field("mScrollView", &MainUI::mScrollView)
        .Field("mBtns", &MainUI::mBtns)
        .Field("ui_BottomView", &MainUI::ui_BottomView)
        .Field("ui_PlayView", &MainUI::ui_PlayView)
        .Field("ui_Setting", &MainUI::ui_Setting);
}

}  // namespace game

SW_COMPONENT(game::MainUI)
