// The daily quests through the real program and their real screen: counters raised by real
// play, a reward claimed once, the all-done reward, the next quests after midnight, and the
// menu's quest dot following what waits to be taken.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

// The title a Quest row shows: its `dic` with the target in place of "0$".
std::string Title(const nlohmann::json& row) {
    // Works on a copy of the row's text; a `dic` without "0$" comes back unchanged.
    std::string t = row["dic"].get<std::string>();
    const std::string target = std::to_string(row["count"].get<int>());
    // The search goes on behind the inserted number, never inside it. With target 10, the text
    // "0$$" becomes "10$", and searching again from the same place would find a new "0$" made of
    // the target's own last digit.
    for (size_t at = t.find("0$"); at != std::string::npos; at = t.find("0$", at + target.size())) t.replace(at, 2, target);
    return t;
}

// Today's quest i with rotation `pos`.
const nlohmann::json& Quest(const nlohmann::json& table, int i, int pos) {
    // Each rotation takes the next block of three rows and wraps at the end of the table. With 7
    // rows and `pos` 2, quests 0, 1 and 2 are rows 6, 0 and 1. The size is the divisor, so the
    // table must not be empty, and the result refers into `table`, which has to outlive it.
    return table[static_cast<size_t>((i + pos * 3) % static_cast<int>(table.size()))];
}

// Five seconds past the midnight that ends the day of `stamp` ("YYYY-MM-DDThh:mm:ss…±hh:mm").
std::string NextMidnight(const std::string& stamp) {
    using namespace std::chrono;
    // Year, month and day are read from fixed places in the stamp (0, 5 and 8). The type `day` is
    // spelled out in full because the variable being declared already hides that name within its
    // own initializer.
    const year_month_day day{year{std::stoi(stamp.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(stamp.substr(5, 2)))},
                             std::chrono::day{static_cast<unsigned>(std::stoi(stamp.substr(8, 2)))}};
    // Adding the day on the count of days carries over month and year ends: 2023-12-31 gives
    // 2024-01-01.
    const year_month_day next{sys_days{day} + days{1}};
    char text[64];
    // The last six characters are the offset. Taking them from the end works however many fraction
    // digits the stamp carries, and keeping them makes this midnight the local one.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT00:00:05%s", static_cast<int>(next.year()),
                  static_cast<unsigned>(next.month()), static_cast<unsigned>(next.day()), stamp.substr(stamp.size() - 6).c_str());
    return text;
}

