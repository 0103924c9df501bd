// The heroes panel and the hero screen through their prefabs: the records a fresh profile gets,
// a hero levelled with its cards and coins (and not without them), a hero found through its
// first cards, and the hero put into use.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/config/HeroManager.h"
#include "game/ui/meta/HeroInfoUI.h"
#include "game/ui/meta/MainHero.h"
#include "game/ui/meta/MainHeroItem.h"
#include "tests/game/ui/meta/MetaScreenTest.h"

namespace {

using game::MainHero;
using game::MainPanel;

// Checks the heroes panel by changing the profile's cards and coins, tapping elements by path, and
// comparing what is shown with the stored records. SetUp loads the panel on top of the base
// fixture's fresh profile, whose money is set to 0, so each test grants the coins it needs. Find
// returns active elements only, so a null result means hidden or absent, and the tests read
// visibility from it. The tap tests go in order: select a hero's card, use the buttons this
// reveals, then step frames while the hero screen opens or closes.
class MainHeroTest : public meta_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        panel = LoadPanel<MainHero>(MainPanel::Hero);
        ASSERT_NE(panel, nullptr);
    }
    // The base fixture names the panel's host MainUI, so each panel path starts there; the hero
    // screen's paths start at HeroInfoUI instead.
    const std::string P = "MainUI/HeroView/";
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->GetComponent<engine::ui::Text>() ? go->GetComponent<engine::ui::Text>()->text() : "<none>";
    }
    // Counts from 0 while ids and element names count from 1: hero(3) has id 4 and is Hero4 in
    // paths.
    game::HeroInfoModel& hero(int i) { return profile->_data.mHeroInfo[static_cast<size_t>(i)]; }
    // Takes a row position from 0, not an id. Row(0) prices the first hero's step from level 1 to
    // 2, Row(1) the step from 2 to 3.
    const game::HeroBean& Row(int position) { return game::HeroManager::Instance()->GetDataBuyId(position); }

    MainHero* panel = nullptr;
};

TEST_F(MainHeroTest, AFreshProfileOwnsTheFirstHeroInUseAndKnowsAllSix) {
    ASSERT_EQ(profile->_data.mHeroInfo.size(), 6u);
    EXPECT_EQ(hero(0).level, 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("hero " + std::to_string(i + 1));
        EXPECT_EQ(hero(i).id, i + 1);
        // Ten rows for each hero, without gaps: i = 2 gives 21 to 30.
        EXPECT_EQ(hero(i).start, i * 10 + 1);
        EXPECT_EQ(hero(i).end, i * 10 + 10);
        if (i > 0) EXPECT_EQ(hero(i).level, 0);
        EXPECT_EQ(Find(P + "**/Hero" + std::to_string(i + 1) + "/HMask") != nullptr, i > 0);
    }
    EXPECT_EQ(TextOf(P + "HTopText"), "(1 / 6)");
    EXPECT_NE(Find(P + "**/Hero1/**/HInUse"), nullptr);
    EXPECT_EQ(TextOf(P + "**/Hero1/**/HCards"), "0 / 1");
    EXPECT_EQ(Find(P + "**/Hero1/**/HUpdate"), nullptr) << "no cards yet";
}

TEST_F(MainHeroTest, AHeroLevelsWithItsCardsAndCoinsThroughTheHeroScreen) {
    const game::HeroBean& first = Row(0);  // level 1 -> 2
    profile->AddCard(0, first.Card_cost);
    // No frame is stepped between the change of money and the check, so the card has to follow the
    // wallet at once.
    profile->SetMoney(first.Coin_cost - 1);
    EXPECT_EQ(Find(P + "**/Hero1/**/HUpdate"), nullptr) << "a coin short";
    // The 7 extra coins must be left after paying, which tells a deduction of the price from a
    // wallet simply emptied.
    profile->SetMoney(first.Coin_cost + 7);
    EXPECT_NE(Find(P + "**/Hero1/**/HUpdate"), nullptr) << "exactly the cards, enough coins";

    ASSERT_TRUE(Click(P + "**/Hero1/HSelectBtn"));
    EXPECT_NE(Find(P + "**/Hero1/**/HLevelUp"), nullptr);
    EXPECT_EQ(Find(P + "**/Hero1/**/HInfo"), nullptr);
    EXPECT_EQ(Find(P + "**/Hero1/**/HUse"), nullptr) << "already in use";
    ASSERT_TRUE(Click(P + "**/Hero1/**/HLevelUp"));
    StepSeconds(0.4, kFrame);
    ASSERT_TRUE(IsShown(game::UIType::HeroInfoUI));
    EXPECT_EQ(TextOf("HeroInfoUI/**/Level"), "Lv.1 -> 2");
    EXPECT_EQ(TextOf("HeroInfoUI/**/CardInfo"), "1 / 1");
    EXPECT_EQ(TextOf("HeroInfoUI/**/Money"), std::to_string(first.Coin_cost));

    ASSERT_TRUE(Click("HeroInfoUI/**/LevelUp"));
    EXPECT_EQ(hero(0).level, 2);
    EXPECT_EQ(hero(0).count, 0);
    EXPECT_EQ(profile->money(), 7);
    EXPECT_EQ(TextOf("HeroInfoUI/**/Level"), "Lv.2 -> 3");
    EXPECT_EQ(TextOf("HeroInfoUI/**/CardInfo"), "0 / " + std::to_string(Row(1).Card_cost));
    // Click returns false for a button that is not interactable as well as for one that is absent.
    EXPECT_FALSE(Click("HeroInfoUI/**/LevelUp")) << "the next level's cards are not there";
    // The skill rows above the new level stay covered.
    EXPECT_EQ(Find("HeroInfoUI/**/Skill1/Mask"), nullptr);
    EXPECT_NE(Find("HeroInfoUI/**/Skill2/Mask"), nullptr);

    ASSERT_TRUE(Click("HeroInfoUI/**/Close"));
    StepSeconds(0.3, kFrame);
    EXPECT_FALSE(IsShown(game::UIType::HeroInfoUI));
    EXPECT_EQ(TextOf(P + "**/Hero1/**/HLevelTxt"), "2");
}

