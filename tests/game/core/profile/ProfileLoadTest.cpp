/*
 * Checks what loading a save file makes of it: a missing, plain, enciphered, out-of-range, partly
 * damaged or unreadable file, and a file from another day. The tests write a text to the save
 * path, load it through a manager and compare the profile, the folder's contents and the collected
 * log lines. The base fixture supplies the folder, the log lines and a settable clock, and that
 * clock decides both the daily resets and the names of files set aside. Whole profiles are
 * compared as the text the save codec writes, so a difference in any written field shows.
 */
#include "game/core/profile/EncryptManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/util/UtilsLog.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using save_test::Dec23;
using save_test::Fixture;
using save_test::ReadFile;
using save_test::WriteFile;

// Adds one manager and the log helpers to the save fixture. Tests that load several texts in a
// loop make a new manager for each, so nothing carries over from the text before.
class ProfileLoadTest : public save_test::SaveTest {
protected:
    // Loads into the fixture's own manager, so the returned reference stays valid for the whole
    // test.
    UserInfoManager& Load() {
        manager.LoadData(folder.string());
        return manager;
    }
    // Needs the exact level and only a part of the text; it does not tell how often or in which
    // order lines were logged.
    bool Logged(PlatformLogLevel level, const std::string& part) const {
        for (const Line& line : lines)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    /// Exactly these warnings were logged, each about the save file.
    void ExpectWarnings(const std::vector<std::string>& expected) const {
        std::vector<std::string> warnings;
        for (const Line& line : lines)
            if (line.level == PlatformLogLevel::Warning) warnings.push_back(line.text);
        // A failed ASSERT leaves only this helper, which is enough to keep the loop below from
        // indexing past the end of the expected list. Order counts too: warnings are matched one
        // by one as they were logged.
        ASSERT_EQ(warnings.size(), expected.size());
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(warnings[i], "Save file " + SavePath().string() + ": " + expected[i]);
    }
    UserInfoManager manager;
};

// Values no play reaches (a hand edit, a damaged file) load as the nearest sane value, with a
// warning that names the field, instead of silently driving the game with them.
TEST_F(ProfileLoadTest, SavedValuesOutOfRangeLoadSaneWithAWarning) {
    // A save text, the four values expected after the load, and the warnings in the order they
    // must come.
    struct Case {
        std::string save;
        int64_t money;
        int32_t diamond;
        int32_t maxTheme;
        int32_t current;
        std::vector<std::string> warnings;
    };
    // Three saved scenes. They matter because the highest unlocked scene is capped only when
    // scenes are saved: without this list a mMaxThemeId of 3 is kept as it is.
    const std::string themes = R"("mthemeInfo": [{"mThemeId": 0}, {"mThemeId": 1}, {"mThemeId": 2}])";
    // mMaxThemeId counts scenes from 1 and mCurrentIdx from 0, so an unlocked count of 2 allows
    // indexes 0 to 1. A bad index goes to the last unlocked scene even when it is negative: -1
    // with 3 unlocked becomes 2, not 0. The count has to be corrected first: with 9 and 8 saved
    // for three scenes, the index 8 would pass against 9, but against the corrected 3 it becomes
    // 2.
    const Case cases[] = {
        {R"({"money": -42, "mDiamond": 7})", 0, 7, 1, 0, {"money is -42, below 0; set to 0"}},
        {R"({"money": 42, "mDiamond": -1})", 42, 0, 1, 0, {"mDiamond is -1, below 0; set to 0"}},
        {R"({"mMaxThemeId": 2, "mCurrentIdx": 5})", 0, 0, 2, 1,
         {"mCurrentIdx is 5, not one of the unlocked scenes 0 to 1; the last unlocked scene is used; set to 1"}},
        {R"({"mMaxThemeId": 3, "mCurrentIdx": -1})", 0, 0, 3, 2,
         {"mCurrentIdx is -1, not one of the unlocked scenes 0 to 2; the last unlocked scene is used; set to 2"}},
        {("{\"mMaxThemeId\": 9, \"mCurrentIdx\": 8, " + themes + "}"), 0, 0, 3, 2,
         {"mMaxThemeId is 9, beyond the 3 scenes saved; set to 3",
          "mCurrentIdx is 8, not one of the unlocked scenes 0 to 2; the last unlocked scene is used; set to 2"}},
        {R"({"mMaxThemeId": 0})", 0, 0, 1, 0, {"mMaxThemeId is 0, below the first scene; set to 1"}},
        // In range: nothing to say.
        {("{\"money\": 0, \"mMaxThemeId\": 3, \"mCurrentIdx\": 2, " + themes + "}"), 0, 0, 3, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // The log collects over the whole test, so the lines of the case before would spoil the
        // exact count of warnings.
        lines.clear();
        WriteFile(SavePath(), c.save);
        UserInfoManager fresh;
        fresh.LoadData(folder.string());
        EXPECT_EQ(fresh._data.money, c.money);
        EXPECT_EQ(fresh._data.mDiamond, c.diamond);
        EXPECT_EQ(fresh._data.mMaxThemeId, c.maxTheme);
        EXPECT_EQ(fresh._data.mCurrentIdx, c.current);
        ExpectWarnings(c.warnings);
    }
}

// A scene's level record counts from 1 to the scene's levels: below 1 when the save loads, beyond
// the scene once its table says how many levels it has (the boot does it before the menu).
TEST_F(ProfileLoadTest, SavedLevelRecordsOutsideTheirSceneLoadInRangeWithAWarning) {
    struct Case {
        std::string themes;
        // The level count of each scene, first scene first; it may be shorter than the list of
        // saved scenes.
        std::vector<int32_t> levelsPerScene;
        std::vector<std::pair<int32_t, int32_t>> loaded;  // leveleId, maxLevelId per scene
        std::vector<std::string> warnings;
    };
    // Two steps share the work, and their warnings come in that order: loading raises values below
    // 1, then the table's level counts cut down what is too high. A record of 31 in a scene of 30
    // levels becomes 30. The warnings give the list index from 0 but the scene from 1, so
    // mthemeInfo[1] is scene 2.
    const Case cases[] = {
        {R"([{"leveleId": -5, "maxLevelId": 3}])", {20}, {{1, 3}}, {"mthemeInfo[0].leveleId is -5, below the first level; set to 1"}},
        {R"([{"leveleId": 4, "maxLevelId": 99999}])", {20}, {{4, 20}},
         {"mthemeInfo[0].maxLevelId is 99999, beyond the 20 levels of scene 1; set to 20"}},
        {R"([{"leveleId": 0, "maxLevelId": 0}, {"leveleId": 31, "maxLevelId": 31}])", {20, 30}, {{1, 1}, {30, 30}},
         {"mthemeInfo[0].leveleId is 0, below the first level; set to 1",
          "mthemeInfo[0].maxLevelId is 0, below the first level; set to 1",
          "mthemeInfo[1].leveleId is 31, beyond the 30 levels of scene 2; set to 30",
          "mthemeInfo[1].maxLevelId is 31, beyond the 30 levels of scene 2; set to 30"}},
        // A scene the table does not know keeps what it has; the edges of a scene are in range.
        {R"([{"leveleId": 1, "maxLevelId": 20}, {"leveleId": 77, "maxLevelId": 77}])", {20}, {{1, 20}, {77, 77}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.themes);
        lines.clear();
        // An unlocked count of 1 fits every list here, so no warning about scenes mixes with those
        // about levels.
        WriteFile(SavePath(), R"({"mMaxThemeId": 1, "mthemeInfo": )" + c.themes + "}");
        UserInfoManager fresh;
        fresh.LoadData(folder.string());
        // Has to come after the load, because it corrects the records already in the profile.
        fresh.KeepLevelsInScenes(c.levelsPerScene);
        ASSERT_EQ(fresh._data.mthemeInfo.size(), c.loaded.size());
        for (size_t i = 0; i < c.loaded.size(); ++i) {
            EXPECT_EQ(fresh._data.mthemeInfo[i].leveleId, c.loaded[i].first) << "scene " << i + 1;
            EXPECT_EQ(fresh._data.mthemeInfo[i].maxLevelId, c.loaded[i].second) << "scene " << i + 1;
        }
        ExpectWarnings(c.warnings);
    }
}

TEST_F(ProfileLoadTest, NoSaveGivesAFreshProfile) {
    Load();
    EXPECT_TRUE(manager.isInit);
    EXPECT_EQ(manager.dataStoragePath, (folder / "UserData").string());
    EXPECT_EQ(UserInfoSaveCodec::Write(manager._data), Fixture("fresh.json"));
    // Loading alone creates no file; the first save does that.
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(ProfileLoadTest, PlainAndEncipheredSavesLoadTheSame) {
    // The fixture's day stamps fall on this same date. On a later date the load would reset the
    // daily counters, and the written text would no longer equal the fixture.
    now = Dec23(9, 0);
    const std::string plain = Fixture("full.json");
    const std::optional<std::string> enciphered = EncryptManager::Encrypt(plain);
    ASSERT_TRUE(enciphered);
    // The third text has a line end after the cipher text, which must not make the save
    // unreadable.
    for (const std::string& text : {plain, *enciphered, *enciphered + "\n"}) {
        WriteFile(SavePath(), text);
        UserInfoManager fresh;
        fresh.LoadData(folder.string());
        EXPECT_EQ(UserInfoSaveCodec::Write(fresh._data), plain);
    }
    // The save is still there under its own name, and no copy was set aside for any of the three
    // texts.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"UserData"});
}

TEST_F(ProfileLoadTest, SavingWritesThePlainFileInPlaceOfTheOldOne) {
    WriteFile(SavePath(), Fixture("fresh.json"));
    Load();
    manager.AddMoney(250);
    // Debug logging is on only around the save, so that the line naming the storage path is
    // written; it is expected at error level although the save succeeds.
    UtilsLog::isDebug = true;
    EXPECT_TRUE(manager.SaveUserInfo());
    UtilsLog::isDebug = false;
    // The file holds exactly the codec's text, so saves are written unenciphered even though
    // enciphered ones can be read.
    EXPECT_EQ(ReadFile(SavePath()), UserInfoSaveCodec::Write(manager._data));
    EXPECT_NE(ReadFile(SavePath()).find("\"money\":250,"), std::string::npos);
    // No temporary or backup file may stay beside the save.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"UserData"});
    EXPECT_TRUE(Logged(PlatformLogLevel::Error, "[APP]:数据存储位置信息：" + manager.dataStoragePath));
}

TEST_F(ProfileLoadTest, APartlyDamagedSaveKeepsWhatStillReads) {
    WriteFile(SavePath(), ReadFile(save_test::FixturePath("partial.json")));
    const UserInfoModel& p = Load()._data;

    EXPECT_EQ(p.money, 0);
    EXPECT_EQ(p.mDiamond, 12);
    EXPECT_EQ(p.mMaxThemeId, 2);
    EXPECT_TRUE(p.isFirstGetBox);
    EXPECT_EQ(p.mGuideStep, (std::map<int32_t, int32_t>{{1, 1}}));
    EXPECT_EQ(p.mBaseModel.ATK, 10.0f);
    EXPECT_EQ(p.mBaseModel.HP, 30.5f);
    EXPECT_EQ(p.mBaseModel.Mana, 100);
    EXPECT_EQ(p.mthemeInfo, (std::vector<ThemeModel>{{0, 4, 6}, {0, 1, 1}, {0, 2, 1}}));
    EXPECT_EQ(p.mGetNomalRewardCount, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(p.mLastWatchAdTime, Dec23(0, 0));
    EXPECT_EQ(p.lastRefreshDailyTime, Dec23(7, 0));
    EXPECT_EQ(p.todayKillEnemies, 0);
    // Survives because the refresh stamp of 07:00 was read and lies on the test's current date, so
    // the load finds no new day.
    EXPECT_EQ(p.todayPlayTimes, 2);

    for (const char* name : {"money", "isFirstGetBox", "mGuideStep[\"x\"]", "mGuideStep[\"3\"]", "mBaseModel.ATK",
                             "mBaseModel.Mana", "mthemeInfo[1]", "mGetNomalRewardCount[1]", "mLastWatchAdTime",
                             "todayKillEnemies"})
        EXPECT_TRUE(Logged(PlatformLogLevel::Warning, name)) << name;
    // Ten names above and ten lines in all, so nothing else was logged at any level.
    EXPECT_EQ(lines.size(), 10u);
    // Nothing was unreadable as a whole, so nothing is moved aside.
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"UserData"});
}

TEST_F(ProfileLoadTest, AnUnreadableSaveIsKeptAsideAndAFreshProfileStarts) {
    const std::string full = Fixture("full.json");
    // The texts fail at different points: the parse, the kind of the root value, or the content
    // left after deciphering. An empty file also counts as unreadable, unlike a missing one, which
    // gives a fresh profile without setting anything aside.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "this is no save"},
        {"cut off half way", full.substr(0, full.size() / 2)},
        {"JSON, but no object", "[1,2,3]"},
        {"enciphered, but not a profile inside", *EncryptManager::Encrypt("hello")},
        {"empty", ""},
        {"binary", std::string("\0\xff\x10", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so a file set aside by the case before would have the same name
        // and push this one to a numbered name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        lines.clear();
        WriteFile(SavePath(), c.text);

        UserInfoManager fresh;
        fresh.LoadData(folder.string());

        EXPECT_TRUE(fresh.isInit);
        EXPECT_EQ(UserInfoSaveCodec::Write(fresh._data), Fixture("fresh.json"));
        // The name is the save's own name plus the clock's local date and time to the second.
        const std::filesystem::path aside = folder / "UserData.corrupt-20261223-084000";
        // The unreadable file was moved, not copied: nothing is left at the save path until the
        // next save.
        EXPECT_EQ(FolderContents(), std::vector<std::string>{aside.filename().string()});
        EXPECT_EQ(ReadFile(aside), c.text);
        EXPECT_TRUE(Logged(PlatformLogLevel::Error, aside.string()));

        // The next save starts a new file; the kept one stays as it was.
        EXPECT_TRUE(fresh.SaveUserInfo());
        EXPECT_EQ(ReadFile(aside), c.text);
        EXPECT_EQ(FolderContents(), (std::vector<std::string>{"UserData", aside.filename().string()}));
    }
}

// The first load moves its file away and frees the save path for the second text. Both get the
// same time in their names, so the second receives the suffix -1 and the first keeps its content.
TEST_F(ProfileLoadTest, ASecondUnreadableSaveInTheSameSecondDoesNotReplaceTheFirst) {
    WriteFile(SavePath(), "first");
    Load();
    WriteFile(SavePath(), "second");
    UserInfoManager again;
    again.LoadData(folder.string());
    EXPECT_EQ(ReadFile(folder / "UserData.corrupt-20261223-084000"), "first");
    EXPECT_EQ(ReadFile(folder / "UserData.corrupt-20261223-084000-1"), "second");
}

// The fixture's stamps: mLastWatchAdTime 23 Dec 00:00 +02:00 (22 Dec 22:00 UTC),
// lastRefreshDailyTime 23 Dec 08:40 +02:00 (23 Dec 06:40 UTC).
struct DayCase {
    const char* name;
    LocalDateTime now;
    bool dailyReset;
    bool watchAdReset;
};

// GoogleTest finds this by argument type and prints the case readably in failures; it has to stay
// in the namespace of DayCase.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name << " at " << c.now.ToIso8601(); }

class ProfileDayCheckTest : public ProfileLoadTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ProfileDayCheckTest, DailyCountersStartOverOnANewLocalDate) {
    const DayCase& c = GetParam();
    // Has to be set before the load, which compares the saved stamps with this time.
    now = c.now;
    WriteFile(SavePath(), Fixture("full.json"));
    // Read by the codec alone, without the manager's day check, so it holds the saved values as
    // they were before any reset.
    const UserInfoModel before = UserInfoSaveCodec::Read(Fixture("full.json"), c.now)->profile;
    const UserInfoModel& p = Load()._data;

    if (c.dailyReset) {
        EXPECT_EQ(p.todayPlayTimes + p.todayUpgradeTimes + p.todayKillEnemies + p.todayChestsTimes +
                      p.todayKillBossTimes,
                  0);
        EXPECT_TRUE(p.todayDailyInfo.empty());
        EXPECT_FALSE(p.isTodayGetAll);
        EXPECT_EQ(p.lastRefreshDailyTime, c.now);
        // One step per reset, however many days went by: a week later the position is also just
        // one further.
        EXPECT_EQ(p.lastRefreshDailyPos, before.lastRefreshDailyPos + 1);
    } else {
        EXPECT_EQ(p.todayKillEnemies, before.todayKillEnemies);
        EXPECT_EQ(p.todayDailyInfo, before.todayDailyInfo);
        EXPECT_EQ(p.lastRefreshDailyTime, before.lastRefreshDailyTime);
        EXPECT_EQ(p.lastRefreshDailyPos, before.lastRefreshDailyPos);
    }
    // Judged apart from the daily counters, because the two stamps can fall on different dates:
    // FlownWest resets this count and leaves the others.
    if (c.watchAdReset) {
        EXPECT_EQ(p.mTodayWatchAdCount, 0);
        // Stamped with the start of the previous day, so the next start resets it again.
        EXPECT_EQ(p.mLastWatchAdTime, c.now.StartOfDay() - std::chrono::hours{24});
    } else {
        EXPECT_EQ(p.mTodayWatchAdCount, before.mTodayWatchAdCount);
        EXPECT_EQ(p.mLastWatchAdTime, before.mLastWatchAdTime);
    }
    // Progress is never part of a daily reset.
    EXPECT_EQ(p.money, before.money);
    EXPECT_EQ(p.mthemeInfo, before.mthemeInfo);
    EXPECT_EQ(p.mGetNomalRewardCount, before.mGetNomalRewardCount);
}

// A full hour in the cases' month at an offset in minutes east of UTC: 120 is +02:00 and -300 is
// -05:00.
LocalDateTime At(int day, int hour, int offsetMinutes) {
    return LocalDateTime::FromLocal(2026, 12, static_cast<unsigned>(day), hour, 0, 0, std::chrono::minutes{offsetMinutes});
}

// A reset needs a current local date later than the stamp's, not merely a different one, and the
// stamp is first converted to the current offset. The names become parts of test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileDayCheckTest,
    ::testing::Values(DayCase{"SameDayLater", Dec23(23, 59, 59), false, false},
                      DayCase{"NextMorning", LocalDateTime::FromLocal(2026, 12, 24, 0, 0, 1, std::chrono::minutes{120}),
                              true, true},
                      DayCase{"AWeekLater", At(30, 12, 120), true, true},
                      // Today's claims and chests were had already: a clock set back hands out none again.
                      DayCase{"ClockSetBackADay", At(22, 12, 120), false, false},
                      DayCase{"ClockSetBackAYear", LocalDateTime::FromLocal(2025, 12, 24, 12, 0, 0, std::chrono::minutes{120}),
                              false, false},
                      // 23 Dec 02:00 at -05:00: the daily stamp reads 23 Dec 01:40 there, the
                      // watch-ad stamp 22 Dec 17:00, although both texts say the 23rd.
                      DayCase{"FlownWest", At(23, 2, -300), false, true},
                      // 23 Dec 10:00 at -10:00: both stamps fall on the 22nd there.
                      DayCase{"FlownFarWest", At(23, 10, -600), true, true}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
