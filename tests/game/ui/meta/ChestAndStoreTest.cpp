// Chests and the store through their prefabs: the free first chest, each chest kind rolled from
// a fixed seed and credited as shown, cards kept by a quit in the middle of an opening, the
// day's limit of video chests and its midnight reset, and every diamond price that cannot be
// paid ending at the diamond prompt with nothing changed.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/ChestBean.h"
#include "game/core/config/CardsManager.h"
#include "game/ui/meta/BoxUI.h"
#include "game/ui/meta/BoxUIItem.h"
#include "game/ui/meta/ChestRoll.h"
#include "game/ui/meta/MainHero.h"
#include "game/ui/meta/MainStore.h"
#include "game/ui/meta/MainStoreItem.h"
#include "tests/game/ui/meta/MetaScreenTest.h"

namespace {

using game::MainPanel;
using game::UIType;

// Plays the store and chest screens by clicking objects found by path, and compares the profile
// before and after. SetUp loads the heroes panel and then the store; a test sets up the profile,
// OpenFromStore goes from the store entry through the preview to the chest, and FinishOpening
// plays the opening until the coins are collected. Cards are credited as soon as the chest is
// opened, but coins only when it is left or another is bought from it. Tests therefore measure
// cards right after OpenFromStore and leave the coins to FinishOpening.
class ChestAndStoreTest : public meta_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        // The hero records come with the heroes panel.
        ASSERT_NE(LoadPanel<game::MainHero>(MainPanel::Hero), nullptr);
        store = LoadPanel<game::MainStore>(MainPanel::Store);
        ASSERT_NE(store, nullptr);
    }
    // The spelling is that of the objects in the prefab, so the lookups depend on it.
    const std::string P = "MainUI/SotreView/";
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->GetComponent<engine::ui::Text>() ? go->GetComponent<engine::ui::Text>()->text() : "<none>";
    }
    // A copy of the counts in record order, where the hero with Hero_id n is at index n - 1.
    std::vector<int32_t> Cards() const {
        std::vector<int32_t> out;
        for (const auto& h : profile->_data.mHeroInfo) out.push_back(h.count);
        return out;
    }
    // Gives the cards gained per hero. The second list must be at least as long as the first,
    // because it is read at each index of the first.
    static std::vector<int32_t> Minus(std::vector<int32_t> a, const std::vector<int32_t>& b) {
        for (size_t i = 0; i < a.size(); ++i) a[i] -= b[i];
        return a;
    }
    // Null until the chest screen has loaded. Helpers fetch it again when they need it and do not
    // keep it between openings.
    game::BoxUI* Box() {
        game::UICache* c = game::UIManager::Instance()->GetUI(UIType::BoxUI);
        return c && c->isLoaded() ? dynamic_cast<game::BoxUI*>(c->UI()) : nullptr;
    }
    /// Presses a store entry and the preview's button that gets the chest.
    void OpenFromStore(const std::string& entry, const std::string& previewButton) {
        // A failed assertion in this helper leaves only the helper; the calling test goes on, so
        // tests check the screen or the profile again afterwards.
        ASSERT_TRUE(Click(P + "**/" + entry + "/ItemBtn")) << entry;
        StepSeconds(0.3, kFrame);
        ASSERT_TRUE(IsShown(UIType::BoxNoticeUI));
        ASSERT_TRUE(Click("BoxNoticeUI/**/" + previewButton)) << previewButton;
        StepFrames(3, kFrame);
    }
    /// Waits for the chest, turns the cards, checks the faces show what was credited, collects.
    void FinishOpening(const std::vector<int32_t>& credited) {
        ASSERT_TRUE(IsShown(UIType::BoxUI));
        EXPECT_EQ(Find("BoxUI/**/Close"), nullptr) << "no leaving before the cards are shown";
        ASSERT_NE(Box()->ui_Bg, nullptr);
        ASSERT_NE(Box()->ui_Bg->runtimeController(), nullptr) << "the chest animation loaded";
        // The chest takes about a second to drop in: the Open button must still be missing after
        // 0.5 seconds and be there after 1.2.
        StepSeconds(0.5, kFrame);
        EXPECT_EQ(Find("BoxUI/**/Open"), nullptr) << "the chest is still dropping in";
        StepSeconds(0.7, kFrame);
        ASSERT_TRUE(Click("BoxUI/**/Open"));
        // Only 0.15 seconds into the flip the cards still show their backs. The further 0.65
        // seconds below bring it to 0.8, when the counts must be visible.
        StepSeconds(0.15, kFrame);
        for (game::BoxUIItem* slot : Box()->mItems)
            if (slot->gameObject()->activeSelf())
                EXPECT_FALSE(slot->ui_Icon->gameObject()->activeSelf()) << "faces turn half way through the flip";
        StepSeconds(0.65, kFrame);
        game::BoxUI* box = Box();
        int faces = 0;
        for (game::BoxUIItem* slot : box->mItems) {
            if (!slot->gameObject()->activeSelf()) continue;
            ++faces;
            EXPECT_TRUE(slot->ui_CountText->gameObject()->activeSelf());
        }
        for (const game::ChestCard& c : box->_roll.cards) {
            const std::string shown = "X" + std::to_string(c.count);
            // The count is looked for on any visible slot, since the order of the slots is not
            // part of the check.
            bool found = false;
            for (game::BoxUIItem* slot : box->mItems)
                found |= slot->gameObject()->activeSelf() && slot->ui_CountText->text() == shown;
            EXPECT_TRUE(found) << shown;
            // At least, not exactly: a caller may pass the heroes' full card counts in place of
            // what this one chest added.
            EXPECT_GE(credited[static_cast<size_t>(c.card->Hero_id - 1)], c.count);
        }
        // At most three faces are shown, however many cards were rolled.
        EXPECT_EQ(faces, static_cast<int>(std::min<size_t>(box->_roll.cards.size(), 3)));
        EXPECT_EQ(TextOf("BoxUI/**/MoneyText"), std::to_string(box->_coinCount));
        const int64_t before = profile->money();
        // Read before the click, because leaving the screen pays the coins and closes it.
        const int32_t coins = box->_coinCount;
        ASSERT_TRUE(Click("BoxUI/**/Close"));
        EXPECT_EQ(profile->money(), before + coins);
        // Both ends of the coin range in the chest's table row are allowed.
        EXPECT_GE(coins, box->_data->gold_low);
        EXPECT_LE(coins, box->_data->gold_max);
        StepSeconds(0.3, kFrame);
        EXPECT_FALSE(IsShown(UIType::BoxUI));
    }
    void WatchVideosThatPay() {
        // Answers within the request itself, first with the reward and then with the close report,
        // so the chest is opened before the click returns. The counter tells how many videos were
        // asked for.
        game::RewardedVideo::SetProvider([this](auto, auto success, auto, auto close) {
            ++videos;
            if (success) success();
            if (close) close(true);
        });
    }

    game::MainStore* store = nullptr;
    int videos = 0;
};