TEST(DailyQuestProgramTest, PlayCountsAQuestItsRewardIsTakenOnceAndMidnightBringsTheNextQuests) {
    program_test::ScratchFolder scratch("sw-daily-quests");
    const nlohmann::json quests = ContentTable("Quest");
    // Six rows give rotations 0 and 1 separate blocks, rows 0 to 2 and rows 3 to 5, so the quests
    // after midnight cannot be the same rows as before.
    ASSERT_GE(quests.size(), 6u);
    std::string stamp;
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        p["lastRefreshDailyPos"] = 0;
        // One game short of the target, so a single press of Play is what completes quest 0.
        p["todayPlayTimes"] = Quest(quests, 0, 0)["count"].get<int>() - 1;
        // The tutorial is behind this player, so the run is not held by its prompts.
        PastTheGuide(p);
        // The refresh stamp the first launch wrote is kept for working out the midnight that ends
        // its day.
        stamp = p["lastRefreshDailyTime"].get<std::string>();
    });
    ASSERT_EQ(Quest(quests, 0, 0)["type"], "playGames") << "the fixture counts on the first quest counting games";
    const std::string q0 = "DailyQuestUI/**/Quest0/**/";
    const std::string q1 = "DailyQuestUI/**/Quest1/**/";

    // Nothing runs while the script is being built. Each call only adds a line and returns its
    // index, under which the answer is looked up once `Play` has run the whole script.
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    s.Open("DailyQuestUI");
    s.Step(0.5);
    // Looked up before any game is played, to show the reward closed while the counter is one
    // short.
    const size_t before = s.Find(q0 + "Claim");
    s.Click("DailyQuestUI/**/Close");
    s.Step(0.5);
    // A real run: Play, some fighting, and back to the menu from the pause screen.
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    // Long enough for the hero to kill something: the kill counter is expected to be above 0
    // afterwards.
    s.Step(25);
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.3);
    s.Click("GamePause/**/Back");
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    // Taken back in the menu but before the claim, so its money is the base that the reward is
    // measured against.
    const size_t played = s.State();
    s.Open("DailyQuestUI");
    s.Step(0.5);
    const size_t reached = s.Find(q0 + "Claim");
    const size_t reachedText = s.Find(q0 + "Progress");
    const size_t killText = s.Find(q1 + "Progress");
    const size_t title = s.Find(q0 + "Title");
    const size_t claim = s.Click(q0 + "Claim");
    s.Step(0.2);
    // A second press right after the first; the money read later would show the reward twice if it
    // were paid again.
    const size_t again = s.Click(q0 + "Claim");
    const size_t taken = s.Find(q0 + "Claim");
    s.Step(2);
    const size_t afterClaim = s.State();
    // Midnight passes with the screen open.
    s.Add({{"cmd", "clock"}, {"set", NextMidnight(stamp)}});
    s.Step(2.5);
    const size_t nextDay = s.State();
    const size_t newTitle = s.Find(q0 + "Title");
    const size_t newProgress = s.Find(q0 + "Progress");
    const size_t newClaim = s.Find(q0 + "Claim");
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    // `newClaim` is the highest index read below. An index without an answer yields null instead
    // of an error, so a run that ended early has to be caught here.
    ASSERT_GT(a.run.lines.size(), newClaim) << a.run.errors;

    EXPECT_EQ(a[before]["interactable"], false) << "one game short of the target";
    EXPECT_EQ(a[before]["sprite"], "Task_button_claim2");
    const ordered_json profile = a[played]["profile"];
    // With a target of 3, the profile was saved with 2 and the one press of Play makes it 3.
    EXPECT_EQ(profile["todayPlayTimes"].get<int>(), Quest(quests, 0, 0)["count"].get<int>()) << "the press of Play counted";
    const int kills = profile["todayKillEnemies"].get<int>();
    EXPECT_GT(kills, 0) << "enemies killed in the run counted";
    EXPECT_EQ(a[title]["text"], Title(Quest(quests, 0, 0)));
    EXPECT_EQ(a[reached]["interactable"], true);
    EXPECT_EQ(a[reached]["sprite"], "Task_button_claim");
    const std::string target = std::to_string(Quest(quests, 0, 0)["count"].get<int>());
    EXPECT_EQ(a[reachedText]["text"], target + "/" + target);
    // The text is compared only when quest 1 counts kills and its target was not reached, because
    // a counter past its target shows the target instead of the real count.
    if (Quest(quests, 1, 0)["type"] == "killEnemies" && kills < Quest(quests, 1, 0)["count"].get<int>())
        EXPECT_EQ(a[killText]["text"], std::to_string(kills) + "/" + std::to_string(Quest(quests, 1, 0)["count"].get<int>()));
    EXPECT_EQ(a[claim]["ok"], true) << a[claim].dump();
    EXPECT_EQ(a[again]["ok"], false) << "a taken reward has nothing left to press";
    EXPECT_EQ(a[taken]["interactable"], false);
    EXPECT_EQ(a[taken]["sprite"], "Task_img_gou");
    // Claims are stored under the quest's ID written as text, not under its place on the screen.
    const std::string id0 = std::to_string(Quest(quests, 0, 0)["ID"].get<int>());
    EXPECT_EQ(a[afterClaim]["profile"]["todayDailyInfo"][id0], true);
    // The sum below holds only for a reward paid in money, so a table whose first quest pays
    // otherwise stops the test here.
    ASSERT_EQ(Quest(quests, 0, 0)["reward_type"], 0);
    EXPECT_EQ(a[afterClaim]["profile"]["money"].get<int64_t>(),
              a[played]["profile"]["money"].get<int64_t>() + Quest(quests, 0, 0)["reward_count"].get<int64_t>())
        << "the reward reached the purse, once";

    const ordered_json fresh = a[nextDay]["profile"];
    EXPECT_EQ(fresh["lastRefreshDailyPos"], 1) << "the rotation moved on by one block";
    EXPECT_EQ(fresh["todayPlayTimes"], 0);
    EXPECT_EQ(fresh["todayKillEnemies"], 0);
    // The entry may be gone or set to something other than true. `contains` has to come first,
    // since reading a key that a const object does not hold is undefined.
    EXPECT_FALSE(fresh["todayDailyInfo"].contains(id0) && fresh["todayDailyInfo"][id0] == true) << "yesterday's claim is gone";
    // Quest 0 of rotation 1 is row 3 of the table.
    EXPECT_EQ(a[newTitle]["text"], Title(Quest(quests, 0, 1))) << "the open screen shows the next quests";
    EXPECT_EQ(a[newProgress]["text"], "0/" + std::to_string(Quest(quests, 0, 1)["count"].get<int>()));
    EXPECT_EQ(a[newClaim]["interactable"], false);
}

