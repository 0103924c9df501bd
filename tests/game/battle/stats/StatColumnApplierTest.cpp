/*
 * Checks that a table row changes just the stats that bear its columns' names. FullRow gives each
 * number column of a row class its own value and records what it wrote, StatColumnApplier::Apply
 * adds the row to a default block, and the stats are then read back through kStatProbes, which
 * reaches the members without the stat table. A last test holds that table against the same
 * probes, so both must be extended when the block gains a stat.
 */
#include "game/battle/stats/StatColumnApplier.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/config/CommonBean.h"
#include "game/core/config/HeroSkillBean.h"
#include "game/core/config/SkillBean.h"

namespace {

using game::PlayerDamgaInfoModle;
using game::StatColumns;

enum class Kind { Fraction, Whole, Flag };

template <class T>
constexpr Kind KindOf() {
    // Whole numbers fall through to the last branch. KindOf serves both columns and stats, so the
    // two can be compared by kind.
    if constexpr (std::is_same_v<T, float>) return Kind::Fraction;
    else if constexpr (std::is_same_v<T, bool>) return Kind::Flag;
    else return Kind::Whole;
}

// Every stat of the battle block, read straight from its member, so that a code wired to the
// wrong field in the stat table shows up here.
struct StatProbe {
    std::string code;
    Kind kind;
    std::function<double(const PlayerDamgaInfoModle&)> read;
};
// The code is made from the member's own name, so the two cannot drift apart. A double holds each
// float, int32_t and bool exactly.
#define PROBE(x) \
    StatProbe { #x, KindOf<decltype(PlayerDamgaInfoModle::x)>(), [](const PlayerDamgaInfoModle& b) { return double(b.x); } }
const std::vector<StatProbe> kStatProbes = {
    PROBE(ATK),      PROBE(ATR),      PROBE(ASP),      PROBE(ARA),      PROBE(HP),       PROBE(HR),
    PROBE(CRI),      PROBE(CRF),      PROBE(Bonus),    PROBE(ATKLevel), PROBE(ASPLevel), PROBE(ARALevel),
    PROBE(HPLevel),  PROBE(HRLevel),  PROBE(CRILevel), PROBE(CRFLevel), PROBE(BonusLevel), PROBE(Mana),
    PROBE(MSP),      PROBE(BTD),      PROBE(BTS),      PROBE(SW),       PROBE(ST),       PROBE(STR),
    PROBE(BLD),      PROBE(BNU),      PROBE(BDA),      PROBE(BRA),      PROBE(BDP),      PROBE(TNU),
    PROBE(TCD),      PROBE(TDA),      PROBE(ONU),      PROBE(OSP),      PROBE(ODA),      PROBE(OSW),
    PROBE(OKL),      PROBE(FRA),      PROBE(FDA),      PROBE(FSW),      PROBE(FDR),      PROBE(FAK),
    PROBE(RIC),      PROBE(RDA),      PROBE(MST),      PROBE(BMCD),     PROBE(BMN),      PROBE(ARS),
    PROBE(ASR),      PROBE(TGB),      PROBE(BHN),
};
#undef PROBE

struct Cell {
    Kind kind;
    double value;
};

// A row with every number column set to its own value (1.5, 2.5, ...) and every flag true,
// and what each column holds by name.
template <class Row>
Row FullRow(std::map<std::string, Cell>& cells) {
    Row row{};
    double next = 1.5;
    auto fill = [&](const char* name, auto member) {
        using F = std::remove_cvref_t<decltype(row.*member)>;
        if constexpr (std::is_same_v<F, float> || std::is_same_v<F, int32_t>) {
            // Floats take the counter itself, 1.5, 2.5, 3.5, and whole numbers take twice the
            // counter, so 2.5 becomes 5. No two columns share a value, and a column added to the
            // wrong stat gives a wrong sum.
            row.*member = static_cast<F>(std::is_same_v<F, float> ? next : static_cast<int>(next * 2));
            cells[name] = {KindOf<F>(), static_cast<double>(row.*member)};
            next += 1.0;
        } else if constexpr (std::is_same_v<F, bool>) {
            // Text columns match neither branch, so they stay empty and are not recorded.
            row.*member = true;
            cells[name] = {Kind::Flag, 1.0};
        }
    };
    Row::Columns(fill);
    return row;
}

template <class Row>
void ExpectEachColumnLandsInItsStat(StatColumns which) {
    std::map<std::string, Cell> cells;
    const Row row = FullRow<Row>(cells);
    const PlayerDamgaInfoModle untouched;
    PlayerDamgaInfoModle block;
    game::StatColumnApplier::Apply(row, block, which);

    for (const StatProbe& p : kStatProbes) {
        SCOPED_TRACE(p.code);
        double want = p.read(untouched);
        const auto cell = cells.find(p.code);
        // A column whose kind differs from the stat's is expected to change nothing: a fractional
        // Mana column leaves the whole-number Mana as it was.
        if (cell != cells.end() && cell->second.kind == p.kind) {
            const bool applies = which == StatColumns::All || p.kind == Kind::Fraction;
            // A flag is set, while a number is added to the default: BTD 1 with a column of 2.5
            // would give 3.5.
            if (applies) want = p.kind == Kind::Flag ? 1.0 : want + cell->second.value;
        }
        // The block adds in float and the expectation in double, hence the tolerance.
        EXPECT_NEAR(p.read(block), want, 1e-4);
    }
}

TEST(StatColumnApplierTest, EachColumnChangesOnlyTheStatOfItsNameAndKind) {
    {
        SCOPED_TRACE("Skill row, picked");
        ExpectEachColumnLandsInItsStat<game::SkillBean>(StatColumns::All);
    }
    {
        SCOPED_TRACE("HeroSkill row, hero bonus");
        ExpectEachColumnLandsInItsStat<game::HeroSkillBean>(StatColumns::FractionsOnly);
    }
    {
        SCOPED_TRACE("HeroSkill row, all kinds");
        ExpectEachColumnLandsInItsStat<game::HeroSkillBean>(StatColumns::All);
    }
    {
        SCOPED_TRACE("Common row");
        ExpectEachColumnLandsInItsStat<game::CommonBean>(StatColumns::All);
    }
}

TEST(StatColumnApplierTest, TheStatTableHoldsEveryStatOnceUnderItsOwnName) {
    std::set<std::string> codes;
    for (const auto& f : game::StatFields::Battle()) {
        EXPECT_TRUE(codes.insert(std::string(f.code)).second) << "twice: " << f.code;
        EXPECT_EQ(game::StatFields::FindBattle(f.code), &f);
    }
    // The codes are known to be unique by now, so equal sizes and every probe found mean that the
    // two sets are the same.
    ASSERT_EQ(codes.size(), kStatProbes.size());
    for (const StatProbe& p : kStatProbes) EXPECT_TRUE(codes.count(p.code)) << "missing: " << p.code;

    // A stat kept in the table with a wrong member would change some other stat; one change at
    // a time tells which.
    for (const auto& f : game::StatFields::Battle()) {
        SCOPED_TRACE(std::string(f.code));
        PlayerDamgaInfoModle block;
        const PlayerDamgaInfoModle untouched;
        std::visit([&](auto member) {
            using F = std::remove_cvref_t<decltype(block.*member)>;
            // Adding to a flag that is already true would leave it true, so flags are flipped.
            if constexpr (std::is_same_v<F, bool>) block.*member = !(block.*member);
            else block.*member += F(7);
        }, f.member);
        for (const StatProbe& p : kStatProbes)
            EXPECT_EQ(p.read(block) != p.read(untouched), p.code == f.code) << p.code;
    }
}

}  // namespace
