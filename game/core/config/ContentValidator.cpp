/*
 * Checks the loaded tables against each other: the ids, row numbers, ranges and counts in one
 * table must fit the rows of another. CheckReferences passes a Tables view of the managers' rows
 * and a Problems collector through a series of checkers, which add a line per fault and carry on.
 * Validate first loads a content folder and puts the load faults ahead of the reference faults.
 * RunAndReport adds the registered checks, prints the lines and returns an exit code.
 * CheckReferences starts no load itself, so the tables must be filled before it is called.
 */
#include "game/core/config/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/TableReader.h"
#include "game/core/config/shopManager.h"

namespace game {

namespace {

// Store rows of these kinds open a chest (the diamond chest and the rewarded-video chest).
constexpr int32_t kDiamondChestEntry = 7;
constexpr int32_t kVideoChestEntry = 8;
// A chest hands out cards for at most three card kinds: normal_count, epic_count, legend_count.
constexpr size_t kChestCardKinds = 3;

// Formats faults into a list it only refers to, so that list must outlive it. Cell places a fault
// at a 0-based row and a column; Table is for faults of a table as a whole, such as having no
// rows.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : _out(out) {}

    void Cell(std::string_view table, size_t row, std::string_view column, const std::string& what) {
        _out.push_back(fmt::format("{}, column {}: {}", TableReader::RowPlace(table, row), column, what));
    }
    void Table(std::string_view table, const std::string& what) { _out.push_back(fmt::format("{}: {}", table, what)); }

private:
    std::vector<std::string>& _out;
};

// Succeeds only when the whole text is one number that fits: "12" and "+12" give 12, while "",
// "12a" and a value beyond int32_t fail. from_chars does not accept a leading '+', so it is
// removed first. `out` can be written even on failure ("12a" leaves 12 in it), so test the result
// before using it.
bool ParseSignedWhole(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Rows(size_t count, std::string_view noun = "rows") { return fmt::format("{} {}", count, noun); }

// References to the managers' own row vectors, not copies, so an instance must not be kept beyond
// the life of the managers. A manager that does not exist yet is created without a load, and its
// table then simply looks empty to the checks.
struct Tables {
    const std::vector<LevelBean>& levels = LevelManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<SceneinfoBean>& scenes = SceneinfoManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<MonsterGroupBean>& groups = MonsterGroupManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<MonsterBean>& monsters = MonsterManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<HeroBean>& heroes = HeroManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<HeroSkillBean>& heroSkills = HeroSkillManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<LevelRewardBean>& rewards = LevelRewardManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<shopBean>& shop = shopManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<ChestBean>& chests = ChestManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<CardsBean>& cards = CardsManager::InstanceWithoutLoading()->GetAllData();
    const std::vector<SkillBean>& skills = SkillManager::InstanceWithoutLoading()->GetAllData();

    // A linear search for the first row with this id, so when ids repeat, the flags of the first
    // one are judged. The pointer leads into the manager's rows and is null when the id is
    // unknown.
    const MonsterBean* Monster(int32_t id) const {
        const auto it = std::find_if(monsters.begin(), monsters.end(), [id](const MonsterBean& m) { return m.id == id; });
        return it == monsters.end() ? nullptr : &*it;
    }
    bool HasChestKind(int32_t type) const {
        return std::any_of(chests.begin(), chests.end(), [type](const ChestBean& c) { return c.type == type; });
    }
    size_t CardsOfKind(int32_t type) const {
        return static_cast<size_t>(
            std::count_if(cards.begin(), cards.end(), [type](const CardsBean& c) { return c.Card_type == type; }));
    }
};

// A monster id named by a level: it must exist (the pool has no template for anything else) and
// be of the kind the spawner sends it as.
void CheckLevelMonster(const Tables& t, Problems& p, size_t row, std::string_view column, int32_t id, bool boss) {
    // At most one fault per id: the kind is judged only once the row is known to exist. A monster
    // flagged as both boss and elite passes in either role.
    const MonsterBean* monster = t.Monster(id);
    if (!monster)
        p.Cell("Level.txt", row, column, fmt::format("monster {} does not exist in Monster.txt", id));
    else if (boss && !monster->is_BOSS)
        p.Cell("Level.txt", row, column, fmt::format("monster {} is not a boss (is_BOSS is false)", id));
    else if (!boss && !monster->is_Elite)
        p.Cell("Level.txt", row, column, fmt::format("monster {} is not an elite (is_Elite is false)", id));
}

// Both ends count: with 10 waves, 1 and 10 pass while 0 and 11 are reported. With 0 waves no value
// can pass. `who` is a phrase that completes the message, such as "boss never enters".
void CheckAppearWave(Problems& p, size_t row, std::string_view column, int32_t appear, int32_t waves,
                     std::string_view who) {
    if (appear >= 1 && appear <= waves) return;
    p.Cell("Level.txt", row, column,
           fmt::format("{} is not one of the level's waves 1 to {}, so the {} and the level cannot be won",
                       appear, waves, who));
}

void CheckLevels(const Tables& t, Problems& p) {
    if (t.levels.empty()) p.Table("Level.txt", "the table has no levels");
    std::vector<std::string_view> ids;
    std::vector<int32_t> counts;
    for (size_t row = 0; row < t.levels.size(); ++row) {
        const LevelBean& level = t.levels[row];
        // The number comes from the position, so row 0 is level 1. The scene check below uses it
        // in place of Id, so a wrong Id is reported once and does not cause a second fault there.
        const int32_t number = static_cast<int32_t>(row) + 1;
        if (level.Id != number)
            p.Cell("Level.txt", row, "Id",
                   fmt::format("is {}, but the row at position {} must be level {} (levels are found at number - 1)",
                               level.Id, row, number));

        // Theme is 1-based, so 0 needs a test of its own: it would pass the upper bound and then
        // index the row before the first. Theme 2 reads scenes[1].
        if (level.Theme < 1 || static_cast<size_t>(level.Theme) > t.scenes.size()) {
            p.Cell("Level.txt", row, "Theme",
                   fmt::format("scene {} does not exist (Sceneinfo has {})", level.Theme, Rows(t.scenes.size())));
        } else {
            const SceneinfoBean& scene = t.scenes[static_cast<size_t>(level.Theme - 1)];
            if (number < scene.Star || number > scene.End)
                p.Cell("Level.txt", row, "Theme",
                       fmt::format("scene {} holds levels {} to {}, not level {}", level.Theme, scene.Star, scene.End,
                                   number));
        }

        if (level.Group < 1 || static_cast<size_t>(level.Group) > t.groups.size())
            p.Cell("Level.txt", row, "Group",
                   fmt::format("group {} does not exist (MonsterGroup has {})", level.Group, Rows(t.groups.size())));

        // 0 means no boss, and BOSS_appear is then not looked at. A negative id is reported as
        // such and not searched for in Monster.
        if (level.BOSS_Id < 0) {
            p.Cell("Level.txt", row, "BOSS_Id", fmt::format("is {}; it must be 0 (no boss) or a monster id", level.BOSS_Id));
        } else if (level.BOSS_Id > 0) {
            CheckLevelMonster(t, p, row, "BOSS_Id", level.BOSS_Id, true);
            CheckAppearWave(p, row, "BOSS_appear", level.BOSS_appear, level.Wave, "boss never enters");
        }

        TableReader::SplitList(level.Elite_Id, ';', ids);
        // Without elites the counts and the wave of entry have nothing to apply to. This leaves
        // the rest of the row's checks, so a check meant for every level has to stand above it.
        if (ids.empty()) continue;
        for (size_t i = 0; i < ids.size(); ++i) {
            int32_t id = 0;
            if (!ParseSignedWhole(ids[i], id))
                p.Cell("Level.txt", row, "Elite_Id", fmt::format("entry {} (\"{}\") is not a monster id", i, ids[i]));
            else
                CheckLevelMonster(t, p, row, "Elite_Id", id, false);
        }
        const bool whole = TableReader::SplitWholeList(level.Elite_Num, ';', counts);
        if (!whole)
            p.Cell("Level.txt", row, "Elite_Num",
                   fmt::format("every count must be a whole number, got \"{}\"", level.Elite_Num));
        // Just a shortage is reported: 3 ids with 2 counts is a fault, 2 ids with 3 counts is not.
        // Every count is still tested for its sign below, the surplus ones included.
        if (counts.size() < ids.size())
            p.Cell("Level.txt", row, "Elite_Num",
                   fmt::format("{} counts for {} elite ids in Elite_Id", counts.size(), ids.size()));
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] < 0) p.Cell("Level.txt", row, "Elite_Num", fmt::format("entry {} is negative ({})", i, counts[i]));
        CheckAppearWave(p, row, "Elite_appear", level.Elite_appear, level.Wave, "elites never enter");
    }
}

