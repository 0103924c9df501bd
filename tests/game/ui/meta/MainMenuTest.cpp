// The shipped main menu on the booted flow: the level-reward bar and its dot, the daily-quest
// dot, the heroes tab's dot after a new hero, and the last panel that is never selected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/config/QuestManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/ui/meta/MainPlay.h"
#include "game/ui/meta/MainHero.h"
#include "game/ui/meta/MainStore.h"
#include "game/ui/meta/MainTabBarItem.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "game/ui/meta/MainUI.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::MainUI;
using game::UIType;
namespace fs = std::filesystem;

class MainMenuTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BeforeMenu();
        game::UIManager::Instance()->ShowUI<MainUI>(UIType::MainUI, false, [this](MainUI* m) { menu = m; });
        for (int i = 0; i < 5 && !menu; ++i) StepFrames(1);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->ui_PlayView, nullptr);
        play = menu->ui_PlayView;
    }
    virtual void BeforeMenu() {}
    static bool Shown(const engine::ui::Image* image) { return image && image->gameObject()->activeSelf(); }
    std::vector<int32_t> Taken(int n) { return std::vector<int32_t>(static_cast<size_t>(n), 1); }

    MainUI* menu = nullptr;
    game::MainPlay* play = nullptr;
};

// Track rows unlock at levels 3, 6, 9, ...: the free column needs one level more than its row
// asks, the second column claims at the row's level.
TEST_F(MainMenuTest, TheRewardBarAndItsDotFollowBothColumnsOfTheTrack) {
    struct Case {
        int levels, freeTaken, payTaken;
        bool dot;
        float bar;
    };
    const Case cases[] = {
        {4, 0, 0, false, 0.8f},   // before the track: the bar fills in fifths
        {5, 0, 0, true, 1.0f},    // the free row of level 3, reached at 4
        {5, 2, 0, true, 1.0f},    // the free column waits for level 10; the second column's first row is due
        {5, 1, 1, false, 0.0f},   // both next rows ask for level 6
        {6, 1, 1, true, 1.0f},    // the second column claims at 6; the free one would need 7
        {6, 1, 2, false, 0.2f},   // so with the second column ahead, level 6 shows no dot
        {7, 1, 1, true, 1.0f},
        {8, 34, 34, false, 0.6f},  // the whole track taken: no column makes the dot due
    };
    for (const Case& c : cases) {
        profile->mTotalLevelCount = c.levels;
        profile->mGetNomalRewardCount = Taken(c.freeTaken);
        profile->mGetPayRewardCount = Taken(c.payTaken);
        play->RefreshProgress();
        SCOPED_TRACE(testing::Message() << "levels " << c.levels << ", taken " << c.freeTaken << "/" << c.payTaken);
        EXPECT_EQ(Shown(play->ui_expDot), c.dot);
        EXPECT_NEAR(play->ui_exp->value(), c.bar, 1e-5f);
    }
}

TEST_F(MainMenuTest, TheQuestDotShowsARewardWaitingAndHidesOnceTheDayIsDone) {
    const auto& rows = game::QuestManager::Instance()->GetAllData();
    ASSERT_GE(rows.size(), 3u);
    profile->lastRefreshDailyPos = 0;  // today: rows 0, 1 and 2
    auto reach = [&](bool reached) {
        const int32_t far = reached ? 1000000 : 0;
        profile->todayPlayTimes = profile->todayKillEnemies = profile->todayUpgradeTimes = far;
        profile->todayChestsTimes = profile->todayKillBossTimes = far;
    };
    reach(false);
    play->CheckQuestDot();
    EXPECT_FALSE(Shown(play->ui_QuestDot)) << "nothing reached";
    ASSERT_EQ(play->_currentQuestData.size(), 3u);
    for (const auto& q : play->_currentQuestData) EXPECT_EQ(profile->todayDailyInfo.count(q.ID), 1u) << q.ID;

    reach(true);
    play->CheckQuestDot();
    EXPECT_TRUE(Shown(play->ui_QuestDot)) << "a reached quest waits to be taken";

    for (int i = 0; i < 3; ++i) profile->todayDailyInfo[rows[static_cast<size_t>(i)].ID] = true;
    play->CheckQuestDot();
    EXPECT_TRUE(Shown(play->ui_QuestDot)) << "all three taken: the all-done reward waits";

    profile->isTodayGetAll = true;
    play->CheckQuestDot();
    EXPECT_FALSE(Shown(play->ui_QuestDot));
}

