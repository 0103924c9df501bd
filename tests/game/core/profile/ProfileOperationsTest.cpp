/*
 * Exercises UserInfoManager's changes to the profile: coins, diamonds, hero cards and levels,
 * scene progress and daily quest counters. The fixture gives each test a fresh profile and hooks
 * recorders onto the static GameEvent events. A test calls the manager and then compares the
 * stored fields, the callbacks that ran and, for balances and cards, the exact sequence of
 * announced values. Starting states are often written straight into manager._data, which the
 * manager then works on.
 */
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Records what the profile announced.
class ProfileOperationsTest : public save_test::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Built from the same `now` that the base fixture's clock returns, so profile and clock
        // agree at the start.
        manager._data = UserInfoModel::CreateFresh(now);
        GameEvent::OnUserCoinChanged.Add([this](double v) { coins.push_back(v); });
        GameEvent::OnUserDiamondChanged.Add([this](int32_t v) { diamonds.push_back(v); });
        GameEvent::OnUserCarNumberChanged.Add([this](int32_t v) { cards.push_back(v); });
        GameEvent::OnGetNewHero.Add([this] { ++newHeroes; });
    }
    void TearDown() override {
        // The handlers capture this fixture while the events are static and outlive it. Left in
        // place, an announcement in a later test would call into a destroyed object.
        GameEvent::OnUserCoinChanged.Clear();
        GameEvent::OnUserDiamondChanged.Clear();
        GameEvent::OnUserCarNumberChanged.Clear();
        GameEvent::OnGetNewHero.Clear();
        SaveTest::TearDown();
    }

    UserInfoManager manager;
    std::vector<double> coins;
    std::vector<int32_t> diamonds;
    std::vector<int32_t> cards;
    int newHeroes = 0;
};