// The scenes' Star..End ranges must run through the Level table in order, without gaps or
// overlaps: the game flow plays the levels at Star - 1 + wave and ends a scene at End.
void CheckScenes(const Tables& t, Problems& p) {
    if (t.scenes.empty()) {
        p.Table("Sceneinfo.txt", "the table has no scenes");
        return;
    }
    const int32_t levelCount = static_cast<int32_t>(t.levels.size());
    // `next` is the first level not yet claimed by a scene. After a scene of levels 1 to 5 it is
    // 6: a following Star of 7 leaves level 6 without a scene, a Star of 4 overlaps, and 6 fits.
    int32_t next = 1;
    for (size_t row = 0; row < t.scenes.size(); ++row) {
        const SceneinfoBean& scene = t.scenes[row];
        if (scene.Star < 1 || scene.End < scene.Star || scene.End > levelCount) {
            p.Cell("Sceneinfo.txt", row, "Star",
                   fmt::format("levels {} to {} are not a range of the Level table (it holds levels 1 to {})",
                               scene.Star, scene.End, levelCount));
            // A bad range may move `next` forward but not back, which limits the follow-on faults
            // for later scenes. With `next` at 6, an End of 0 leaves it at 6 and an End of 12
            // makes it 13.
            next = std::max(next, scene.End + 1);
            continue;
        }
        if (scene.Star > next)
            p.Cell("Sceneinfo.txt", row, "Star",
                   fmt::format("is {}, so levels {} to {} belong to no scene", scene.Star, next, scene.Star - 1));
        else if (scene.Star < next)
            p.Cell("Sceneinfo.txt", row, "Star",
                   fmt::format("is {}, inside the previous scene, which ends at level {}", scene.Star, next - 1));
        next = scene.End + 1;
    }
    // Levels left over are charged to the last scene's End: with 20 levels and `next` at 18,
    // levels 18 to 20 belong to no scene. The early return for an empty table keeps size() - 1
    // from wrapping around.
    if (next <= levelCount)
        p.Cell("Sceneinfo.txt", t.scenes.size() - 1, "End",
               fmt::format("the last scene ends at level {}, so levels {} to {} belong to no scene", next - 1, next,
                           levelCount));
}

