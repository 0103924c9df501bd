// The level reward track through the real program and its real screen: each column of a reached
// row is claimed once and pays its kind (coins, diamonds, hero cards, the battle switches, a chest
// taken when its chest screen closes), and a row above the player's level pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

// Each test queues console commands in a Script, plays them in one run of the program, and then
// reads the answers back through the indices the queueing calls returned. No answer exists while
// the script is being built, so a later command cannot depend on an earlier result. The save is
// edited before the run to place the player at, or just below, a row's level. Expected coins and
// diamonds come from the content table, so the checks follow the table when its amounts change.
// Row counts from 0, as the table's array does.
std::string Row(int idx, const std::string& rest) { return "LevelRewardsUI/**/Row" + std::to_string(idx) + "/**/" + rest; }

bool Holds(const ordered_json& list, int idx) {
    for (const auto& v : list)
        if (v == idx) return true;
    return false;
}

TEST(LevelRewardsProgramTest, EachColumnOfAReachedRowIsClaimedOnceAndPaysItsKind) {
    program_test::ScratchFolder scratch("sw-level-rewards");
    const nlohmann::json rows = ContentTable("LevelReward");
    // Rows 0 to 4 are indexed below, and a const JSON array does not check its bounds, so a
    // shorter table has to stop the test here.
    ASSERT_GE(rows.size(), 5u);
    // The shipped track's first rows, which this test walks through.
    ASSERT_GT(rows[0]["coin_free"].get<int>(), 0);
    ASSERT_GT(rows[0]["diamon_pay"].get<int>(), 0);
    ASSERT_TRUE(rows[1]["auto_pay"].get<bool>());
    // This reads as hero 1, three cards: the check near the end expects the first hero record's
    // count to grow by 3.
    ASSERT_EQ(rows[2]["hero_free"], "1,3");
    ASSERT_GT(rows[3]["box_free"].get<int>(), 0);
    ASSERT_TRUE(rows[3]["timescale_pay"].get<bool>());
    const int reachedLevel = rows[3]["IDkey"].get<int>();
    // The player is put exactly at row 3's level, so rows 0 to 3 are reached while row 4 stays
    // above it.
    ASSERT_LT(reachedLevel, rows[4]["IDkey"].get<int>());
    int cardsBefore = 0;
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        p["mTotalLevelCount"] = reachedLevel;
        // The switches start off, so finding them on later shows that the claims turned them on.
        p["isUnlockAutoChoose"] = false;
        p["isAutoChoose"] = false;
        p["isUnlockAddSpeed"] = false;
        // A profile the hero list has not filled in yet gets the first hero's record.
        if (p["mHeroInfo"].empty())
            p["mHeroInfo"].push_back({{"id", 0}, {"level", 0}, {"count", 0}, {"start", 1}, {"end", 10}});
        // Read after the record may have been added, so index 0 exists; the lambda captures by
        // reference, which carries the count out to the final checks.
        cardsBefore = p["mHeroInfo"][0]["count"].get<int>();
    });

    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    const size_t start = s.State();
    s.Open("LevelRewardsUI");
    s.Step(0.5);
    // These three are looked up before the first claim, since claiming changes the row.
    const size_t ready0 = s.Find(Row(0, "NormalBtn"));
    const size_t badge0 = s.Find(Row(0, "CenterBg"));
    const size_t amount0 = s.Find(Row(0, "NormalRewardText"));
    const size_t free0 = s.Click(Row(0, "NormalBtn"));
    // No time is stepped between the two clicks, so the first claim has to shut the button at
    // once.
    const size_t free0Again = s.Click(Row(0, "NormalBtn"));
    const size_t pay0 = s.Click(Row(0, "PayBtn"));
    const size_t pay0Again = s.Click(Row(0, "PayBtn"));
    const size_t taken0 = s.Find(Row(0, "NormalGet"));
    s.Step(2);
    const size_t paid0 = s.State();
    const size_t autoPay = s.Click(Row(1, "PayBtn"));
    s.Step(0.5);
    const size_t autoShown = s.State();
    s.Click("LevelRewardAuto/**/close");
    s.Step(0.5);
    const size_t heroFree = s.Click(Row(2, "NormalBtn"));
    s.Step(0.5);
    const size_t heroShown = s.State();
    const size_t frame = s.Find("LevelRewardHeroUI/**/blue");
    s.Click("LevelRewardHeroUI/**/close");
    s.Step(0.5);
    const size_t speedPay = s.Click(Row(3, "PayBtn"));
    s.Step(0.5);
    s.Click("LevelRewardAuto/**/close");
    s.Step(0.5);
    const size_t chest = s.Click(Row(3, "NormalBtn"));
    s.Step(0.5);
    const size_t chestWait = s.Find(Row(3, "NormalBtn"));
    // Despite its name this state is taken while the chest screen is still open, before the row
    // counts as taken; chestClosed below is the later one.
    const size_t end = s.State();
    s.Step(1.5);
    s.Click("BoxUI/**/Open");
    s.Step(1);
    s.Click("BoxUI/**/Close");
    s.Step(1);
    const size_t chestClosed = s.State();
    const size_t chestTaken = s.Find(Row(3, "NormalGet"));
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    // chestTaken is the highest index read below, so this one check covers every other index too.
    ASSERT_GT(a.run.lines.size(), chestTaken) << a.run.errors;

    EXPECT_EQ(a[ready0]["interactable"], true);
    EXPECT_EQ(a[badge0]["sprite"], "Reward_guan_yelow");
    EXPECT_EQ(a[amount0]["text"], "X" + std::to_string(rows[0]["coin_free"].get<int>()));
    for (size_t once : {free0, pay0, autoPay, heroFree, speedPay}) EXPECT_EQ(a[once]["ok"], true) << a[once].dump();
    for (size_t twice : {free0Again, pay0Again}) EXPECT_EQ(a[twice]["ok"], false) << a[twice].dump();
    EXPECT_EQ(a[taken0]["active"], true) << "the taken mark";
    // Both clicks came before this state, so a double payment would show: with 100 coins at the
    // start and 50 in the row, 150 passes and 200 fails.
    EXPECT_EQ(a[paid0]["profile"]["money"].get<int64_t>(),
              a[start]["profile"]["money"].get<int64_t>() + rows[0]["coin_free"].get<int64_t>());
    EXPECT_EQ(a[paid0]["profile"]["mDiamond"].get<int64_t>(),
              a[start]["profile"]["mDiamond"].get<int64_t>() + rows[0]["diamon_pay"].get<int64_t>());

    EXPECT_TRUE(HasScreen(a[autoShown], "LevelRewardAuto"));
    EXPECT_EQ(a[autoShown]["profile"]["isUnlockAutoChoose"], true) << "automatic choice switched on at once";
    EXPECT_EQ(a[autoShown]["profile"]["isAutoChoose"], true);
    EXPECT_TRUE(HasScreen(a[heroShown], "LevelRewardHeroUI"));
    EXPECT_EQ(a[frame]["active"], true) << "hero 1's card is a normal one";
    EXPECT_EQ(a[chest]["ok"], true);
    EXPECT_EQ(a[chestWait]["interactable"], false) << "a chest reward waits dead for its chest screen";
    EXPECT_TRUE(HasScreen(a[end], "BoxUI"));

    const ordered_json profile = a[end]["profile"];
    EXPECT_EQ(a[heroShown]["profile"]["mHeroInfo"][0]["count"], cardsBefore + 3) << "hero 1 got its three cards";
    EXPECT_EQ(profile["isUnlockAddSpeed"], true);
    // Every taken column is recorded once; the chest's row only when its screen closes.
    EXPECT_EQ(profile["mGetNomalRewardCount"], ordered_json::parse("[0,2]"));
    EXPECT_EQ(profile["mGetPayRewardCount"], ordered_json::parse("[0,1,3]"));
    EXPECT_FALSE(Holds(profile["mGetNomalRewardCount"], 3));
    EXPECT_EQ(a[chestClosed]["profile"]["mGetNomalRewardCount"], ordered_json::parse("[0,2,3]"))
        << "the chest's row is taken when its screen closes";
    EXPECT_EQ(a[chestTaken]["active"], true);
}

