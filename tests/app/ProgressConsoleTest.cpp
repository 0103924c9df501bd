// The progression panels through the real program's console, the way automation drives them:
// the first free chest taken from the store, its card and coins in the state's profile at once,
// and the purchases in the save after a focus loss; a bad panel name answered as an error.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// Plays the store through the console as a script of clicks with steps between them, then judges
// the answers. The first test takes the free chest and follows its card and coins from the state's
// profile into the save on disk, finding answers by index. The second pays for a chest with a
// video and then tries again with no video on offer, picking out the states by content. The order
// of commands matters in both, since each click needs the panel that an earlier one brought up.
class ProgressConsoleTest : public testing::Test {
protected:
    program_test::Run Console(const std::string& input) {
        // The seed is the same for each run, yet the coin check accepts a range and not one exact
        // number.
        return program_test::RunProgram(
            "--headless --console --seed 3 --data-dir '" + (scratch.path() / "data").string() + "'", input,
            scratch.path());
    }
    static ordered_json Answer(const program_test::Run& r, size_t i) {
        if (i >= r.lines.size()) return {};
        return ordered_json::parse(r.lines[i], nullptr, false);
    }
    program_test::ScratchFolder scratch{"sw-progress-console"};
};

TEST_F(ProgressConsoleTest, TheFreeChestFromTheStoreIsInTheProfileAtOnceAndInTheSave) {
    // Answers are read by index, counting from 0: the states are 7 and 14, the card count is 11
    // and the bad panel name is 16. A new command in the middle moves the ones after it.
    const std::string input =
        "{\"cmd\":\"step\",\"seconds\":1.5}\n"
        "{\"cmd\":\"panel\",\"name\":\"MainStore\"}\n"
        "{\"cmd\":\"step\",\"frames\":3}\n"
        "{\"cmd\":\"click\",\"path\":\"MainPanels/**/Box1/ItemBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.5}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxNoticeUI/**/FreeBtn\"}\n"
        "{\"cmd\":\"step\",\"frames\":2}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1.5}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Open\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"find\",\"path\":\"BoxUI/**/Item1/CountText\"}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Close\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1.5}\n"  // the coins fly to the counter and count on landing
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"focus\",\"lost\":true}\n"
        "{\"cmd\":\"panel\",\"name\":\"Nowhere\"}\n"
        "{\"cmd\":\"quit\"}\n";
    const program_test::Run r = Console(input);
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_GE(r.lines.size(), 18u) << r.errors;
    // These are the panel opening and the four clicks. If one fails, the later checks would be
    // looking at the wrong screen.
    for (size_t i : {1u, 3u, 5u, 9u, 12u}) EXPECT_TRUE(Answer(r, i).value("ok", false)) << r.lines[i];

    // Opened, not yet turned: the card is already the player's.
    const ordered_json opening = Answer(r, 7);
    ASSERT_TRUE(opening.contains("screens") && opening.contains("profile")) << r.lines[7];
    EXPECT_EQ(opening["screens"].back(), "BoxUI");
    EXPECT_FALSE(opening["profile"]["isFirstGetBox"].get<bool>());
    EXPECT_EQ(opening["profile"]["mHeroInfo"][0]["count"], 1);
    EXPECT_EQ(opening["profile"]["todayChestsTimes"], 1);
    // Taken after the chest is claimed but before its coins land, so the difference from the later
    // state is what the chest paid.
    const int64_t before = opening["profile"]["money"].get<int64_t>();

    EXPECT_EQ(Answer(r, 11)["text"], "X1");
    const ordered_json after = Answer(r, 14);
    ASSERT_TRUE(after.contains("profile")) << r.lines[14];
    const int64_t coins = after["profile"]["money"].get<int64_t>() - before;
    EXPECT_GE(coins, 80) << "the adventurer chest's coins";
    EXPECT_LE(coins, 200);

    // Read once the program has ended. Its money must equal that of answer 14, so the coins that
    // landed are in the file and nothing was added after them.
    std::ifstream in(scratch.path() / "data" / "UserData");
    const ordered_json saved = ordered_json::parse(in, nullptr, false);
    EXPECT_EQ(saved["mHeroInfo"][0]["count"], 1);
    EXPECT_EQ(saved["money"], after["profile"]["money"]);

    const ordered_json bad = Answer(r, 16);
    // The default is true so that an answer without "ok" fails the check and is not taken for an
    // error answer.
    EXPECT_FALSE(bad.value("ok", true));
    EXPECT_NE(bad.value("error", "").find("Nowhere"), std::string::npos);
}