void CheckGroups(const Tables& t, Problems& p) {
    std::vector<std::string_view> ids;
    std::vector<int32_t> weights;
    for (size_t row = 0; row < t.groups.size(); ++row) {
        const MonsterGroupBean& group = t.groups[row];
        TableReader::SplitList(group.MonsterID, ',', ids);
        // With no ids there is nothing to pair weights with, so the row gets this one fault and
        // its weights are not examined.
        if (ids.empty()) {
            p.Cell("MonsterGroup.txt", row, "MonsterID", "the group names no monster, so none can be drawn");
            continue;
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            int32_t id = 0;
            if (!ParseSignedWhole(ids[i], id))
                p.Cell("MonsterGroup.txt", row, "MonsterID", fmt::format("entry {} (\"{}\") is not a monster id", i, ids[i]));
            else if (!t.Monster(id))
                p.Cell("MonsterGroup.txt", row, "MonsterID", fmt::format("monster {} does not exist in Monster.txt", id));
        }
        // Weights that do not read or do not pair with the ids are reported by the table loader.
        TableReader::SplitWholeList(group.Weight, ',', weights);
        // 64 bits wide, so that many large int32_t weights cannot overflow the sum. Negative
        // weights and those beyond the last id are left out: 5, -5, 0 for three ids add up to 5,
        // so the negative entry is reported but the total is not.
        int64_t total = 0;
        for (size_t i = 0; i < weights.size() && i < ids.size(); ++i) {
            if (weights[i] < 0)
                p.Cell("MonsterGroup.txt", row, "Weight", fmt::format("entry {} is negative ({})", i, weights[i]));
            else
                total += weights[i];
        }
        if (total <= 0)
            p.Cell("MonsterGroup.txt", row, "Weight", "the weights add up to 0, so the draw always takes the first monster");
    }
}

