// Every weapon of the skill cards through the real program, for a player past the tutorial: the
// seeded first offer deals the same cards every time, each weapon card switched on through the
// console hurts enemies under its own damage key over the next levels, the state lists the
// weapons with their counts, and when the run ends every weapon object is back in its pool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

struct Script {
    std::vector<std::string> lines;
    size_t Add(ordered_json command) {
        lines.push_back(command.dump());
        return lines.size() - 1;
    }
    size_t State() { return Add({{"cmd", "state"}}); }
    size_t Until(ordered_json condition) {
        condition["cmd"] = "stepuntil";
        return Add(std::move(condition));
    }
    std::string Text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

// The field and its black holes come first, alone for a while: holes swallow only what walks
// near the tower, and the other weapons would leave nothing to swallow. The field is widened
// twice as well, since the hero's own shots fell the early levels' enemies before most of them
// reach its first radius.
const int kWeaponCards[] = {80, 87, 101, 30, 50, 60, 70, 86, 90, 96};
constexpr int kSpreadingFlames = 81;
const char* kDamageKeys[] = {"ring", "side", "rebound", "bomb", "shower", "blackhole", "field", "triangle", "orb"};
const char* kPoolKeys[] = {"SkillArrw", "MultiArrowBullet", "mTimeBombKey", "mArrowShowerKey", "mBlackHoleKey"};

TEST(SkillWeaponsProgramTest, EveryWeaponCardHurtsEnemiesUnderItsKeyAndGoesBackToItsPoolAtTheRunsEnd) {
    program_test::ScratchFolder scratch("sw-skill-weapons");
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Add({{"cmd", "step"}, {"seconds", 1.5}});
    s.Add({{"cmd", "click"}, {"path", "MainUI/**/Play"}});
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    // Past the tutorial the first offer is drawn like any other (the guided one, with the arrow
    // ring third, is the card lesson's).
    s.Until({{"screen", "ChooseUI"}});
    const size_t third = s.Add({{"cmd", "find"}, {"path", "ChooseUI/**/Third/**/Name"}});
    s.Add({{"cmd", "click"}, {"path", "ChooseUI/**/First/**/Btn"}});
    s.Until({{"gameType", "Gameing"}});
    std::vector<size_t> cards;
    for (int id : kWeaponCards) {
        cards.push_back(s.Add({{"cmd", "card"}, {"id", id}}));
        if (id == 80)
            for (int wider = 0; wider < 2; ++wider) cards.push_back(s.Add({{"cmd", "card"}, {"id", kSpreadingFlames}}));
        if (id == 87) s.Add({{"cmd", "step"}, {"seconds", 12}});
    }
    const size_t armed = s.State();
    for (int level = 0; level < 4; ++level) {
        s.Until({{"screen", "ChooseUI"}, {"seconds", 90}});
        s.Add({{"cmd", "click"}, {"path", "ChooseUI/**/First/**/Btn"}});
        s.Until({{"gameType", "Gameing"}});
    }
    s.Add({{"cmd", "step"}, {"seconds", 8}});
    const size_t fought = s.State();
    s.Add({{"cmd", "hurt"}, {"damage", 100000}});
    s.Until({{"screen", "ReviveUI"}});
    s.Add({{"cmd", "click"}, {"path", "ReviveUI/**/SRevive"}});
    s.Add({{"cmd", "step"}, {"seconds", 6}});
    s.Add({{"cmd", "hurt"}, {"damage", 100000}});
    s.Until({{"screen", "FailureUI"}, {"seconds", 3}});
    s.Add({{"cmd", "click"}, {"path", "FailureUI/**/Back"}});
    s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    s.Add({{"cmd", "step"}, {"seconds", 0.5}});
    const size_t after = s.State();

    program_test::StartPastTheGuide(scratch.path() / "data");
    const program_test::Run run = program_test::RunProgram(
        "--headless --console --seed 11 --data-dir '" + (scratch.path() / "data").string() + "'", s.Text(),
        scratch.path());
    ASSERT_EQ(run.status, 0);
    auto answer = [&](size_t i) { return i < run.lines.size() ? ordered_json::parse(run.lines[i], nullptr, false) : ordered_json(); };
    for (size_t i = 0; i < run.lines.size(); ++i) ASSERT_TRUE(answer(i).value("ok", false)) << s.lines[i] << " -> " << run.lines[i];

    EXPECT_EQ(answer(third).value("text", ""), "Split Shot") << "the card seed 11 deals third";
    for (size_t c : cards) EXPECT_TRUE(answer(c).value("ok", false));
    const ordered_json weapons = answer(armed)["battle"]["weapons"];
    ASSERT_EQ(weapons.size(), 10u) << weapons.dump();
    EXPECT_EQ(weapons[0]["name"], "ring") << "listed in the record's order";
    EXPECT_EQ(weapons[0]["count"], 8.0);
    EXPECT_EQ(weapons[0]["interval"], 4.0);

    const ordered_json damage = answer(fought)["battle"]["damage"];
    for (const char* key : kDamageKeys) EXPECT_GT(damage.value(key, 0.0), 0.0) << key << " in " << damage.dump();
    EXPECT_EQ(damage.value("shockwave", -1.0), 0.0) << "a shock wave shoves, it does not hurt";

    const ordered_json pools = answer(after)["pools"];
    for (const char* key : kPoolKeys) {
        if (!pools.contains(key)) continue;
        EXPECT_EQ(pools[key]["made"], pools[key]["free"]) << key;
    }
    EXPECT_TRUE(pools.contains("SkillArrw"));
}

}  // namespace
