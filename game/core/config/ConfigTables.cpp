/*
 * Runs one generic step over a single compile-time list of table managers, so booting, the loaded
 * test, the folder load, the content check and the reset all cover the same tables in the same
 * order. At boot, each manager reports back after its own asynchronous load, and the report that
 * finds all of them loaded triggers the reference checks. The folder load fills the same managers
 * synchronously and gathers their faults without running those checks. The tuning asset belongs to
 * no manager: it is parsed into a value and handed to the caller.
 */
#include "game/core/config/ConfigTables.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/CommonManager.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/QuestManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/Sheet1Manager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/developManager.h"
#include "game/core/config/shopManager.h"

namespace game {

namespace {

template <class... Managers>
struct ManagerList {
    // The comma fold calls `f` once per manager, left to right, passing the manager only as a
    // template argument. That is why callers write `[]<class M>()`.
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<Managers>(), ...);
    }
};

// Boot order.
using AllManagers = ManagerList<CardsManager, ChestManager, CommonManager, developManager, HeroManager,
                                HeroSkillManager, LevelManager, LevelRewardManager, MonsterGroupManager,
                                MonsterManager, QuestManager, SceneinfoManager, Sheet1Manager, shopManager,
                                SkillManager>;

}  // namespace

// A manager that already exists is not woken again, so this starts no second load for it.
void ConfigTables::RequestAll() {
    AllManagers::ForEach([]<class M>() { M::Instance(); });
}

bool ConfigTables::IsAllLoaded() {
    bool all = true;
    AllManagers::ForEach([&all]<class M>() {
        // Exists() first: asking must not create a manager.
        all = all && M::Exists() && M::InstanceWithoutLoading()->isLoadSuccess;
    });
    return all;
}

// Each report arrives after its own table is marked loaded. With fourteen of fifteen in, the test
// fails and nothing runs; the fifteenth passes it. A missing table counts as loaded, so it cannot
// hold the checks back.
void ConfigTables::OnCatalogueTableLoaded() {
    if (!IsAllLoaded()) return;
    for (const std::string& line : ContentValidator::CheckReferences()) engine::Log::Error("{}", line);
}

std::vector<std::string> ConfigTables::LoadAllFromDirectory(const std::filesystem::path& contentRoot,
                                                            GameConfigBean* config) {
    std::vector<std::string> errors;
    AllManagers::ForEach([&]<class M>() {
        M* manager = M::InstanceWithoutLoading();
        manager->LoadFromFile(ConfigTextLoader::FileForAddress(contentRoot, M::AssetAddress()));
        errors.insert(errors.end(), manager->GetLoadErrors().begin(), manager->GetLoadErrors().end());
    });
    if (config) {
        const std::filesystem::path file = GameConfigFile(contentRoot);
        std::string text;
        if (ConfigTextLoader::ReadFile(file, text)) {
            *config = ReadGameConfig(text, errors);
        } else {
            *config = GameConfigBean{};
            errors.push_back("GameConfigBean.asset: no tuning asset at " + file.string());
        }
    }
    return errors;
}

GameConfigBean ConfigTables::ReadGameConfig(std::string_view text, std::vector<std::string>& errors) {
    try {
        return GameConfigBean::FromText(text, "GameConfigBean.asset", errors);
    } catch (const std::exception& e) {
        errors.push_back("GameConfigBean.asset: not a readable tuning asset: " + ConfigTextLoader::ReaderFault(e) +
                         "; the defaults apply");
        // Logs just the line added above: `errors` may already hold table faults from
        // LoadAllFromDirectory.
        engine::Log::Error("{}", errors.back());
        return GameConfigBean{};
    }
}

void ConfigTables::RequestGameConfig(GameConfigDone done) {
    // `done` is moved into the callback because the load reports after this function has returned.
    // `errors` lives only for that callback, so a receiver must copy what it keeps.
    ConfigTextLoader::LoadText(AddressPathConfig::GlobaleConfig, [done = std::move(done)](const std::string* text) {
        std::vector<std::string> errors;
        GameConfigBean config;
        if (text) {
            config = ReadGameConfig(*text, errors);
        } else {
            errors.push_back("GameConfigBean.asset: no tuning asset at " + AddressPathConfig::GlobaleConfig +
                             "; the defaults apply");
            engine::Log::Error("{}", errors.back());
        }
        if (done) done(std::move(config), errors);
    });
}

std::vector<std::string> ConfigTables::MissingContent() {
    std::vector<std::string> missing;
    const engine::Catalogue& catalogue = engine::Catalogue::Get();
    // Asks by static address, so no manager is created.
    AllManagers::ForEach([&]<class M>() {
        if (!catalogue.Exists(M::AssetAddress())) missing.emplace_back(M::AssetAddress());
    });
    if (!catalogue.Exists(AddressPathConfig::GlobaleConfig)) missing.push_back(AddressPathConfig::GlobaleConfig);
    return missing;
}

void ConfigTables::ResetAll() {
    AllManagers::ForEach([]<class M>() { M::ResetInstance(); });
}

std::filesystem::path ConfigTables::GameConfigFile(const std::filesystem::path& contentRoot) {
    return ConfigTextLoader::FileForAddress(contentRoot, AddressPathConfig::GlobaleConfig);
}

}  // namespace game