// Heroes are runs of consecutive rows with the same Hero_id; each row's Star/End must name its
// own run, Hero_id the run's number, and the skills rows of HeroSkill.
void CheckHeroes(const Tables& t, Problems& p) {
    const size_t skillRows = t.heroSkills.size();
    size_t first = 0;
    int32_t hero = 0;
    while (first < t.heroes.size()) {
        // Finds the run that starts at `first`; both ends are inclusive. Hero_id values 1, 1, 1,
        // 2, 2 give rows 0 to 2 and 3 to 4, so the first hero needs Star 1 and End 3 in each of
        // its rows, the second Star 4 and End 5.
        size_t last = first;
        while (last + 1 < t.heroes.size() && t.heroes[last + 1].Hero_id == t.heroes[first].Hero_id) ++last;
        ++hero;
        const int32_t star = static_cast<int32_t>(first) + 1;
        const int32_t end = static_cast<int32_t>(last) + 1;
        for (size_t row = first; row <= last; ++row) {
            const HeroBean& bean = t.heroes[row];
            // The whole run shares one Hero_id, so testing its first row is enough and gives one
            // fault per run. An id that comes back later starts a new run: in 1, 2, 1 the last row
            // is hero 3 in table order and is reported.
            if (row == first && bean.Hero_id != hero)
                p.Cell("Hero.txt", row, "Hero_id",
                       fmt::format("is {}, but this is hero {} in table order (heroes are found at number - 1)",
                                   bean.Hero_id, hero));
            if (bean.Star != star)
                p.Cell("Hero.txt", row, "Star",
                       fmt::format("is {}, but hero {}'s first row is number {}", bean.Star, bean.Hero_id, star));
            if (bean.End != end)
                p.Cell("Hero.txt", row, "End",
                       fmt::format("is {}, but hero {}'s last row is number {}", bean.End, bean.Hero_id, end));
            // Both columns hold 1-based row numbers of HeroSkill, not ids, so they are compared
            // with the number of rows. Listing them as pairs lets one test serve both and still
            // name the right column.
            for (const auto& [column, value] : {std::pair<std::string_view, int32_t>{"Skill_id", bean.Skill_id},
                                                {"Common_id", bean.Common_id}})
                if (value < 1 || static_cast<size_t>(value) > skillRows)
                    p.Cell("Hero.txt", row, column,
                           fmt::format("HeroSkill row {} does not exist (HeroSkill has {})", value, Rows(skillRows)));
        }
        // `last` is never below `first`, so each pass moves on by at least one row and the loop
        // ends.
        first = last + 1;
    }
    // The total is read from the first row alone; Num in the other rows is not compared. By now
    // `hero` holds the number of runs.
    if (!t.heroes.empty() && t.heroes.front().Num != hero)
        p.Cell("Hero.txt", 0, "Num", fmt::format("says {} heroes, but the table has {}", t.heroes.front().Num, hero));
}

// Counts runs of equal Hero_id by the same rule as CheckHeroes, not distinct ids: 1, 1, 2, 1 gives
// 3. The two must keep the same rule, or rewards would be judged against a different number of
// heroes.
int32_t HeroCount(const Tables& t) {
    int32_t count = 0;
    for (size_t row = 0; row < t.heroes.size(); ++row)
        if (row == 0 || t.heroes[row].Hero_id != t.heroes[row - 1].Hero_id) ++count;
    return count;
}