TEST(DailyQuestProgramTest, AllDoneRewardIsOpenOnceEveryTargetIsReachedAndLeavesTheSingleRewards) {
    program_test::ScratchFolder scratch("sw-daily-all-done");
    const nlohmann::json quests = ContentTable("Quest");
    const int rows = static_cast<int>(quests.size());
    // With the rotation at 2, today's quests wrap around the end of the table.
    const int pos = 2;
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        p["lastRefreshDailyPos"] = pos;
        // All five counters are raised far up, so the test does not depend on which of them
        // today's three rows count.
        for (const char* c : {"todayPlayTimes", "todayUpgradeTimes", "todayKillEnemies", "todayChestsTimes", "todayKillBossTimes"})
            p[c] = 100000;
        // No claim is left over from the first launch, so the single rewards and the all-done one
        // all start out open.
        p["todayDailyInfo"] = nlohmann::json::object();
        p["isTodayGetAll"] = false;
        PastTheGuide(p);
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    // The diamonds before either claim, as the base of the sum at the end.
    const size_t start = s.State();
    s.Open("DailyQuestUI");
    s.Step(0.5);
    const size_t titles[3] = {s.Find("DailyQuestUI/**/Quest0/**/Title"), s.Find("DailyQuestUI/**/Quest1/**/Title"),
                              s.Find("DailyQuestUI/**/Quest2/**/Title")};
    const size_t over = s.Find("DailyQuestUI/**/Quest0/**/Progress");
    const size_t allReady = s.Find("DailyQuestUI/**/TopItem/**/Claim");
    const size_t allProgress = s.Find("DailyQuestUI/**/TopItem/**/Progress");
    // The all-done reward is pressed before any single one, which shows that it needs the targets
    // reached and not the single rewards taken.
    const size_t allClaim = s.Click("DailyQuestUI/**/TopItem/**/Claim");
    s.Step(0.2);
    const size_t allAgain = s.Click("DailyQuestUI/**/TopItem/**/Claim");
    const size_t single = s.Click("DailyQuestUI/**/Quest2/**/Claim");
    s.Step(2);
    const size_t done = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), done) << a.run.errors;

    // The same choice of row as in `Quest`, with `rows` as the divisor.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a[titles[i]]["text"], Title(quests[static_cast<size_t>((i + pos * 3) % rows)])) << "quest " << i;
    const std::string target = std::to_string(quests[static_cast<size_t>((pos * 3) % rows)]["count"].get<int>());
    EXPECT_EQ(a[over]["text"], target + "/" + target) << "a counter past the target shows the target";
    EXPECT_EQ(a[allReady]["interactable"], true) << "all reached, none taken";
    EXPECT_EQ(a[allProgress]["text"], "3/3");
    EXPECT_EQ(a[allClaim]["ok"], true);
    EXPECT_EQ(a[allAgain]["ok"], false) << "the all-done reward is taken once a day";
    EXPECT_EQ(a[single]["ok"], true) << "a single reward is still open after the all-done one";
    const ordered_json profile = a[done]["profile"];
    EXPECT_EQ(profile["isTodayGetAll"], true);
    const std::string id2 = std::to_string(quests[static_cast<size_t>((2 + pos * 3) % rows)]["ID"].get<int>());
    EXPECT_EQ(profile["todayDailyInfo"][id2], true);
    const auto& quest2 = quests[static_cast<size_t>((2 + pos * 3) % rows)];
    // Quest 2 adds diamonds only if its reward type is not 0, the type that is paid in money. With
    // 10 diamonds for the quest, the profile must end 25 above the start; with a money reward, 15
    // above it.
    const int64_t quest2Diamonds = quest2["reward_type"] == 0 ? 0 : quest2["reward_count"].get<int64_t>();
    EXPECT_EQ(profile["mDiamond"].get<int64_t>(), a[start]["profile"]["mDiamond"].get<int64_t>() + 15 + quest2Diamonds)
        << "the all-done diamonds and the single reward, each once";
}

