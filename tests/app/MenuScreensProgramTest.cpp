// The menu's screens as a player meets them in the real program: every hero shows its name,
// the hero screen's card bar, the reward track scrolled by drag and wheel and opened on the
// row with something to claim, and locked tabs and counters that say what opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

const char* const kEveryHeroOwned =
    R"([{"id":1,"level":2,"count":5,"start":1,"end":10},{"id":2,"level":1,"count":0,"start":11,"end":20},
        {"id":3,"level":1,"count":0,"start":21,"end":30},{"id":4,"level":1,"count":0,"start":31,"end":40},
        {"id":5,"level":1,"count":0,"start":41,"end":50},{"id":6,"level":1,"count":0,"start":51,"end":60}])";

TEST(MenuScreensProgramTest, EveryHeroCardAndTheHeroScreenShowTheHerosOwnName) {
    program_test::ScratchFolder scratch("sw-menu-heroes");
    const nlohmann::json heroes = ContentTable("Hero");
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        p["mIsUnlockShop"] = true;
        p["money"] = 100000;
        p["mHeroInfo"] = nlohmann::json::parse(kEveryHeroOwned);
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Add({{"cmd", "panel"}, {"name", "MainHero"}});
    s.Step(0.5);
    size_t names[6];
    for (int h = 0; h < 6; ++h) names[h] = s.Find("MainPanels/**/Cards/Hero" + std::to_string(h + 1) + "/**/HName");
    s.Click("MainPanels/**/Cards/Hero1/**/HSelectBtn");
    s.Step(0.3);
    s.Click("MainPanels/**/Cards/Hero1/**/HLevelUp");
    s.Step(1.0);
    const size_t screenName = s.Find("HeroInfoUI/**/Name");
    const size_t cards = s.Find("HeroInfoUI/**/CardInfo");
    const size_t bar = s.Find("HeroInfoUI/**/CardsFill");
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;

    std::set<std::string> seen;
    for (int h = 0; h < 6; ++h) {
        SCOPED_TRACE(h + 1);
        const std::string name = a[names[h]].value("text", "");
        EXPECT_EQ(a[names[h]]["active"], true);
        EXPECT_EQ(name, heroes[static_cast<size_t>(h) * 10]["Hero_name"]) << "the card shows the table's name";
        EXPECT_NE(name, "Hero" + std::to_string(h + 1)) << "a placeholder, not a name";
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 6u) << "six heroes, six names";
    EXPECT_EQ(a[screenName]["text"], a[names[0]]["text"]);
    // Five cards where the level asks three: the count as it stands, the bar full.
    EXPECT_EQ(a[cards]["text"], "5 / " + std::to_string(heroes[1]["Card_cost"].get<int>()));
    ASSERT_GT(5, heroes[1]["Card_cost"].get<int>());
    EXPECT_EQ(a[bar]["active"], true);
    EXPECT_EQ(a[bar]["value"], 1.0) << a[bar].dump();
}

std::string TrackRow(int idx, const std::string& rest) { return "LevelRewardsUI/**/Row" + std::to_string(idx) + "/**/" + rest; }