void CheckRewards(const Tables& t, Problems& p) {
    const int32_t heroes = HeroCount(t);
    std::vector<std::string_view> parts;
    for (size_t row = 0; row < t.rewards.size(); ++row) {
        const LevelRewardBean& reward = t.rewards[row];
        // Equal neighbours pass and only a drop is reported: 10, 10, 20 is fine, while 10, 20, 15
        // faults the third row.
        if (row > 0 && reward.IDkey < t.rewards[row - 1].IDkey)
            p.Cell("LevelReward.txt", row, "IDkey",
                   fmt::format("{} is below the previous row's {}; the track needs them in ascending order", reward.IDkey,
                               t.rewards[row - 1].IDkey));

        for (const auto& [column, box] : {std::pair<std::string_view, int32_t>{"box_free", reward.box_free},
                                          {"box_pay", reward.box_pay}}) {
            // 0 means the track gives no box here. It has to be skipped before the lookup below,
            // which reads shop row `box` at index box - 1.
            if (box == 0) continue;
            if (box < 0 || static_cast<size_t>(box) > t.shop.size()) {
                p.Cell("LevelReward.txt", row, column,
                       fmt::format("shop row {} does not exist (shop has {})", box, Rows(t.shop.size())));
                continue;
            }
            // The reference runs through two tables: box_free 3 reads shop[2], and that row's
            // chest_id must match the type of at least one Chest row. The type of the shop row
            // itself is not tested here.
            const int32_t kind = t.shop[static_cast<size_t>(box - 1)].chest_id;
            if (!t.HasChestKind(kind))
                p.Cell("LevelReward.txt", row, column,
                       fmt::format("shop row {} gives chest kind {}, which has no rows in Chest.txt", box, kind));
        }

        for (const auto& [column, text] : {std::pair<std::string_view, const std::string&>{"hero_free", reward.hero_free},
                                           {"hero_pay", reward.hero_pay}}) {
            TableReader::SplitList(text, ',', parts);
            // An empty cell means no hero cards, which is allowed.
            if (parts.empty()) continue;
            int32_t hero = 0, count = 0;
            // "2,5" means 5 cards of hero 2; "2" and "2,5,1" are reported. The size test comes
            // first, so that parts[0] and parts[1] exist when they are read.
            if (parts.size() != 2 || !ParseSignedWhole(parts[0], hero) || !ParseSignedWhole(parts[1], count)) {
                p.Cell("LevelReward.txt", row, column, fmt::format("expected \"hero number,card count\", got \"{}\"", text));
                continue;
            }
            // The card of a hero is expected in Cards at row hero - 1, so it is not enough that
            // the hero exists: the row must be there and carry the same Hero_id. Each test relies
            // on the one before it, since `hero` must be at least 1 before it can serve as an
            // index.
            if (hero < 1 || hero > heroes)
                p.Cell("LevelReward.txt", row, column,
                       fmt::format("hero {} does not exist (Hero.txt has {} heroes)", hero, heroes));
            else if (static_cast<size_t>(hero) > t.cards.size())
                p.Cell("LevelReward.txt", row, column,
                       fmt::format("hero {} has no card: Cards row {} does not exist (Cards has {})", hero, hero,
                                   Rows(t.cards.size())));
            else if (t.cards[static_cast<size_t>(hero - 1)].Hero_id != hero)
                p.Cell("LevelReward.txt", row, column,
                       fmt::format("Cards row {} is the card of hero {}, not of hero {}", hero,
                                   t.cards[static_cast<size_t>(hero - 1)].Hero_id, hero));
            // Stands apart from the chain above, so an entry like "99,0" can get a fault for the
            // hero and another for the count.
            if (count < 1)
                p.Cell("LevelReward.txt", row, column, fmt::format("a card count of {} gives nothing", count));
        }
    }
}

void CheckShop(const Tables& t, Problems& p) {
    for (size_t row = 0; row < t.shop.size(); ++row) {
        const shopBean& entry = t.shop[row];
        // Entries of other types are passed over, whatever their chest_id holds.
        if (entry.type != kDiamondChestEntry && entry.type != kVideoChestEntry) continue;
        if (!t.HasChestKind(entry.chest_id))
            p.Cell("shop.txt", row, "chest_id",
                   fmt::format("chest kind {} has no rows in Chest.txt (the entry is a chest of type {})", entry.chest_id,
                               entry.type));
    }
}