TEST(DailyQuestProgramTest, TheMenusQuestDotShowsWhileARewardWaitsAndGoesWithItsClaim) {
    program_test::ScratchFolder scratch("sw-daily-dot");
    const nlohmann::json quests = ContentTable("Quest");
    ASSERT_EQ(Quest(quests, 0, 0)["type"], "playGames") << "the fixture counts on the first quest counting games";
    PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
        p["lastRefreshDailyPos"] = 0;
        // Every counter starts from 0, so the short run below should complete quest 0 alone, and
        // one claim is then enough to clear the dot.
        for (const char* c : {"todayPlayTimes", "todayUpgradeTimes", "todayKillEnemies", "todayChestsTimes", "todayKillBossTimes"})
            p[c] = 0;
        // Has to follow the loop, which has just set this counter to 0.
        p["todayPlayTimes"] = Quest(quests, 0, 0)["count"].get<int>() - 1;
        p["todayDailyInfo"] = nlohmann::json::object();
        p["isTodayGetAll"] = false;
        PastTheGuide(p);
    });
    const std::string dot = "MainUI/**/QuestDot";
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    const size_t before = s.Find(dot);
    // The game that reaches the target, short enough to reach no other quest.
    s.Click("MainUI/**/PlayView/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    // Kept to two seconds, since more fighting could also reach a kill target and leave a second
    // reward waiting.
    s.Step(2);
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.3);
    s.Click("GamePause/**/Back");
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(0.5);
    const size_t reached = s.Find(dot);
    s.Open("DailyQuestUI");
    s.Step(0.5);
    const size_t claim = s.Click("DailyQuestUI/**/Quest0/**/Claim");
    s.Step(0.2);
    // Looked up while the quest screen is still open over the menu, so the dot has to go with the
    // claim itself and not with closing the screen.
    const size_t claimed = s.Find(dot);
    s.Click("DailyQuestUI/**/Close");
    s.Step(0.5);
    const size_t closed = s.Find(dot);
    const size_t after = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), after) << a.run.errors;

    EXPECT_EQ(a[before]["active"], false) << "nothing reached yet";
    EXPECT_EQ(a[reached]["active"], true) << "a reached quest waits to be taken";
    EXPECT_EQ(a[claim]["ok"], true) << a[claim].dump();
    EXPECT_EQ(a[claimed]["active"], false) << "the claim takes the dot off the menu at once";
    EXPECT_EQ(a[closed]["active"], false);
    // Checks the setup rather than the dot: had the run reached a kill quest too, the dot would
    // rightly have stayed. Quest 0 is left out because its reward was taken.
    for (int i = 1; i < 3; ++i) {
        const auto& quest = Quest(quests, i, 0);
        if (quest["type"] == "killEnemies")
            EXPECT_LT(a[after]["profile"]["todayKillEnemies"].get<int>(), quest["count"].get<int>()) << "the fixture's run reached a second quest";
    }
}

// `days` after the local date of `stamp`, at `time` ("hh:mm:ss"), in the stamp's offset.
std::string DayFrom(const std::string& stamp, int days, const std::string& time) {
    using namespace std::chrono;
    // Only the date part of the stamp is used; its time of day is replaced by `time`.
    const year_month_day day{year{std::stoi(stamp.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(stamp.substr(5, 2)))},
                             std::chrono::day{static_cast<unsigned>(std::stoi(stamp.substr(8, 2)))}};
    // A negative count goes back, across month ends too: one day before 2024-03-01 is 2024-02-29.
    // The type needs its full name because the parameter `days` hides it.
    const year_month_day moved{sys_days{day} + std::chrono::days{days}};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%s%s", static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                  static_cast<unsigned>(moved.day()), time.c_str(), stamp.substr(stamp.size() - 6).c_str());
    return text;
}

