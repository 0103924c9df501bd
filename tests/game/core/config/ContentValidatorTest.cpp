/*
 * Checks the cross-table reference checks against small inline tables instead of the shipped ones.
 * kSound holds a faultless text for each table and kFill the function that loads a text into the
 * matching shared manager; the two maps must have the same keys. SetUp loads the whole sound set,
 * a case then replaces one table, and CheckReferences reads all the managers and returns its
 * findings as text lines. Because the managers are shared, each case reloads the sound set before
 * breaking anything.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/shopManager.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/support/EngineTest.h"

using game::ContentValidator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A tiny but complete world: three levels in two scenes, two monster groups, two heroes, one
// chest kind. Every reference in it sits on the edge of its table (the last group, the last
// HeroSkill row, the last shop row), so an off-by-one in a check shows up as a false alarm.
const std::map<std::string, std::string> kSound = {
    {"Level", R"([
      {"Id": 1, "Theme": 1, "Wave": 2, "Group": 1},
      {"Id": 2, "Theme": 1, "Wave": 2, "Group": 2, "Elite_Id": "31", "Elite_Num": "2", "Elite_appear": 2},
      {"Id": 3, "Theme": 2, "Wave": 3, "Group": 1, "BOSS_Id": 41, "BOSS_appear": 3}])"},
    {"Sceneinfo", R"([{"Id": 1, "Star": 1, "End": 2}, {"Id": 2, "Star": 3, "End": 3}])"},
    {"Monster", R"([{"id": 11}, {"id": 12}, {"id": 31, "is_Elite": true}, {"id": 41, "is_BOSS": true}])"},
    {"MonsterGroup", R"([{"id": 1, "MonsterID": "11,12", "Weight": "1,3"}, {"id": 2, "MonsterID": "12", "Weight": "1"}])"},
    {"Hero", R"([
      {"ID": 1, "Hero_id": 1, "Skill_id": 1, "Common_id": 2, "Star": 1, "End": 2, "Num": 2},
      {"ID": 2, "Hero_id": 1, "Skill_id": 1, "Common_id": 3, "Star": 1, "End": 2, "Num": 2},
      {"ID": 3, "Hero_id": 2, "Skill_id": 3, "Common_id": 3, "Star": 3, "End": 3, "Num": 2}])"},
    {"HeroSkill", R"([{"ID": 1}, {"ID": 2}, {"ID": 3}])"},
    {"Cards", R"([{"ID": 1, "Hero_id": 1, "Card_type": 1}, {"ID": 2, "Hero_id": 2, "Card_type": 2}])"},
    {"Chest", R"([{"id": 1, "type": 1, "Card_Range": "1,2", "card_info": "1,1", "normal_count": 2, "epic_count": 1, "weight": 1}])"},
    {"shop", R"([{"id": 1, "type": 3, "chest_id": 0}, {"id": 2, "type": 8, "chest_id": 1}])"},
    {"LevelReward", R"([{"ID": 1, "IDkey": 1, "box_free": 2, "hero_pay": "2,3"}, {"ID": 2, "IDkey": 1, "coin_free": 5}])"},
    {"Skill", R"([{"ID": 1, "Cards": 3}, {"ID": 2, "SkillKey": 1, "KeyNum": 3}])"},
};

// Turns a manager type into a plain function taking a table text, so that managers of different
// types can sit in one map. The lambda captures nothing and looks the shared instance up at each
// call; it has to be that instance, because CheckReferences takes no arguments and reads the
// shared managers.
template <class Manager>
std::function<void(const std::string&)> Filler() {
    return [](const std::string& text) { config_test::Fill(*Manager::InstanceWithoutLoading(), text); };
}

// Keyed by table name, spelled exactly as in kSound, lower-case "shop" included. Lookups go
// through at(), which throws for a name without an entry, so a table added to kSound needs its
// filler here as well.
const std::map<std::string, std::function<void(const std::string&)>> kFill = {
    {"Level", Filler<game::LevelManager>()},        {"Sceneinfo", Filler<game::SceneinfoManager>()},
    {"Monster", Filler<game::MonsterManager>()},    {"MonsterGroup", Filler<game::MonsterGroupManager>()},
    {"Hero", Filler<game::HeroManager>()},          {"HeroSkill", Filler<game::HeroSkillManager>()},
    {"Cards", Filler<game::CardsManager>()},        {"Chest", Filler<game::ChestManager>()},
    {"shop", Filler<game::shopManager>()},          {"LevelReward", Filler<game::LevelRewardManager>()},
    {"Skill", Filler<game::SkillManager>()},
};

// Gives each test the full sound world, already loaded; a test only has to replace the table it
// wants broken.
class ContentValidatorTest : public testing_support::EngineTest {
protected:
    // The map is walked in key order, so Level is filled before the MonsterGroup and Sceneinfo
    // rows it refers to. That works because references are checked only when CheckReferences is
    // called, after the last table is in.
    void SetUp() override {
        EngineTest::SetUp();
        for (const auto& [table, text] : kSound) kFill.at(table)(text);
    }
    // Being a member, it is constructed before SetUp runs, so it is already listening when the
    // first table is filled.
    config_test::ErrorLog log;  // the loaders' own lines stay out of the test output
};

// The edges include counts as well as row numbers: skill 2 needs skill 1 three times and skill 1
// has Cards 3, and the one chest draws 1 card of each kind, which is just what Cards holds. A
// comparison that is too strict by one would report these.
TEST_F(ContentValidatorTest, ReferencesOnTheEdgeOfTheirTablesPass) {
    EXPECT_THAT(ContentValidator::CheckReferences(), IsEmpty());
}

// Replacing one table can raise a line about another. With the Cards text below, row 2 belongs to
// hero 1, while the sound LevelReward row still gives 3 cards of hero 2 ("2,3"), so the line names
// LevelReward. Likewise, shrinking scene 1 to level 1 leaves level 2 with a Theme that no longer
// holds it, which is reported against Level before the gap itself is reported against Sceneinfo.
TEST_F(ContentValidatorTest, EachBrokenReferenceIsOneLineNamingTableRowColumnAndWhatIsWrong) {
    // The lines are a full, ordered list, not a set: rows are named from 0, while the ids and
    // numbers inside the messages count from 1.
    struct Case {
        const char* table;
        const char* text;
        std::vector<std::string> lines;
    };
    // Some rows also pin what is not reported. Elite_Num "1;5" with the single id "31" gives no
    // line, whereas 2 counts for 3 ids do. A scene range of 2 to 4 over 3 levels gives only the
    // out-of-table line, not the overlap with the previous scene as well. A group without monsters
    // is reported for MonsterID alone, not for its weight total of 0. In the Chest rows, "2" asks
    // for 2 different cards of kind 1 where Cards has 1, and its single normal card cannot be
    // split between 2 heroes.
    const Case cases[] = {
        // 1-based numbers one past the end, and 0.
        {"Level",
         R"([{"Id": 1, "Theme": 1, "Wave": 2, "Group": 3}, {"Id": 2, "Theme": 0, "Wave": 2, "Group": 0},
             {"Id": 3, "Theme": 3, "Wave": 3, "Group": 1}])",
         {"Level.txt row 0, column Group: group 3 does not exist (MonsterGroup has 2 rows)",
          "Level.txt row 1, column Theme: scene 0 does not exist (Sceneinfo has 2 rows)",
          "Level.txt row 1, column Group: group 0 does not exist (MonsterGroup has 2 rows)",
          "Level.txt row 2, column Theme: scene 3 does not exist (Sceneinfo has 2 rows)"}},
        {"Level",
         R"([{"Id": 1, "Theme": 2, "Wave": 2, "Group": 1}, {"Id": 3, "Theme": 1, "Wave": 2, "Group": 1},
             {"Id": 3, "Theme": 2, "Wave": 3, "Group": 1}])",
         {"Level.txt row 0, column Theme: scene 2 holds levels 3 to 3, not level 1",
          "Level.txt row 1, column Id: is 3, but the row at position 1 must be level 2 (levels are found at number - 1)"}},
        {"Level",
         R"([{"Id": 1, "Theme": 1, "Wave": 2, "Group": 1, "BOSS_Id": 31, "BOSS_appear": 1},
             {"Id": 2, "Theme": 1, "Wave": 2, "Group": 1, "BOSS_Id": 99, "BOSS_appear": 3},
             {"Id": 3, "Theme": 2, "Wave": 3, "Group": 1, "BOSS_Id": 41, "BOSS_appear": 0}])",
         {"Level.txt row 0, column BOSS_Id: monster 31 is not a boss (is_BOSS is false)",
          "Level.txt row 1, column BOSS_Id: monster 99 does not exist in Monster.txt",
          "Level.txt row 1, column BOSS_appear: 3 is not one of the level's waves 1 to 2, so the boss never "
          "enters and the level cannot be won",
          "Level.txt row 2, column BOSS_appear: 0 is not one of the level's waves 1 to 3, so the boss never "
          "enters and the level cannot be won"}},
        {"Level",
         R"([{"Id": 1, "Theme": 1, "Wave": 2, "Group": 1, "Elite_Id": "31;41;x", "Elite_Num": "1;2", "Elite_appear": 2},
             {"Id": 2, "Theme": 1, "Wave": 2, "Group": 1, "Elite_Id": "31", "Elite_Num": "two", "Elite_appear": 1},
             {"Id": 3, "Theme": 2, "Wave": 3, "Group": 1, "Elite_Id": "31", "Elite_Num": "1;5", "Elite_appear": 4}])",
         {"Level.txt row 0, column Elite_Id: monster 41 is not an elite (is_Elite is false)",
          "Level.txt row 0, column Elite_Id: entry 2 (\"x\") is not a monster id",
          "Level.txt row 0, column Elite_Num: 2 counts for 3 elite ids in Elite_Id",
          "Level.txt row 1, column Elite_Num: every count must be a whole number, got \"two\"",
          "Level.txt row 2, column Elite_appear: 4 is not one of the level's waves 1 to 3, so the elites never "
          "enter and the level cannot be won"}},
        // Scene ranges: a gap, an overlap, a range past the table, a short last scene.
        {"Sceneinfo", R"([{"Star": 1, "End": 1}, {"Star": 3, "End": 3}])",
         {"Level.txt row 1, column Theme: scene 1 holds levels 1 to 1, not level 2",
          "Sceneinfo.txt row 1, column Star: is 3, so levels 2 to 2 belong to no scene"}},
        {"Sceneinfo", R"([{"Star": 1, "End": 2}, {"Star": 2, "End": 4}])",
         {"Sceneinfo.txt row 1, column Star: levels 2 to 4 are not a range of the Level table (it holds levels 1 to 3)"}},
        {"Sceneinfo", R"([{"Star": 1, "End": 2}, {"Star": 2, "End": 2}])",
         {"Level.txt row 2, column Theme: scene 2 holds levels 2 to 2, not level 3",
          "Sceneinfo.txt row 1, column Star: is 2, inside the previous scene, which ends at level 2",
          "Sceneinfo.txt row 1, column End: the last scene ends at level 2, so levels 3 to 3 belong to no scene"}},
        {"MonsterGroup", R"([{"MonsterID": "11,77", "Weight": "0,0"}, {"MonsterID": "", "Weight": ""}])",
         {"MonsterGroup.txt row 0, column MonsterID: monster 77 does not exist in Monster.txt",
          "MonsterGroup.txt row 0, column Weight: the weights add up to 0, so the draw always takes the first monster",
          "MonsterGroup.txt row 1, column MonsterID: the group names no monster, so none can be drawn"}},
        {"Hero",
         R"([{"Hero_id": 1, "Skill_id": 4, "Common_id": 0, "Star": 1, "End": 2, "Num": 3},
             {"Hero_id": 1, "Skill_id": 1, "Common_id": 1, "Star": 1, "End": 3, "Num": 3},
             {"Hero_id": 3, "Skill_id": 1, "Common_id": 1, "Star": 2, "End": 3, "Num": 3}])",
         {"Hero.txt row 0, column Skill_id: HeroSkill row 4 does not exist (HeroSkill has 3 rows)",
          "Hero.txt row 0, column Common_id: HeroSkill row 0 does not exist (HeroSkill has 3 rows)",
          "Hero.txt row 1, column End: is 3, but hero 1's last row is number 2",
          "Hero.txt row 2, column Hero_id: is 3, but this is hero 2 in table order (heroes are found at number - 1)",
          "Hero.txt row 2, column Star: is 2, but hero 3's first row is number 3",
          "Hero.txt row 0, column Num: says 3 heroes, but the table has 2"}},
        {"LevelReward",
         R"([{"IDkey": 4, "box_free": 3, "box_pay": 1, "hero_free": "3,1"},
             {"IDkey": 2, "hero_free": "2", "hero_pay": "1,0"}])",
         {"LevelReward.txt row 0, column box_free: shop row 3 does not exist (shop has 2 rows)",
          "LevelReward.txt row 0, column box_pay: shop row 1 gives chest kind 0, which has no rows in Chest.txt",
          "LevelReward.txt row 0, column hero_free: hero 3 does not exist (Hero.txt has 2 heroes)",
          "LevelReward.txt row 1, column IDkey: 2 is below the previous row's 4; the track needs them in ascending order",
          "LevelReward.txt row 1, column hero_free: expected \"hero number,card count\", got \"2\"",
          "LevelReward.txt row 1, column hero_pay: a card count of 0 gives nothing"}},
        {"Cards", R"([{"Hero_id": 1, "Card_type": 1}, {"Hero_id": 1, "Card_type": 2}])",
         {"LevelReward.txt row 0, column hero_pay: Cards row 2 is the card of hero 1, not of hero 2"}},
        {"shop", R"([{"type": 7, "chest_id": 2}, {"type": 8, "chest_id": 1}])",
         {"shop.txt row 0, column chest_id: chest kind 2 has no rows in Chest.txt (the entry is a chest of type 7)"}},
        {"Chest",
         R"([{"type": 1, "Card_Range": "1,2", "card_info": "1"},
             {"type": 1, "Card_Range": "1", "card_info": "2", "normal_count": 1},
             {"type": 1, "Card_Range": "2,1,1,1", "card_info": "1,0,0,0", "normal_count": 1}])",
         {"Chest.txt row 0, column card_info: 1 counts for 2 card kinds in Card_Range",
          "Chest.txt row 0, column normal_count: 0 cards cannot go to the 1 different heroes drawn for entry 0 of card_info",
          "Chest.txt row 1, column card_info: entry 0 draws 2 different cards of kind 1, but Cards has 1 of that kind",
          "Chest.txt row 1, column normal_count: 1 cards cannot go to the 2 different heroes drawn for entry 0 of card_info",
          "Chest.txt row 2, column card_info: 4 entries, but a chest hands out cards for at most 3 kinds"}},
        {"Skill", R"([{"ID": 1, "Cards": 2}, {"ID": 2, "SkillKey": 1, "KeyNum": 3}, {"ID": 3, "SkillKey": 9},
                      {"ID": 4, "SkillKey": 4}])",
         {"Skill.txt row 1, column KeyNum: skill 1 can be taken only 2 times in a run, fewer than 3, so this card is "
          "never offered",
          "Skill.txt row 2, column SkillKey: skill 9 does not exist in Skill.txt, so this card is never offered",
          "Skill.txt row 3, column SkillKey: the card is its own prerequisite, so it is never offered"}},
    };
    // The table name alone would not tell the cases apart, since Level and Sceneinfo appear
    // several times, so the trace shows the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous case left its broken table in the shared manager. Reloading the whole set
        // is needed, not just the table about to be replaced, because the broken one is usually a
        // different one.
        for (const auto& [table, text] : kSound) kFill.at(table)(text);
        kFill.at(c.table)(c.text);
        // Exact equality makes the order of checks part of the contract: Level lines come before
        // Sceneinfo lines, rows go in table order, and the hero count in column Num, though named
        // on row 0, comes after the lines for the later hero rows. Reordering the checks means
        // reordering these lists.
        EXPECT_EQ(ContentValidator::CheckReferences(), c.lines);
    }
}

// Loops over rows find nothing wrong in a table without rows, so emptiness needs its own line.
// These lines carry no row or column, as there is none to name.
TEST_F(ContentValidatorTest, EmptyLevelAndSceneTablesAreProblemsNotSilence) {
    // Both tables are emptied together; with only one empty, the rows of the other could raise
    // lines of their own. The exact match also requires that the remaining tables, still sound,
    // add nothing.
    kFill.at("Level")("[]");
    kFill.at("Sceneinfo")("[]");
    EXPECT_THAT(ContentValidator::CheckReferences(),
                ElementsAre("Level.txt: the table has no levels", "Sceneinfo.txt: the table has no scenes"));
}

}  // namespace
