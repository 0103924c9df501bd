/*
 * Builds save texts in memory from the game's JSON content tables. Both builders start from a
 * fresh profile, change the fields their case needs and encode it; writing the file is left to the
 * caller. Table rows are checked before the profile is encoded, so on failure `save` is left as it
 * was and `error` says why.
 */
#include "app/BalanceProfiles.h"

#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/core/profile/UserInfoModel.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/util/LocalClock.h"

namespace app {

namespace {

namespace fs = std::filesystem;

/// Each hero's first and last row of the Hero table, by hero id; the rows of one hero carry
/// both numbers.
std::map<int, std::pair<int, int>> HeroRowSpans(const fs::path& content) {
    std::map<int, std::pair<int, int>> spans;
    // A missing or broken file does not throw: parsing without exceptions yields a discarded
    // value, which is no array, and the span map stays empty.
    std::ifstream in(content / "UIKit/Res/JsonText/Hero.txt");
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    if (!rows.is_array()) return spans;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object() || !row.value("Hero_id", nlohmann::json()).is_number_integer()) continue;
        // try_emplace keeps a hero's first row and ignores its later ones; a missing Star or End
        // counts as 0.
        spans.try_emplace(row["Hero_id"].get<int>(), row.value("Star", 0), row.value("End", 0));
    }
    return spans;
}

/// The upgrade rows: the stat and its level in the profile, by the develop table's column.
struct UpgradeRow {
    // Pointers to members let one loop fill a stat and its level for each column name.
    const char* column;
    float game::PlayerDamageBaseModle::*stat;
    int32_t game::PlayerDamageBaseModle::*level;
};
using M = game::PlayerDamageBaseModle;
constexpr UpgradeRow kUpgradeRows[] = {
    {"ATK", &M::ATK, &M::ATKLevel}, {"ASP", &M::ASP, &M::ASPLevel}, {"ARA", &M::ARA, &M::ARALevel},
    {"HP", &M::HP, &M::HPLevel},    {"HR", &M::HR, &M::HRLevel},    {"CRI", &M::CRI, &M::CRILevel},
    {"CRF", &M::CRF, &M::CRFLevel}, {"Bonus", &M::Bonus, &M::BonusLevel},
};
/// Every stage of the upgrades panel open: two rows a stage.
constexpr int32_t kAllUpgradeStages = static_cast<int32_t>(std::size(kUpgradeRows) / 2);

}  // namespace

int BalanceProfiles::HeroCount(const fs::path& content) { return static_cast<int>(HeroRowSpans(content).size()); }

bool BalanceProfiles::HeroSave(const fs::path& content, int heroId, std::string& save, std::string& error) {
    const auto spans = HeroRowSpans(content);
    if (!spans.contains(heroId)) {
        error = "the Hero table under " + content.string() + " has no hero " + std::to_string(heroId);
        return false;
    }
    game::UserInfoModel profile = game::UserInfoModel::CreateFresh(game::LocalClock::Now());
    // Records for every hero in id order, as the heroes panel makes them; the first is owned.
    for (const auto& [id, span] : spans) {
        game::HeroInfoModel hero;
        hero.id = id;
        // Level 0 marks a hero that is not owned. For hero 3 of 4 the levels become 1, 0, 1, 0.
        hero.level = id == spans.begin()->first || id == heroId ? 1 : 0;
        hero.start = span.first;
        hero.end = span.second;
        profile.mHeroInfo.push_back(hero);
    }
    // The chosen hero is stored counting from 0, so hero 3 is saved as 2.
    profile.mHeroChooseId = heroId - 1;
    save = game::UserInfoSaveCodec::Write(profile);
    return true;
}

bool BalanceProfiles::UpgradesSave(const fs::path& content, int level, std::string& save, std::string& error) {
    std::ifstream in(content / "UIKit/Res/JsonText/develop.txt");
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    // The table is indexed by level, row 0 being level 0; the sign is tested before the cast,
    // which would turn -1 into a huge index.
    if (!rows.is_array() || level < 0 || static_cast<size_t>(level) >= rows.size() || !rows[level].is_object()) {
        error = "the develop table under " + content.string() + " has no upgrade level " + std::to_string(level);
        return false;
    }
    game::UserInfoModel profile = game::UserInfoModel::CreateFresh(game::LocalClock::Now());
    for (const UpgradeRow& row : kUpgradeRows) {
        const auto value = rows[level].find(row.column);
        if (value == rows[level].end() || !value->is_number()) {
            error = "the develop table's level " + std::to_string(level) + " has no number in " + row.column;
            return false;
        }
        profile.mBaseModel.*row.stat = value->get<float>();
        profile.mBaseModel.*row.level = level;
    }
    profile.UnlockUpgradeCount = kAllUpgradeStages;
    save = game::UserInfoSaveCodec::Write(profile);
    return true;
}

}  // namespace app