// The button follows the wallet, but a press that gets through anyway (the wallet changed
// under an open screen) still pays cards and coins together or not at all.
TEST_F(MainHeroTest, ALevelUpShortOfCardsOrCoinsChangesNothing) {
    const game::HeroBean& first = Row(0);
    struct Case {
        const char* what;
        int32_t cards;
        int32_t coins;
    };
    // With a price of one card the cases are 0 cards with coins to spare, and 3 cards with one
    // coin too few.
    const Case cases[] = {
        {"a card short", first.Card_cost - 1, first.Coin_cost + 5},
        {"a coin short", first.Card_cost + 2, first.Coin_cost - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each pass with exactly the price, because HLevelUp has to be on offer to open the
        // screen; the shortage is set only afterwards.
        hero(0).count = first.Card_cost;
        profile->SetMoney(first.Coin_cost);
        ASSERT_TRUE(Click(P + "**/Hero1/HSelectBtn"));
        ASSERT_TRUE(Click(P + "**/Hero1/**/HLevelUp"));
        StepSeconds(0.4, kFrame);
        engine::GameObject* root = Find("HeroInfoUI");
        game::HeroInfoUI* screen = root ? root->GetComponent<game::HeroInfoUI>() : nullptr;
        ASSERT_NE(screen, nullptr);

        hero(0).count = c.cards;
        profile->SetMoney(c.coins);
        // Calls the handler directly, since Click refuses a button that is not interactable and
        // the payment check would go untested.
        screen->OnButtonClick(screen->ui_LevelUp);
        EXPECT_EQ(hero(0).level, 1);
        // Cards and coins are both compared, so taking one before finding the other short would
        // show.
        EXPECT_EQ(hero(0).count, c.cards);
        EXPECT_EQ(profile->money(), c.coins);

        ASSERT_TRUE(Click("HeroInfoUI/**/Close"));
        StepSeconds(0.3, kFrame);
    }
}

TEST_F(MainHeroTest, AHeroFoundInAChestCanBePutIntoUse) {
    // Cards for a hero at level 0 bring it to level 1, which removes its mask and raises the owned
    // count to 2.
    profile->AddCard(3, 2);
    EXPECT_EQ(hero(3).level, 1);
    EXPECT_EQ(Find(P + "**/Hero4/HMask"), nullptr);
    EXPECT_EQ(TextOf(P + "HTopText"), "(2 / 6)");
    ASSERT_TRUE(Click(P + "**/Hero4/HSelectBtn"));
    EXPECT_NE(Find(P + "**/Hero4/**/HInfo"), nullptr) << "no coins: information only";
    ASSERT_TRUE(Click(P + "**/Hero4/**/HUse"));
    // The choice is stored as the position from 0, so Hero4 is 3.
    EXPECT_EQ(profile->_data.mHeroChooseId, 3);
    EXPECT_NE(Find(P + "**/Hero4/**/HInUse"), nullptr);
    EXPECT_EQ(Find(P + "**/Hero1/**/HInUse"), nullptr);
    // Selecting another card closes the first one's bar.
    ASSERT_TRUE(Click(P + "**/Hero1/HSelectBtn"));
    EXPECT_EQ(Find(P + "**/Hero4/**/HInfo"), nullptr);
    EXPECT_NE(Find(P + "**/Hero1/**/HUse"), nullptr);
}

}  // namespace
