// Arbitrary bytes as table texts: the reader, the managers' own preparation of their rows (group
// weights), the pickers and the content check must cope with anything without crashing, and a
// table must always end up loaded.
//
// The input is split at "\n--\n" into up to six texts, given in turn to the Level, Sceneinfo,
// Monster, MonsterGroup, Chest and Cards tables; the other tables and the missing texts are empty.
// The tuning asset reads the whole input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/ConfigTables.h"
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
#include "game/core/util/RandomUtil.h"

namespace {

template <class Manager>
Manager& Fill(std::string_view text) {
    Manager& manager = *Manager::InstanceWithoutLoading();
    manager.OnLoaded(std::string(text), Manager::AssetAddress());
    if (!manager.isLoadSuccess || manager.isOnLoad) std::abort();
    return manager;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        game::RandomUtil::Seed(1);
        // The managers live in the world; empty it before the process's statics go, the object
        // handle table among them.
        Fill<game::LevelManager>("[]");
        std::atexit([] { engine::World::Reset(); });
        return true;
    }();
    (void)ready;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> texts;
    for (size_t start = 0; texts.size() < 6;) {
        const size_t cut = input.find("\n--\n", start);
        texts.push_back(input.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 4;
    }
    texts.resize(6, std::string_view("[]"));

    Fill<game::LevelManager>(texts[0]);
    Fill<game::SceneinfoManager>(texts[1]);
    Fill<game::MonsterManager>(texts[2]);
    auto& groups = Fill<game::MonsterGroupManager>(texts[3]);
    auto& chests = Fill<game::ChestManager>(texts[4]);
    auto& cards = Fill<game::CardsManager>(texts[5]);
    Fill<game::HeroManager>("[]");
    Fill<game::HeroSkillManager>("[]");
    Fill<game::LevelRewardManager>("[]");
    Fill<game::shopManager>("[]");
    Fill<game::SkillManager>("[]");

    const int groupCount = static_cast<int>(groups.GetAllData().size());
    for (int g = 0; g <= groupCount + 1; ++g) {
        const int total = groups.GetGroupTotalWeight(g);
        groups.GetMonsterIdWithGroupAndRoll(g, 0);
        groups.GetMonsterIdWithGroupAndRoll(g, total > 0 ? total - 1 : 0);
        groups.GetRandomMonsterIdWithGroup(g);
    }
    for (const game::ChestBean& chest : chests.GetAllData()) {
        chests.GetRandomChestInfoWithType(chest.type);
        cards.GetRandomItemsWithType(chest.type, chest.card_count % 8);
    }
    game::MonsterManager::InstanceWithoutLoading()->GetItemWithId(0);
    game::ContentValidator::CheckReferences();

    std::vector<std::string> errors;
    game::ConfigTables::ReadGameConfig(input, errors);
    return 0;
}