// Card_Range and card_info are parallel lists: "1,2" with "3,1" means 3 different cards of kind 1
// and 1 card of kind 2. For each entry, Cards must have that many of the kind, and the matching
// count column must cover at least one card for each of them.
void CheckChests(const Tables& t, Problems& p) {
    static constexpr std::string_view kCountColumns[kChestCardKinds] = {"normal_count", "epic_count", "legend_count"};
    std::vector<int32_t> kinds;
    std::vector<int32_t> counts;
    for (size_t row = 0; row < t.chests.size(); ++row) {
        const ChestBean& chest = t.chests[row];
        if (!TableReader::SplitWholeList(chest.Card_Range, ',', kinds))
            p.Cell("Chest.txt", row, "Card_Range",
                   fmt::format("every card kind must be a whole number, got \"{}\"", chest.Card_Range));
        if (!TableReader::SplitWholeList(chest.card_info, ',', counts))
            p.Cell("Chest.txt", row, "card_info",
                   fmt::format("every count must be a whole number, got \"{}\"", chest.card_info));
        if (counts.size() != kinds.size())
            p.Cell("Chest.txt", row, "card_info",
                   fmt::format("{} counts for {} card kinds in Card_Range", counts.size(), kinds.size()));
        if (counts.size() > kChestCardKinds)
            p.Cell("Chest.txt", row, "card_info",
                   fmt::format("{} entries, but a chest hands out cards for at most {} kinds", counts.size(),
                               kChestCardKinds));
        // Paired with the entries by position, not by card kind: the first entry is measured
        // against normal_count even if its kind is 3. The order must match kCountColumns, or a
        // fault would name the wrong column.
        const int32_t handedOut[kChestCardKinds] = {chest.normal_count, chest.epic_count, chest.legend_count};
        // Stops at the shortest of the two lists and the three count columns, so lists of unequal
        // length, already reported above, are not read past their end.
        for (size_t i = 0; i < counts.size() && i < kinds.size() && i < kChestCardKinds; ++i) {
            const int32_t k = counts[i];
            if (k < 0) {
                p.Cell("Chest.txt", row, "card_info", fmt::format("entry {} is negative ({})", i, k));
                continue;
            }
            // An entry of 0 draws nothing, so neither its kind nor its count column matters.
            if (k == 0) continue;
            const size_t available = t.CardsOfKind(kinds[i]);
            // Negative counts have been skipped by now; cast to size_t, one would turn into a huge
            // number and be reported here as a shortage of cards.
            if (available < static_cast<size_t>(k))
                p.Cell("Chest.txt", row, "card_info",
                       fmt::format("entry {} draws {} different cards of kind {}, but Cards has {} of that kind", i, k,
                                   kinds[i], available));
            // Each of the k drawn cards needs at least one copy: with 3 cards drawn and a
            // normal_count of 2, one would get none.
            if (handedOut[i] < k)
                p.Cell("Chest.txt", row, kCountColumns[i],
                       fmt::format("{} cards cannot go to the {} different heroes drawn for entry {} of card_info",
                                   handedOut[i], k, i));
        }
    }
}

void CheckSkills(const Tables& t, Problems& p) {
    for (size_t row = 0; row < t.skills.size(); ++row) {
        const SkillBean& skill = t.skills[row];
        // 0 means the card has no prerequisite. Otherwise SkillKey is matched against ID, not
        // against a row position, and the first row with that ID is used.
        if (skill.SkillKey == 0) continue;
        const auto required = std::find_if(t.skills.begin(), t.skills.end(),
                                           [&](const SkillBean& s) { return s.ID == skill.SkillKey; });
        if (required == t.skills.end()) {
            p.Cell("Skill.txt", row, "SkillKey",
                   fmt::format("skill {} does not exist in Skill.txt, so this card is never offered", skill.SkillKey));
            continue;
        }
        if (skill.SkillKey == skill.ID) {
            p.Cell("Skill.txt", row, "SkillKey", "the card is its own prerequisite, so it is never offered");
            continue;
        }
        // If the prerequisite has Cards 2 and this row asks for KeyNum 3, the condition can never
        // be met. A KeyNum of 1 or less is not tested. `required` points to a real row here
        // because the search that found none has already continued.
        if (skill.KeyNum > 1 && required->Cards < skill.KeyNum)
            p.Cell("Skill.txt", row, "KeyNum",
                   fmt::format("skill {} can be taken only {} times in a run, fewer than {}, so this card is never offered",
                               skill.SkillKey, required->Cards, skill.KeyNum));
    }
}

}  // namespace