TEST_F(ProgressConsoleTest, TheVideoChestIsPaidByARealVideoAndNothingIsGivenWithoutOne) {
    // Uses up the free chest first, which brings todayChestsTimes to 1, and closes the chest
    // screen so that the next part can click Box1 in the store again.
    const std::string takeFree =
        "{\"cmd\":\"step\",\"seconds\":3}\n"
        "{\"cmd\":\"panel\",\"name\":\"MainStore\"}\n"
        "{\"cmd\":\"step\",\"frames\":3}\n"
        "{\"cmd\":\"click\",\"path\":\"MainPanels/**/Box1/ItemBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.5}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxNoticeUI/**/FreeBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":2}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Open\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Close\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n";
    // Used twice, word for word, so the two attempts differ only in what happened before them. The
    // long step leaves time for the video to run to its end, and the closing state records the
    // result.
    const std::string watch =
        "{\"cmd\":\"click\",\"path\":\"MainPanels/**/Box1/ItemBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.5}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxNoticeUI/**/WatchAdBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":40}\n"
        "{\"cmd\":\"state\"}\n";
    // Empties and closes the chest the video paid for; otherwise its screen would still be up when
    // the second attempt clicks in the store.
    const std::string collect =
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Open\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxUI/**/Close\"}\n"
        "{\"cmd\":\"step\",\"seconds\":1}\n";
    // The switch to "nofill" sits between the two attempts, so the first still gets a video and
    // the second does not.
    const program_test::Run r = Console(takeFree + watch + collect + "{\"cmd\":\"ads\",\"mode\":\"nofill\"}\n" +
                                        watch + "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::vector<ordered_json> states;
    for (const std::string& line : r.lines) {
        const ordered_json j = ordered_json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        // Holds for the second attempt too: the click on WatchAdBtn is answered as ok even with no
        // video, and the refusal shows only in the state.
        EXPECT_TRUE(j.value("ok", false)) << line;
        // Picks the states by their profile and not by index, so steps can be added to the pieces
        // above without renumbering. Each use of watch gives one, hence two in all.
        if (j.contains("profile")) states.push_back(j);
    }
    ASSERT_EQ(states.size(), 2u);
    // A video watched to its end pays for the chest, which opens.
    EXPECT_EQ(states[0]["ads"]["lastOutcome"], "rewarded");
    EXPECT_EQ(states[0]["profile"]["mTodayWatchAdCount"], 1);
    EXPECT_EQ(states[0]["screens"].back(), "BoxUI");
    // The free chest counts as the first and the video chest as the second.
    EXPECT_EQ(states[0]["profile"]["todayChestsTimes"], 2);
    // No video to be had: the preview stays, nothing is counted or opened.
    EXPECT_EQ(states[1]["profile"]["mTodayWatchAdCount"], 1);
    EXPECT_EQ(states[1]["screens"].back(), "BoxNoticeUI");
    EXPECT_EQ(states[1]["profile"]["todayChestsTimes"], 2);
}

// The day's count of video chests is the day's, not the session's: a restart the same day finds
// the videos already watched, so the daily limit cannot be lifted by starting again.
TEST_F(ProgressConsoleTest, TheVideoChestsWatchedTodayStillCountAfterARestart) {
    const std::string watchOne =
        "{\"cmd\":\"step\",\"seconds\":3}\n"
        "{\"cmd\":\"panel\",\"name\":\"MainStore\"}\n"
        "{\"cmd\":\"step\",\"frames\":3}\n"
        "{\"cmd\":\"click\",\"path\":\"MainPanels/**/Box1/ItemBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":0.5}\n"
        "{\"cmd\":\"click\",\"path\":\"BoxNoticeUI/**/WatchAdBtn\"}\n"
        "{\"cmd\":\"step\",\"seconds\":40}\n"
        "{\"cmd\":\"state\"}\n"
        "{\"cmd\":\"quit\"}\n";
    // The free first chest is behind this player; the next is paid by a video.
    const program_test::Run fresh = Console("{\"cmd\":\"step\",\"frames\":5}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(fresh.status, 0) << fresh.errors;
    {
        const std::filesystem::path save = scratch.path() / "data" / "UserData";
        ordered_json profile = ordered_json::parse(std::ifstream(save), nullptr, false);
        profile["isFirstGetBox"] = false;
        // A player from an earlier day: the count was last started over then.
        profile["mLastWatchAdTime"] = "2026-06-01T00:00:00+00:00";
        std::ofstream(save, std::ios::trunc) << profile.dump();
    }
    int watched = 0;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        const program_test::Run r = Console(watchOne);
        ASSERT_EQ(r.status, 0) << r.errors;
        const ordered_json state = Answer(r, 7);
        ASSERT_TRUE(state.contains("profile")) << r.errors;
        EXPECT_EQ(state["ads"]["lastOutcome"], "rewarded");
        EXPECT_EQ(state["profile"]["mTodayWatchAdCount"], ++watched) << "the videos of this day, over both starts";
    }
}

}  // namespace