TEST(MenuScreensProgramTest, TheRewardTrackOpensOnTheRowToClaimAndScrollsByDragAndWheel) {
    program_test::ScratchFolder scratch("sw-menu-track");
    const nlohmann::json rows = ContentTable("LevelReward");
    ASSERT_GT(rows.size(), 10u);
    // Level 19 with the first four rows taken: rows 4 and 5 wait.
    ASSERT_LE(rows[5]["IDkey"].get<int>(), 19);
    ASSERT_GT(rows[6]["IDkey"].get<int>(), 19);
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        p["mTotalLevelCount"] = 19;
        p["mGetNomalRewardCount"] = nlohmann::json::parse("[0,1,2,3]");
        p["mGetPayRewardCount"] = nlohmann::json::parse("[0,1,2,3]");
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(0.5);
    s.Open("LevelRewardsUI");
    s.Step(0.5);
    const size_t waiting = s.Find(TrackRow(4, "NormalBtn"));
    const size_t next = s.Find(TrackRow(5, "PayBtn"));
    // Toward the user: down the track to its first rows.
    const size_t wheel = s.Add({{"cmd", "wheel"}, {"path", "LevelRewardsUI/**/scroller"}, {"notches", -20}});
    s.Step(1.0);
    const size_t bottomFirst = s.Find(TrackRow(0, "NormalGet"));
    const size_t bottomTop = s.Find(TrackRow(6, "NormalBtn"));
    // A finger pulling the rows down brings the higher levels in.
    const size_t drag = s.Add({{"cmd", "drag"}, {"path", "LevelRewardsUI/**/scroller"}, {"by", {0, -400}}});
    s.Step(2.0);
    const size_t draggedFirst = s.Find(TrackRow(0, "NormalGet"));
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;

    EXPECT_EQ(a[waiting]["active"], true) << "the row to claim is in view: " << a[waiting].dump();
    EXPECT_EQ(a[waiting]["interactable"], true);
    EXPECT_EQ(a[next]["active"], true) << a[next].dump();
    EXPECT_EQ(a[wheel]["ok"], true) << a[wheel].dump();
    EXPECT_EQ(a[bottomFirst]["active"], true) << "the wheel reached the first row: " << a[bottomFirst].dump();
    EXPECT_NE(a[bottomTop]["active"], true) << "and row 6 left the view";
    EXPECT_EQ(a[drag]["ok"], true) << a[drag].dump();
    EXPECT_NE(a[draggedFirst]["active"], true) << "the drag took the first row out of view";
}

// Pressed with a finger (not the console's "click", which refuses what cannot be pressed): a
// locked tab, the last tab and the counters' "+" say what opens them.
TEST(MenuScreensProgramTest, LockedTabsAndCountersSayWhatOpensThem) {
    program_test::ScratchFolder scratch("sw-menu-locked");
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        PastTheGuide(p);
        p["mIsUnlockShop"] = false;
    });
    const nlohmann::json scenes = ContentTable("Sceneinfo");
    struct Case {
        const char* path;
        std::string says;
    };
    const std::string store = "Store and heroes open after level";
    const Case cases[] = {
        {"MainUI/**/BottomView/StoreTab", store},
        {"MainUI/**/BottomView/HeroTab", store},
        {"MainUI/**/BottomView/LastTab", "More is coming in a future update"},
        {"MainUI/**/CoinArea/Btn", store},
        {"MainUI/**/DiamondArea/Btn", store},
    };
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(2.0);  // the loading screen has gone from over the menu
    std::vector<std::pair<size_t, size_t>> answers;
    for (const Case& c : cases) {
        const size_t tap = s.Add({{"cmd", "tap"}, {"path", c.path}});
        s.Step(0.3);
        answers.emplace_back(tap, s.Find("ToastUI/**/Notices"));
        s.Step(3.5);  // the toast has gone
    }
    const size_t end = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(a[answers[i].first]["ok"], true) << a[answers[i].first].dump();
        const std::string text = a[answers[i].second].value("text", "");
        EXPECT_EQ(text.rfind(cases[i].says, 0), 0u) << text;
        EXPECT_EQ(a[answers[i].second]["active"], true);
    }
    // The notice names the scene by its name.
    bool named = false;
    for (const auto& scene : scenes)
        named |= a[answers[0].second].value("text", "").find(scene["Scene_name"].get<std::string>()) != std::string::npos;
    EXPECT_TRUE(named) << a[answers[0].second].dump();
    EXPECT_EQ(a[end]["profile"]["mIsUnlockShop"], false) << "pressing unlocks nothing";
}

