#include "app/BalanceProfiles.h"

#include <fstream>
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
    std::ifstream in(content / "UIKit/Res/JsonText/Hero.txt");
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    if (!rows.is_array()) return spans;
    for (const nlohmann::json& row : rows) {
        if (!row.is_object() || !row.value("Hero_id", nlohmann::json()).is_number_integer()) continue;
        spans.try_emplace(row["Hero_id"].get<int>(), row.value("Star", 0), row.value("End", 0));
    }
    return spans;
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.flush()) return true;
    error = "cannot write the profile " + file.string();
    return false;
}

}  // namespace

int BalanceProfiles::HeroCount(const fs::path& content) { return static_cast<int>(HeroRowSpans(content).size()); }

bool BalanceProfiles::WriteHero(const fs::path& content, int heroId, const fs::path& file, std::string& error) {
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
        hero.level = id == spans.begin()->first || id == heroId ? 1 : 0;
        hero.start = span.first;
        hero.end = span.second;
        profile.mHeroInfo.push_back(hero);
    }
    profile.mHeroChooseId = heroId - 1;
    return WriteText(file, game::UserInfoSaveCodec::Write(profile), error);
}

}  // namespace app