// The day's quests start over when the date moves on, and only then: a clock set back (in the
// game, or between two starts) hands out nothing already claimed and takes nothing away.
TEST(DailyQuestProgramTest, OnlyADayLaterThanTheLastRefreshStartsNewQuests) {
    const nlohmann::json quests = ContentTable("Quest");
    struct Case {
        const char* name;
        int savedDay;            // the day of the saved refresh, from today (1: a clock set ahead before)
        std::vector<int> moves;  // the clock set to these days from today, one after another
        bool restart;            // then a new start on the real clock
        int refreshes;           // the rotation moved on by this many days
    };
    // A jump of three days still counts as one refresh. In the restart case the profile was last
    // refreshed on tomorrow's date, so a start on today's clock is earlier and changes nothing. In
    // the last case day 1 equals the saved date and brings nothing, and day 2 brings the one
    // refresh.
    const Case cases[] = {
        {"the next day", 0, {1}, false, 1},
        {"a day back", 0, {-1}, false, 0},
        {"a day back and back again", 0, {-1, 0}, false, 0},
        {"a day back, then the next day", 0, {-1, 1}, false, 1},
        {"three days on", 0, {3}, false, 1},
        {"the next day, then a start on today's clock", 0, {1}, true, 1},
        {"saved a day ahead: its day, then the day after", 1, {1, 2}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's index, taken from its place in the array, names a folder of its own, so no
        // profile carries over from one case to the next.
        program_test::ScratchFolder scratch(std::string("sw-daily-clock-") + std::to_string(&c - cases));
        std::string today;
        PrepareProfile(scratch.path(), [&](nlohmann::json& p) {
            PastTheGuide(p);
            // Must be read before the next line overwrites it, because all the clock moves are
            // counted from this date.
            today = p["lastRefreshDailyTime"].get<std::string>();
            // Saved at 10:00 while the clock is later set to 12:00, so a later hour on the same
            // date must not count as a new day.
            p["lastRefreshDailyTime"] = DayFrom(today, c.savedDay, "10:00:00");
            p["lastRefreshDailyPos"] = 0;
            // A value that is neither 0 nor a leftover, so a kept counter can be told from one
            // that started over.
            p["todayPlayTimes"] = 7;
            p["isTodayGetAll"] = true;
            p["todayDailyInfo"] = nlohmann::json::object();
            for (int i = 0; i < 3; ++i) p["todayDailyInfo"][std::to_string(Quest(quests, i, 0)["ID"].get<int>())] = true;
        });
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Step(2.5);
        const size_t booted = s.State();
        // Ends up as the state after the final clock move, which is the one the case is judged by.
        size_t last = booted;
        for (int day : c.moves) {
            s.Add({{"cmd", "clock"}, {"set", DayFrom(today, day, "12:00:00")}});
            // Each move is given time to take effect before the next, so a move back and forth is
            // seen as two changes and not just the last.
            s.Step(2.5);
            last = s.State();
        }
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s, scratch.path());
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        ASSERT_GT(a.run.lines.size(), last) << a.run.errors;
        ordered_json profile = a[last]["profile"];
        // Holds for a refresh saved today and for one saved a day ahead: the start alone must not
        // move the rotation.
        EXPECT_EQ(a[booted]["profile"]["lastRefreshDailyPos"], 0) << "nothing started over at the start";
        if (c.restart) {
            Script again;
            const size_t state = again.State();
            again.Add({{"cmd", "quit"}});
            // The same scratch folder means the same save, so this launch goes on from what the
            // first one left. Its script sets no clock, so it runs on the real date.
            const Answers b = Play(again, scratch.path());
            ASSERT_EQ(b.run.status, 0) << b.run.errors;
            profile = b[state]["profile"];
        }
        EXPECT_EQ(profile["lastRefreshDailyPos"], c.refreshes);
        // The rotation alone would not show lost claims, so the rest of the day's record is
        // checked too: kept as a whole without a refresh, and cleared with one.
        if (c.refreshes == 0) {
            // Today's claims, the all-done reward and the counters, as they were.
            EXPECT_EQ(profile["todayPlayTimes"], 7);
            EXPECT_EQ(profile["isTodayGetAll"], true);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(profile["todayDailyInfo"][std::to_string(Quest(quests, i, 0)["ID"].get<int>())], true);
        } else {
            EXPECT_EQ(profile["todayPlayTimes"], 0);
            EXPECT_EQ(profile["isTodayGetAll"], false);
        }
    }
}

}  // namespace