TEST_F(ProfileOperationsTest, CoinsAnnounceTheNewBalance) {
    // Five billion does not fit in 32 bits, so a balance narrowed on the way would show. The first
    // announced value equals the amount added, so a fresh profile must start with no coins.
    manager.AddMoney(5'000'000'000);
    manager.SetMoney(40);
    EXPECT_EQ(coins, (std::vector<double>{5'000'000'000.0, 40.0}));
}

TEST_F(ProfileOperationsTest, SpendingPaysOnlyWhatThePurseHolds) {
    // Spending the whole balance is allowed (100 - 100 leaves 0), one coin more is refused, and
    // spending 0 counts as a success that still announces the unchanged 100.
    const struct {
        int64_t balance;
        int64_t use;
        bool pays;
    } cases[] = {{100, 100, true}, {100, 101, false}, {100, 0, true}, {0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.use);
        manager._data.money = c.balance;
        // The callback-free call that ends each round can announce a balance too, so the record is
        // emptied before the next one.
        coins.clear();
        int succeeded = 0, failed = 0;
        manager.UseMoney(c.use, [&] { ++succeeded; }, [&] { ++failed; });
        EXPECT_EQ(manager.money(), c.pays ? c.balance - c.use : c.balance);
        EXPECT_EQ(succeeded, c.pays ? 1 : 0);
        EXPECT_EQ(failed, c.pays ? 0 : 1);
        EXPECT_EQ(coins, c.pays ? std::vector<double>{static_cast<double>(c.balance - c.use)} : std::vector<double>{});
        // Either callback may be absent.
        manager.UseMoney(c.use);
    }
}

TEST_F(ProfileOperationsTest, ShortDiamondsShowTheNoticeAndChangeNothing) {
    int notices = 0, succeeded = 0, failed = 0;
    manager.partners.showGemsNotice = [&] { ++notices; };
    manager.AddDiamond(30);
    // One diamond more than the 30 held: the notice shows once, only the failure callback runs,
    // and no balance is announced, which is why the final list is just 30 and 0.
    manager.UseDiamond(31, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(manager._data.mDiamond, 30);
    EXPECT_EQ((std::tuple{notices, succeeded, failed}), (std::tuple{1, 0, 1}));
    manager.UseDiamond(30, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(manager._data.mDiamond, 0);
    EXPECT_EQ((std::tuple{notices, succeeded, failed}), (std::tuple{1, 1, 1}));
    EXPECT_EQ(diamonds, (std::vector<int32_t>{30, 0}));
}

TEST_F(ProfileOperationsTest, FirstCardsMakeAHeroOwned) {
    // The second value is the level and the third the card count, so the first hero is not owned
    // and the second is at level 3 with 4 cards. AddCard takes the position in this list, counted
    // from 0, not the first value of an entry.
    manager._data.mHeroInfo = {{1, 0, 0, 1, 10}, {2, 3, 4, 11, 20}};
    manager.AddCard(0, 0);  // no cards: still not owned, but the count is announced
    EXPECT_EQ(manager._data.mHeroInfo[0].level, 0);
    manager.AddCard(0, 2);
    manager.AddCard(0, 1);
    manager.AddCard(1, 5);
    // 0 + 2 + 1 cards make 3, and only the first real cards lift the level from 0 to 1. The second
    // hero goes from 4 to 9 cards and stays at level 3.
    EXPECT_EQ(manager._data.mHeroInfo[0], (HeroInfoModel{1, 1, 3, 1, 10}));
    EXPECT_EQ(manager._data.mHeroInfo[1], (HeroInfoModel{2, 3, 9, 11, 20}));
    EXPECT_EQ(newHeroes, 1);
    // Announced is the number of cards added, not the new total: the third entry is 1, not 3.
    EXPECT_EQ(cards, (std::vector<int32_t>{0, 2, 1, 5}));
}

TEST_F(ProfileOperationsTest, LevellingAHeroSpendsItsCards) {
    manager._data.mHeroInfo = {{1, 1, 5, 1, 10}};
    std::vector<bool> results;
    // Six cards are more than the 5 held, so this reports false and changes nothing. The next call
    // spends all 5 for level 2, and the last costs 0, has no callback and reaches level 3.
    manager.LevelUpHeroWithId(0, 6, [&](bool ok) { results.push_back(ok); });
    manager.LevelUpHeroWithId(0, 5, [&](bool ok) { results.push_back(ok); });
    manager.LevelUpHeroWithId(0, 0);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(manager._data.mHeroInfo[0].level, 3);
    EXPECT_EQ(manager._data.mHeroInfo[0].count, 0);
}

TEST_F(ProfileOperationsTest, WinningMovesTheSceneOnButReplayingNeverLowersIt) {
    manager._data.mthemeInfo = {{0, 1, 1}, {1, 1, 1}};
    manager._data.mCurrentIdx = 1;
    int32_t wave = 0;
    manager.partners.currentWave = [&] { return wave; };
    // The level moves to wave + 1 only when that is higher than before: wave 2 gives 3, replaying
    // waves 0 and 1 leaves 3, and wave 3 gives 4.
    const struct {
        int32_t wave;
        int32_t leveleId;
        int32_t maxLevelId;
    } steps[] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {0, 3, 3}, {1, 3, 3}, {3, 4, 4}};
    for (const auto& s : steps) {
        wave = s.wave;
        manager.NextLevel(1);
        EXPECT_EQ(manager._data.mthemeInfo[1], (ThemeModel{1, s.leveleId, s.maxLevelId})) << "wave " << s.wave;
    }
    EXPECT_EQ(manager._data.mthemeInfo[0], (ThemeModel{0, 1, 1}));
}

TEST_F(ProfileOperationsTest, EachQuestKindCountsOnItsOwnCounter) {
    int refreshes = 0;
    manager.partners.refreshQuestDot = [&] { ++refreshes; };
    const UserInfoModel& p = manager._data;
    const struct {
        QuestType type;
        // Points into the manager's own profile, so the same table reads live values both while
        // counting and after the reset.
        const int32_t* counter;
    } cases[] = {{QuestType::playGames, &p.todayPlayTimes},
                 {QuestType::upgrades, &p.todayUpgradeTimes},
                 {QuestType::killEnemies, &p.todayKillEnemies},
                 {QuestType::openChests, &p.todayChestsTimes},
                 {QuestType::killBosses, &p.todayKillBossTimes}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Kind i is reported i + 1 times, so every counter ends at a different number and a
        // mixed-up pair would show. The calls total 1 + 2 + 3 + 4 + 5 = 15, one dot refresh each.
        for (size_t k = 0; k <= i; ++k) manager.OnDailyAddProgress(cases[i].type);
        for (size_t j = 0; j < std::size(cases); ++j)
            EXPECT_EQ(*cases[j].counter, j <= i ? static_cast<int32_t>(j + 1) : 0) << i << " " << j;
    }
    EXPECT_EQ(refreshes, 15);

    manager._data.todayDailyInfo = {{3, true}};
    manager._data.isTodayGetAll = true;
    // Moves the clock on from 08:40, so the refresh stamp checked below has to be taken during the
    // reset.
    now = save_test::Dec23(20, 0);
    manager.ResetDailyQuest();
    for (const auto& c : cases) EXPECT_EQ(*c.counter, 0);
    EXPECT_TRUE(p.todayDailyInfo.empty());
    EXPECT_FALSE(p.isTodayGetAll);
    EXPECT_EQ(p.lastRefreshDailyTime, now);
}

}  // namespace
}  // namespace game
