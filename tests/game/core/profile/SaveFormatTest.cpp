/*
 * Pins down the text form of the saved profile. Profiles built in code are written and compared
 * character for character with fixture files, and the full fixture is read and written again to
 * show that nothing is lost on the way. The remaining tests cover a value that is worked out
 * instead of read, and the way fractions are printed.
 */
#include "game/core/profile/SaveJsonWriter.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "SaveTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using save_test::Dec23;
using save_test::Fixture;

// The profile that fixtures/save/full.json was written by hand for.
UserInfoModel FullProfile() {
    // Starts from a fresh profile and overrides fields, so anything not set below keeps its fresh
    // value. A change here needs the same change in the fixture.
    UserInfoModel p = UserInfoModel::CreateFresh(Dec23(8, 40));
    p.isFirstLoad = 1;
    p.mCurrentIdx = 1;
    p.mMaxThemeId = 2;
    p.mDiamond = 345;
    p.mGuideStep = {{10, 3}, {2, 1}, {1, 1}};
    // Too large for 32 bits, so a narrowed balance would not match the fixture.
    p.money = 9876543210123;
    p.mBaseModel.ATK = 30.0f;
    p.mBaseModel.ASP = 1.25f;
    p.mBaseModel.HP = 55.5f;
    p.mBaseModel.Bonus = 1.2f;
    p.mBaseModel.ATKLevel = 3;
    p.mBaseModel.ASPLevel = 1;
    p.mBaseModel.HPLevel = 2;
    p.mBaseModel.BonusLevel = 1;
    // Small enough that common float printing would switch to an exponent; the save spells it out.
    p.mBaseModel.MSP = 0.00001f;
    p.mthemeInfo = {{0, 7, 9}, {1, 1, 1}};
    p.UnlockUpgradeCount = 3;
    p.mHeroInfo = {{1, 2, 5, 1, 10}, {2, 0, 0, 11, 20}};
    p.isFirstGetBox = false;
    p.mTodayWatchAdCount = 2;
    p.mTotalLevelCount = 17;
    p.mIsUnlockShop = true;
    p.mGetNomalRewardCount = {1, 2, 3};
    p.todayPlayTimes = 3;
    p.todayUpgradeTimes = 1;
    p.todayKillEnemies = 120;
    p.todayChestsTimes = 1;
    // The quarter second gives this stamp a fractional part to write.
    p.lastRefreshDailyTime = Dec23(8, 40) + std::chrono::milliseconds{250};
    p.lastRefreshDailyPos = 4;
    p.todayDailyInfo = {{7, false}, {3, true}};
    p.mTimeScaleIdx = 2;
    p.isAutoChoose = true;
    p.isUnlockAutoChoose = true;
    return p;
}

TEST(SaveFormatTest, FreshProfileIsWrittenExactlyAsExpected) {
    EXPECT_EQ(UserInfoSaveCodec::Write(UserInfoModel::CreateFresh(Dec23(8, 40))), Fixture("fresh.json"));
}

TEST(SaveFormatTest, EveryFieldIsWrittenInOrderInItsOwnForm) {
    EXPECT_EQ(UserInfoSaveCodec::Write(FullProfile()), Fixture("full.json"));
}

TEST(SaveFormatTest, ReadingTheFileBackLosesNothing) {
    const std::string text = Fixture("full.json");
    // The time passed in is 09:00 while the file's stamps say 08:40, so a stamp replaced by the
    // current time would show up in the rewritten text.
    const auto decoded = UserInfoSaveCodec::Read(text, Dec23(9, 0));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->form, UserInfoSaveCodec::Form::Plain);
    EXPECT_TRUE(decoded->problems.empty());
    EXPECT_EQ(UserInfoSaveCodec::Write(decoded->profile), text);
}

TEST(SaveFormatTest, TimeScaleIsDerivedNotRead) {
    // Index 1 stands for a scale of 2.0, and the contradicting 9.0 in the text has no effect.
    const auto decoded = UserInfoSaveCodec::Read(R"({"mTimeScaleIdx":1,"TimeScale":9.0})", Dec23(9, 0));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->profile.TimeScale(), 2.0f);
}

TEST(SaveFormatTest, FractionsAreShortestAndAlwaysCarryADecimalPoint) {
    // Shortest means the fewest digits that still name the same float: 0.1f is written 0.1
    // although its stored value is slightly off. Whole numbers get .0, as in 10000000.0.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},           {0.0f, "0.0"},         {-2.0f, "-2.0"},     {0.01f, "0.01"},
        {13.5f, "13.5"},         {0.1f, "0.1"},         {1.2f, "1.2"},       {0.00001f, "0.00001"},
        {123456.7f, "123456.7"}, {1e7f, "10000000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveJsonWriter::Fraction(c.value), c.text) << c.text;
    // No exponent even far from 1, and the text reads back to the same float.
    for (float v : {3e-9f, 4.5e12f, 1e30f}) {
        const std::string text = SaveJsonWriter::Fraction(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
        EXPECT_EQ(std::stof(text), v) << text;
    }
}

}  // namespace
}  // namespace game