TEST_F(MainMenuTest, TheHeroesTabKeepsItsDotAfterANewHeroUntilItIsOpened) {
    profile->mIsUnlockShop = true;
    StepFrames(2);
    game::MainTabBarItem* heroes = menu->mBtns[1];
    ASSERT_TRUE(heroes->mToggle->interactable()) << "the unlocked store opens the heroes tab";
    profile->mHeroInfo.clear();  // nobody to level: only the new hero can raise the dot
    heroes->CheckIsCanShowDot();
    EXPECT_FALSE(Shown(heroes->ui_Dot));
    game::GameEvent::OnGetNewHero.Raise();
    EXPECT_TRUE(Shown(heroes->ui_Dot));
    menu->RefreshUI();
    EXPECT_TRUE(Shown(heroes->ui_Dot)) << "a refresh keeps the news";
    ASSERT_TRUE(menu->SelectPanel(1));
    EXPECT_FALSE(Shown(heroes->ui_Dot));
    EXPECT_FALSE(heroes->_isNew);
}

TEST_F(MainMenuTest, TheLastPanelIsNeverSelectedAndTheViewSpringsBack) {
    StepFrames(2);
    EXPECT_FALSE(menu->SelectPanel(4));
    EXPECT_FALSE(menu->mBtns[4]->mToggle->interactable());
    menu->mScrollView->GoToScreen(4);  // as a drag past the upgrades would
    StepSeconds(2);
    EXPECT_EQ(menu->mScrollView->currentPage(), 3);
    EXPECT_TRUE(menu->mBtns[3]->mToggle->isOn());
    EXPECT_FALSE(menu->mBtns[4]->mToggle->isOn());
    // With the store locked a drag onto the heroes springs back to play.
    menu->mScrollView->GoToScreen(1);
    StepSeconds(2);
    EXPECT_EQ(menu->mScrollView->currentPage(), 2);
    EXPECT_TRUE(menu->mBtns[2]->mToggle->isOn());
}

// The shipped store, heroes and upgrades panels are mounted into their pages, stretched over
// them, in place of the pages' placeholders.
TEST_F(MainMenuTest, TheShippedPanelsAreMountedIntoTheirPages) {
    StepFrames(3);
    ASSERT_NE(menu->ui_SotreView, nullptr);
    ASSERT_NE(menu->ui_HeroView, nullptr);
    ASSERT_NE(menu->ui_UpgradeView, nullptr);
    for (game::UIViewBase* view : std::vector<game::UIViewBase*>{menu->ui_SotreView, menu->ui_HeroView, menu->ui_UpgradeView}) {
        engine::Transform* page = view->transform()->parent();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->gameObject()->name(), view->gameObject()->name()) << "the page is named as its panel";
        EXPECT_EQ(page->parent(), menu->mScrollView->content()->transform());
        auto* rect = view->rectTransform;
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
        for (engine::Transform* child : page->children())
            if (child->gameObject()->name() == "Empty") EXPECT_FALSE(child->gameObject()->activeSelf());
    }
}

// The upgrade tab's dot follows the upgrade panel: shown while a stat can be levelled.
TEST_F(MainMenuTest, TheUpgradeTabsDotFollowsWhatTheUpgradePanelCanLevel) {
    StepFrames(3);
    ASSERT_NE(menu->ui_UpgradeView, nullptr);
    ASSERT_FALSE(menu->ui_UpgradeView->mItems.empty());
    game::MainTabBarItem* upgrades = menu->mBtns[3];
    for (auto* item : menu->ui_UpgradeView->mItems) item->mIsCanUpgrade = false;
    upgrades->CheckIsCanShowDot();
    EXPECT_FALSE(Shown(upgrades->ui_Dot));
    menu->ui_UpgradeView->mItems.back()->mIsCanUpgrade = true;
    upgrades->CheckIsCanShowDot();
    EXPECT_TRUE(Shown(upgrades->ui_Dot));
    ASSERT_TRUE(menu->SelectPanel(3));
    EXPECT_FALSE(Shown(upgrades->ui_Dot)) << "opening the tab clears its dot";
}

}  // namespace