TEST_F(ChestAndStoreTest, TheFirstChestIsFreeAndHoldsTheFirstCard) {
    EXPECT_NE(Find(P + "**/Box1/**/FreeView"), nullptr);
    EXPECT_EQ(Find(P + "**/Box1/**/AdView"), nullptr);
    const auto before = Cards();
    OpenFromStore("Box1", "FreeBtn");
    // The free chest is used up at the moment of opening, not when its cards are collected.
    EXPECT_FALSE(profile->_data.isFirstGetBox);
    const auto got = Minus(Cards(), before);
    const game::CardsBean& first = game::CardsManager::Instance()->GetAllData()[0];
    // Exactly one card, for the hero of the first row in the card table, and nothing for the
    // others. Hero_id starts at 1, hence the - 1.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i == static_cast<size_t>(first.Hero_id - 1) ? 1 : 0);
    EXPECT_EQ(profile->_data.todayChestsTimes, 1);
    game::BoxUI* box = Box();
    ASSERT_EQ(box->_roll.cards.size(), 1u);
    EXPECT_FALSE(box->mItems[0]->gameObject()->activeSelf());
    EXPECT_TRUE(box->mItems[1]->gameObject()->activeSelf()) << "a single card takes the centre";
    EXPECT_FALSE(box->mItems[2]->gameObject()->activeSelf());
    FinishOpening(got);
    // From now on the video chest shows its day's count.
    EXPECT_EQ(Find(P + "**/Box1/**/FreeView"), nullptr);
    // The free chest did not use a video, so all five of the day's are left.
    EXPECT_EQ(TextOf(P + "**/Box1/**/AdCount"), "5/<color=#FF0036>5</color>");
}