// Between the cards of an open stage nothing of its "Locked" place shows; a closed stage keeps it.
TEST(MenuScreensProgramTest, OnlyClosedUpgradeStagesShowTheirLockedPlace) {
    for (int unlocked : {1, 2, 4}) {
        SCOPED_TRACE(unlocked);
        program_test::ScratchFolder scratch("sw-menu-slots");
        PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
            PastTheGuide(p);
            p["UnlockUpgradeCount"] = unlocked;
        });
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Add({{"cmd", "panel"}, {"name", "MainUpgrade"}});
        s.Step(0.3);
        size_t slots[3];
        for (int k = 1; k <= 3; ++k) slots[k - 1] = s.Find("MainPanels/**/Slots/Slot" + std::to_string(k));
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s, scratch.path());
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(a[slots[k - 1]]["active"], k >= unlocked) << "stage " << k;
    }
}

struct ScreenRect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double top() const { return y + h; }
    bool Meets(const ScreenRect& o) const { return x < o.right() && o.x < right() && y < o.top() && o.y < top(); }
};

ScreenRect RectOf(const ordered_json& found) {
    const ordered_json& r = found["rect"];
    if (!r.is_array() || r.size() != 4) return {};
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// Each menu prompt with a bubble: the bubble covers neither the element nor (for the upgrade's
// button) its card, and its tail shows on the side facing the element, over the element's span.
TEST(MenuScreensProgramTest, TutorialBubblesStandBesideWhatTheyPointAt) {
    program_test::ScratchFolder scratch("sw-menu-bubbles");
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        p["mGuideStep"] = nlohmann::json::parse(R"({"0":1,"1":1,"2":1,"3":1,"4":1})");
        p["money"] = 3000;
        p["mIsUnlockShop"] = false;
    });
    struct Look {
        size_t bubble, down, up, element, card;
        const char* what;
    };
    std::vector<Look> looks;
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(2.0);
    auto look = [&](const char* what, const std::string& element, const std::string& card) {
        looks.push_back({s.Find("GuideUI/qipao1"), s.Find("GuideUI/**/TailDown"), s.Find("GuideUI/**/TailUp"),
                         s.Find(element), card.empty() ? 0 : s.Find(card), what});
    };
    // Prompt 5 comes by itself (an upgrade is affordable); its tab leads on to prompt 6.
    look("5, the upgrade tab", "GuideUI/**/UpgradeTab", "");
    s.Click("GuideUI/**/UpgradeTab");
    s.Step(1.5);
    look("6, the health upgrade", "GuideUI/**/Upgrade", "MainUI/**/UpgradeView/**/HP");
    s.Click("GuideUI/**/Upgrade");
    s.Step(1.0);
    s.Click("MainUI/**/BottomView/PlayTab");
    s.Step(1.0);
    s.Add({{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", 0}});
    s.Step(1.0);
    look("0, Play", "GuideUI/**/Play", "");
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    for (const Look& l : looks) {
        SCOPED_TRACE(l.what);
        ASSERT_EQ(a[l.bubble]["active"], true) << a[l.bubble].dump();
        const ScreenRect bubble = RectOf(a[l.bubble]), element = RectOf(a[l.element]);
        ASSERT_GT(element.w, 0) << a[l.element].dump();
        EXPECT_FALSE(bubble.Meets(element)) << a[l.bubble].dump() << a[l.element].dump();
        if (l.card) EXPECT_FALSE(bubble.Meets(RectOf(a[l.card]))) << a[l.card].dump();
        const bool above = bubble.y >= element.top();
        const size_t tail = above ? l.down : l.up;
        EXPECT_EQ(a[tail]["active"], true) << "the tail faces the element";
        EXPECT_NE(a[above ? l.up : l.down]["active"], true);
        const ScreenRect t = RectOf(a[tail]);
        const double tip = t.x + t.w / 2;
        EXPECT_GE(tip, std::max(element.x, bubble.x) - 1) << a[tail].dump();
        EXPECT_LE(tip, std::min(element.right(), bubble.right()) + 1) << a[tail].dump();
    }
}

}  // namespace