TEST(LevelRewardsProgramTest, ARowAboveThePlayersLevelIsLockedAndPaysNothing) {
    program_test::ScratchFolder scratch("sw-level-rewards-locked");
    const nlohmann::json rows = ContentTable("LevelReward");
    // Keeps the level set below at 1 or more.
    ASSERT_GT(rows[0]["IDkey"].get<int>(), 1);
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        // One below the row's level is the closest case that must still be locked: a row at level
        // 5 is tried with a player at 4.
        p["mTotalLevelCount"] = rows[0]["IDkey"].get<int>() - 1;
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    s.Open("LevelRewardsUI");
    s.Step(0.5);
    const size_t badge = s.Find(Row(0, "CenterBg"));
    const size_t padlock = s.Find(Row(0, "PayLock"));
    const size_t free = s.Click(Row(0, "NormalBtn"));
    const size_t pay = s.Click(Row(0, "PayBtn"));
    const size_t end = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), end) << a.run.errors;
    EXPECT_EQ(a[badge]["sprite"], "Reward_guan_blue");
    EXPECT_EQ(a[padlock]["active"], true);
    EXPECT_EQ(a[free]["ok"], false);
    EXPECT_EQ(a[pay]["ok"], false);
    // A refused click must leave no record either, or the row would count as taken once the player
    // reached it.
    EXPECT_TRUE(a[end]["profile"]["mGetNomalRewardCount"].empty());
    EXPECT_TRUE(a[end]["profile"]["mGetPayRewardCount"].empty());
}

}  // namespace