TEST_F(ChestAndStoreTest, CardsWonBeforeAnyHeroRecordExistsStillLand) {
    profile->_data.mHeroInfo.clear();  // a profile whose heroes panel was never shown
    profile->_data.isFirstGetBox = false;
    // Exactly the price of this chest.
    profile->_data.mDiamond = 150;
    OpenFromStore("Box2", "UseDiamond");
    // The opening has to create all six records before it adds cards, or there would be nothing to
    // add them to.
    ASSERT_EQ(profile->_data.mHeroInfo.size(), 6u);
    EXPECT_EQ(profile->_data.mHeroInfo[0].level, 1) << "the first hero is owned from the start";
    // Summed directly and not through Minus: the records did not exist before the opening, so
    // there is no earlier list to subtract.
    int32_t total = 0;
    for (const auto& h : profile->_data.mHeroInfo) total += h.count;
    const game::BoxUI* box = Box();
    EXPECT_EQ(total, box->_data->normal_count + box->_data->epic_count + box->_data->legend_count);
}

TEST_F(ChestAndStoreTest, EachChestKindRollsFromItsSeedAndCreditsWhatItShows) {
    profile->_data.isFirstGetBox = false;
    WatchVideosThatPay();
    struct Kind {
        const char* entry;
        const char* button;
        int chestId;
    };
    for (const Kind& kind : {Kind{"Box1", "WatchAdBtn", 1}, Kind{"Box2", "UseDiamond", 2}, Kind{"Box3", "UseDiamond", 3}}) {
        SCOPED_TRACE(kind.entry);
        std::vector<int32_t> firstRoll;
        for (int round = 0; round < 2; ++round) {
            // Refilled in each round, so a diamond chest can be paid for whatever the earlier
            // rounds cost.
            profile->_data.mDiamond = 1200;
            // Seeded again before each opening, since the first round has moved the generator on.
            // Both rounds then draw the same sequence and must give the same cards.
            game::RandomUtil::Seed(777);
            const auto before = Cards();
            OpenFromStore(kind.entry, kind.button);
            const auto got = Minus(Cards(), before);
            game::BoxUI* box = Box();
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->_data, nullptr);
            EXPECT_EQ(box->_data->type, kind.chestId);
            const int32_t total = std::accumulate(got.begin(), got.end(), 0);
            // The table row fixes how many cards a chest holds; chance only decides which heroes
            // get them.
            EXPECT_EQ(total, box->_data->normal_count + box->_data->epic_count + box->_data->legend_count);
            for (const game::ChestCard& c : box->_roll.cards) EXPECT_GE(c.count, 1);
            if (round == 0) firstRoll = got;
            else EXPECT_EQ(got, firstRoll) << "the same seed, the same chest";
            FinishOpening(got);
        }
    }
    // Only the first kind is paid for with a video, once in each of its two rounds. All three
    // kinds count as chests of the day, 3 x 2 = 6.
    EXPECT_EQ(videos, 2);
    EXPECT_EQ(profile->_data.mTodayWatchAdCount, 2);
    EXPECT_EQ(profile->_data.todayChestsTimes, 6);
}

TEST_F(ChestAndStoreTest, ADiamondChestCanBeBoughtAgainRightFromItsOpening) {
    profile->_data.isFirstGetBox = false;
    // Enough for two chests at 150 each.
    profile->_data.mDiamond = 300;
    OpenFromStore("Box2", "UseDiamond");
    EXPECT_EQ(profile->_data.mDiamond, 150);
    // The opening is played by hand up to the shown cards, because FinishOpening would leave the
    // screen and the button for another chest is on it.
    StepSeconds(1.2, kFrame);
    ASSERT_TRUE(Click("BoxUI/**/Open"));
    StepSeconds(0.8, kFrame);
    // The second purchase rolls new coins into the same screen, so the first amount has to be kept
    // before the click.
    const int32_t firstCoins = Box()->_coinCount;
    // Taken after the first chest's cards were credited, so the difference below is the second
    // chest alone.
    const auto before = Cards();
    const int64_t money = profile->money();
    ASSERT_TRUE(Click("BoxUI/**/UseDiamond"));
    EXPECT_EQ(profile->_data.mDiamond, 0);
    EXPECT_EQ(profile->money(), money + firstCoins) << "the first chest's coins are paid out";
    const auto got = Minus(Cards(), before);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0),
              Box()->_data->normal_count + Box()->_data->epic_count + Box()->_data->legend_count);
    EXPECT_EQ(Find("BoxUI/**/UseDiamond"), nullptr) << "the new chest plays from the start";
    EXPECT_EQ(profile->_data.todayChestsTimes, 1) << "one opening screen, one chest counted";
    FinishOpening(got);
}