std::vector<std::string> ContentValidator::CheckReferences() {
    std::vector<std::string> lines;
    // The collector writes straight into `lines`, and faults appear in the order of the calls
    // below. The checkers only read the tables, so none of them depends on an earlier one having
    // run.
    Problems problems(lines);
    const Tables tables;
    CheckLevels(tables, problems);
    CheckScenes(tables, problems);
    CheckGroups(tables, problems);
    CheckHeroes(tables, problems);
    CheckRewards(tables, problems);
    CheckShop(tables, problems);
    CheckChests(tables, problems);
    CheckSkills(tables, problems);
    return lines;
}

std::vector<std::string> ContentValidator::Validate(const std::filesystem::path& contentRoot) {
    // The loaders log every fault they find; here the caller gets them as the result instead.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Passed along just so that the tuning asset is read and its faults join the list; the values
    // are not used afterwards.
    GameConfigBean config;
    std::vector<std::string> lines = ConfigTables::LoadAllFromDirectory(contentRoot, &config);
    engine::Log::SetSink(nullptr);
    std::vector<std::string> references = CheckReferences();
    lines.insert(lines.end(), references.begin(), references.end());
    return lines;
}

namespace {
// The map is made on the first call, so AddCheck can run while statics of other files are being
// initialised, in whatever order that happens. Being sorted, it also makes the checks run in name
// order and not in order of registration.
std::map<std::string, ContentValidator::ContentCheck>& RegisteredChecks() {
    static std::map<std::string, ContentValidator::ContentCheck> checks;
    return checks;
}
}  // namespace

// The result is always true, which lets a static variable register a check through its
// initialiser. A second check under the same name replaces the first.
bool ContentValidator::AddCheck(const char* name, ContentCheck check) {
    RegisteredChecks()[name] = check;
    return true;
}

int ContentValidator::RunAndReport(const std::filesystem::path& contentRoot, std::FILE* out) {
    std::vector<std::string> problems = Validate(contentRoot);
    // These run after Validate, so the managers already hold this folder's tables when a check
    // wants to read them.
    for (const auto& [name, check] : RegisteredChecks()) {
        std::vector<std::string> more = check(contentRoot);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    for (const std::string& line : problems) std::fprintf(out, "%s\n", line.c_str());
    // The total covers the eleven tables that Tables refers to; Common, develop, Quest and Sheet1
    // are loaded but not counted.
    if (problems.empty()) {
        size_t rows = 0;
        const Tables t;
        for (size_t n : {t.levels.size(), t.scenes.size(), t.groups.size(), t.monsters.size(), t.heroes.size(),
                         t.heroSkills.size(), t.rewards.size(), t.shop.size(), t.chests.size(), t.cards.size(),
                         t.skills.size()})
            rows += n;
        std::fprintf(out, "Content in %s is sound: every table and the tuning asset read, %zu rows of references checked.\n",
                     contentRoot.string().c_str(), rows);
    } else {
        // The summary goes to stderr, so `out` receives the fault lines alone, one per line.
        std::fprintf(stderr, "spirewarden: %zu problem%s in the content in %s\n", problems.size(),
                     problems.size() == 1 ? "" : "s", contentRoot.string().c_str());
    }
    std::fflush(out);
    // Works as a process exit code: 0 when nothing was found, 1 for one or more faults.
    return problems.empty() ? 0 : 1;
}

}  // namespace game
