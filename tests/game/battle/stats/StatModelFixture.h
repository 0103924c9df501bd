#pragma once
// A small world for the stat model: the Skill, Hero, HeroSkill and develop tables filled from
// rows built in code, and the profile of a live UserInfoManager.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/developManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "tests/support/EngineTest.h"

namespace stat_test {

/// The table text of `rows`, written through the row class's own column list.
template <class Row>
std::string TableText(const std::vector<Row>& rows) {
    nlohmann::json table = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json cells = nlohmann::json::object();
        auto write = [&](const char* name, auto member) { cells[name] = row.*member; };
        Row::Columns(write);
        table.push_back(std::move(cells));
    }
    return table.dump();
}

template <class Manager>
void Fill(const std::vector<typename Manager::Row>& rows) {
    Manager* manager = Manager::InstanceWithoutLoading();
    manager->OnLoaded(TableText(rows), Manager::AssetAddress());
    ASSERT_TRUE(manager->GetLoadErrors().empty()) << manager->GetLoadErrors().front();
}

inline game::SkillBean Skill(int id) {
    game::SkillBean s;
    s.ID = id;
    s.Name = "Skill " + std::to_string(id);
    return s;
}

inline game::HeroSkillBean HeroSkill(int id) {
    game::HeroSkillBean s;
    s.ID = id;
    return s;
}

/// The rows of one hero: `levels` rows starting at 1-based row `star`, row k (0-based within
/// the hero) giving passive HeroSkill row `commonBase` + k and skill row `skillBase` + k.
inline std::vector<game::HeroBean> HeroRows(int heroId, int star, int levels, int commonBase, int skillBase) {
    std::vector<game::HeroBean> rows;
    for (int k = 0; k < levels; ++k) {
        game::HeroBean r;
        r.ID = star + k;
        r.Hero_id = heroId;
        r.Hero_name = "Hero" + std::to_string(heroId);
        r.Level = k + 1;
        r.Common_id = commonBase + k;
        r.Skill_id = skillBase + k;
        r.Star = star;
        r.End = star + levels - 1;
        rows.push_back(r);
    }
    return rows;
}

class StatModelTest : public testing_support::EngineTest {
protected:
    game::UserInfoModel& Profile() { return game::UserInfoManager::Instance()->_data; }
};

}  // namespace stat_test