TEST_F(ChestAndStoreTest, CardsSplitAmongTheDrawnHeroesAlwaysGiveEachAtLeastOne) {
    game::RandomUtil::Seed(5);
    // These splits leave nothing to chance: a single hero takes all the cards, and as many cards
    // as heroes means one each.
    EXPECT_EQ(game::ChestRoll::Split(5, 1), std::vector<int32_t>{5});
    EXPECT_EQ(game::ChestRoll::Split(3, 3), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(game::ChestRoll::Split(1, 1), std::vector<int32_t>{1});
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 400; ++i) {
        // One card each is set aside, which leaves four to share, so the first hero's part runs
        // from 1 to 5. Over 400 draws both ends must turn up, and the fixed seed makes the outcome
        // repeatable.
        const auto two = game::ChestRoll::Split(6, 2);
        ASSERT_EQ(two.size(), 2u);
        ASSERT_GE(two[0], 1);
        ASSERT_GE(two[1], 1);
        ASSERT_EQ(two[0] + two[1], 6);
        sawLow |= two[0] == 1;
        sawHigh |= two[0] == 5;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "from 1 + 5 to 5 + 1";
}

TEST_F(ChestAndStoreTest, AQuitDuringTheOpeningKeepsTheCardsAlreadyCredited) {
    profile->_data.isFirstGetBox = false;
    profile->_data.mDiamond = 150;
    const auto before = Cards();
    OpenFromStore("Box2", "UseDiamond");
    const auto got = Minus(Cards(), before);
    ASSERT_GT(std::accumulate(got.begin(), got.end(), 0), 0);
    StepSeconds(0.3, kFrame);  // mid-animation
    // Losing focus stands for the player leaving the app. The save file is then read directly, so
    // what counts is what reached the disk and not what the running profile holds.
    engine::Application::SetFocus(false);
    std::ifstream file(folder / "UserData");
    ASSERT_TRUE(file.good());
    const nlohmann::json saved = nlohmann::json::parse(file);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(saved["mHeroInfo"][i]["count"].get<int>(), before[i] + got[i]);
    // The price is saved along with the cards, so a quit can neither refund the chest nor lose its
    // contents.
    EXPECT_EQ(saved["mDiamond"].get<int>(), 0);
}

TEST_F(ChestAndStoreTest, TheVideoChestStopsAtTheDaysLimitAndComesBackAtMidnight) {
    // The clock stands still at ten seconds to midnight. Stepping frames does not move it, so the
    // five openings all fall on the same day and the countdown still reads 00:00:10 afterwards.
    game::LocalClock::SetSource([] { return game::LocalDateTime::FromLocal(2026, 12, 24, 23, 59, 50, std::chrono::minutes{60}); });
    profile->_data.isFirstGetBox = false;
    // Called after the clock has been replaced, so that the day's count starts out on the fixed
    // date.
    profile->ResetTodayStoreWatchAd();
    store->RefreshUI();
    WatchVideosThatPay();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("video " + std::to_string(i + 1));
        EXPECT_EQ(TextOf(P + "**/Box1/**/AdCount"), std::to_string(5 - i) + "/<color=#FF0036>5</color>");
        OpenFromStore("Box1", "WatchAdBtn");
        ASSERT_TRUE(IsShown(UIType::BoxUI));
        // The heroes' full counts are passed here, which is enough for the lower bound that
        // FinishOpening checks.
        FinishOpening(Cards());
        StepSeconds(0.3, kFrame);  // the preview's close refreshes the entry
    }
    EXPECT_EQ(profile->_data.mTodayWatchAdCount, 5);
    EXPECT_EQ(TextOf(P + "**/Box1/**/AdCount"), "0/<color=#FF0036>5</color>");
    EXPECT_FALSE(Click(P + "**/Box1/ItemBtn")) << "the day's videos are used up";
    StepFrames(2, kFrame);
    EXPECT_EQ(TextOf(P + "**/Box1/**/CountDown"), "Next In: <color=#FF0036>00:00:10</color>");
    EXPECT_FALSE(store->mBoxItems[0]->mIsCanBuy);

    // One second into the next day. RefreshUI is not called this time: the store has to notice the
    // new date by itself within two frames.
    game::LocalClock::SetSource([] { return game::LocalDateTime::FromLocal(2026, 12, 25, 0, 0, 1, std::chrono::minutes{60}); });
    StepFrames(2, kFrame);
    EXPECT_EQ(profile->_data.mTodayWatchAdCount, 0);
    EXPECT_TRUE(store->mBoxItems[0]->mIsCanBuy);
    EXPECT_EQ(Find(P + "**/Box1/**/CountDown"), nullptr);
    EXPECT_EQ(TextOf(P + "**/Box1/**/AdCount"), "5/<color=#FF0036>5</color>");
    EXPECT_TRUE(Click(P + "**/Box1/ItemBtn"));
}

