// A hero levelled through the real screens (the hero page, its card, the hero screen) with its
// cards and coins, and what the next battle makes of it: the passive bonus of the new level in
// the battle's stats in place of the old one.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

TEST(HeroProgramTest, AHeroLevelledWithCardsAndCoinsFightsTheNextBattleWithItsNewPassive) {
    program_test::ScratchFolder scratch("sw-hero-level");
    const nlohmann::json heroes = ContentTable("Hero");
    const nlohmann::json passives = ContentTable("HeroSkill");
    // The first hero's rows for levels 1 and 2 (its record starts at row 1).
    const nlohmann::json& level1 = heroes[0];
    const nlohmann::json& level2 = heroes[1];
    ASSERT_EQ(level1["Hero_id"], 1);
    ASSERT_EQ(level2["Level"], 2);
    const double atrBefore = passives[level1["Common_id"].get<size_t>() - 1]["ATR"].get<double>();
    const double atrAfter = passives[level2["Common_id"].get<size_t>() - 1]["ATR"].get<double>();
    ASSERT_NE(atrBefore, atrAfter) << "the fixture needs a passive that changes with the level";
    const int cards = level1["Card_cost"].get<int>();
    const int64_t coins = level1["Coin_cost"].get<int64_t>();
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        p["mIsUnlockShop"] = true;
        p["money"] = coins + 7;
        p["mHeroChooseId"] = 0;
        if (p["mHeroInfo"].empty())
            p["mHeroInfo"].push_back({{"id", 1}, {"level", 1}, {"count", 0}, {"start", 1}, {"end", 10}});
        p["mHeroInfo"][0]["level"] = 1;
        p["mHeroInfo"][0]["count"] = cards;
    });

    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    s.Click("MainUI/**/PlayView/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(1);
    const size_t first = s.State();
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.3);
    s.Click("GamePause/**/Back");
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(0.5);
    const size_t menu = s.State();

    s.Click("MainUI/**/BottomView/HeroTab");
    s.Step(1.5);
    s.Click("MainUI/**/Cards/Hero1/**/HSelectBtn");
    s.Step(0.5);
    const size_t offered = s.Click("MainUI/**/Cards/Hero1/**/HLevelUp");
    s.Step(1.5);
    const size_t levelUp = s.Click("HeroInfoUI/**/LevelUp");
    s.Step(0.5);
    const size_t levelled = s.State();
    const size_t again = s.Find("HeroInfoUI/**/LevelUp");
    s.Click("HeroInfoUI/**/Close");
    s.Step(0.5);
    s.Click("MainUI/**/BottomView/PlayTab");
    s.Step(1.5);
    s.Click("MainUI/**/PlayView/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    // The loading screen sets the tower up for the run as it goes.
    s.Step(4);
    const size_t second = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), second) << a.run.errors;

    // The damage rate is a factor starting at one; the hero's passive adds its share.
    const double rateBefore = a[first]["battle"]["stats"]["ATR"].get<double>();
    EXPECT_NEAR(rateBefore, 1.0 + atrBefore, 1e-5) << a[first]["battle"]["stats"].dump();
    EXPECT_EQ(a[offered]["ok"], true) << "the card offers its level-up: " << a[offered].dump();
    EXPECT_EQ(a[levelUp]["ok"], true) << a[levelUp].dump();
    const ordered_json hero = a[levelled]["profile"]["mHeroInfo"][0];
    EXPECT_EQ(hero["level"], 2);
    EXPECT_EQ(hero["count"], 0) << "the level took its cards";
    EXPECT_EQ(a[levelled]["profile"]["money"].get<int64_t>(), a[menu]["profile"]["money"].get<int64_t>() - coins)
        << "and its coins";
    EXPECT_EQ(a[again]["interactable"], false) << "no cards left for another level";
    EXPECT_NEAR(a[second]["battle"]["stats"]["ATR"].get<double>(), rateBefore - atrBefore + atrAfter, 1e-5)
        << "the next battle fights with the new level's passive: " << a[second]["battle"]["stats"].dump();
}

}  // namespace