TEST_F(ChestAndStoreTest, AVideoThatDoesNotPayOpensNothingAndSaysWhy) {
    profile->_data.isFirstGetBox = false;
    store->RefreshUI();
    const auto before = Cards();
    struct Case {
        const char* what;
        game::RewardedVideo::Provider provider;
    };
    // Each back-end gives a single answer, so each way of not paying is tested on its own. The
    // null one stands for having no back-end at all.
    const Case cases[] = {
        {"no back-end", nullptr},
        {"not available", [](auto notAvailable, auto, auto, auto) { notAvailable(); }},
        {"failed to show", [](auto, auto, auto fail, auto) { fail(); }},
        {"closed early", [](auto, auto, auto, auto close) { close(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::RewardedVideo::SetProvider(c.provider);
        OpenFromStore("Box1", "WatchAdBtn");
        EXPECT_FALSE(IsShown(UIType::BoxUI));
        EXPECT_TRUE(IsShown(UIType::BoxNoticeUI));
        engine::GameObject* watch = Find("BoxNoticeUI/**/WatchAdBtn");
        ASSERT_NE(watch, nullptr);
        EXPECT_TRUE(watch->GetComponent<engine::ui::Button>()->IsInteractable()) << "ready for another try";
        EXPECT_EQ(profile->_data.mTodayWatchAdCount, 0);
        EXPECT_EQ(Cards(), before);
        // The preview stays open after a failed video, so it is closed here to let the next case
        // start from the store.
        ASSERT_TRUE(Click("BoxNoticeUI/**/Close"));
        StepSeconds(0.3, kFrame);
    }
    EXPECT_NE(Find("ToastUI/**/Notices"), nullptr) << "the player was told";
}

TEST_F(ChestAndStoreTest, DiamondPricesNotCoveredEndAtThePromptWhichLeadsToTheDiamondStore) {
    profile->_data.isFirstGetBox = false;
    profile->_data.mDiamond = 149;
    store->RefreshUI();
    // Unlike a video chest with no videos left, an entry that costs too much can still be pressed.
    // The preview opens, and the price is refused only at its buy button.
    EXPECT_FALSE(store->mBoxItems[1]->mIsCanBuy);
    const auto before = Cards();
    OpenFromStore("Box2", "UseDiamond");
    EXPECT_TRUE(IsShown(UIType::GemsUI));
    EXPECT_FALSE(IsShown(UIType::BoxUI));
    EXPECT_TRUE(IsShown(UIType::BoxNoticeUI)) << "the preview stays";
    EXPECT_EQ(profile->_data.mDiamond, 149);
    EXPECT_EQ(Cards(), before);
    ASSERT_TRUE(Click("GemsUI/**/Close"));
    StepSeconds(0.3, kFrame);
    ASSERT_TRUE(Click("BoxNoticeUI/**/Close"));
    StepSeconds(0.3, kFrame);

    // A coin pack one diamond short, then paid.
    profile->_data.mDiamond = 29;
    ASSERT_TRUE(Click(P + "**/Gold1/ItemBtn"));
    StepSeconds(0.3, kFrame);
    EXPECT_TRUE(IsShown(UIType::GemsUI));
    EXPECT_EQ(profile->money(), 0);
    EXPECT_EQ(profile->_data.mDiamond, 29);
    ASSERT_TRUE(Click("GemsUI/**/Buy"));
    StepSeconds(0.4, kFrame);
    EXPECT_FALSE(IsShown(UIType::GemsUI));
    ASSERT_TRUE(IsShown(UIType::NormalStoreUI));
    EXPECT_EQ(TextOf("NormalStoreUI/**/Gems2/**/Value"), "X500");
    ASSERT_TRUE(Click("NormalStoreUI/**/Gems1/ItemBtn"));
    // The first diamond pack adds 80 to the untouched 29. The coin pack then takes 30, leaving 79,
    // and pays 600 coins.
    EXPECT_EQ(profile->_data.mDiamond, 109);
    ASSERT_TRUE(Click(P + "**/Gold1/ItemBtn"));
    EXPECT_EQ(profile->_data.mDiamond, 79);
    EXPECT_EQ(profile->money(), 600);
    // The 79 diamonds left are still short of the 150 the chest costs.
    EXPECT_TRUE(store->mBoxItems[1]->mIsCanBuy == false);
}

}  // namespace
