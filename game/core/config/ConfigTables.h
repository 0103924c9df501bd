#pragma once
// All fifteen tables at once: the boot path (every manager created and loading) and a
// synchronous load from a content folder for tools and tests.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/GameConfigBean.h"

namespace game {

class ConfigTables {
public:
    /// Creates every table manager in boot order (Cards, Chest, Common, develop, Hero, HeroSkill,
    /// Level, LevelReward, MonsterGroup, Monster, Quest, Sceneinfo, Sheet1, shop, Skill); each
    /// starts loading its table as it is created.
    static void RequestAll();

    /// Every table manager exists and has finished loading.
    static bool IsAllLoaded();

    /// Called as each table's catalogue load finishes. Once the last one is in, the content
    /// validator's reference checks run over the tables and every broken reference is logged as
    /// an error, so a normal run names a broken table as --validate-content would.
    static void OnCatalogueTableLoaded();

    /// Loads every table from `contentRoot` (the folder behind "Assets/") into the managers, and
    /// the tuning asset into `config` when given. Returns every fault found, one line each; an
    /// empty list means everything read cleanly.
    static std::vector<std::string> LoadAllFromDirectory(const std::filesystem::path& contentRoot,
                                                         GameConfigBean* config = nullptr);

    /// Reads a tuning asset's text: the defaults for what it leaves out, and for what it gets
    /// wrong, which `errors` lists (one line each, also logged). Never throws.
    static GameConfigBean ReadGameConfig(std::string_view text, std::vector<std::string>& errors);

    /// Loads the tuning asset (`AddressPathConfig::GlobaleConfig`) through the asset catalogue and
    /// hands it to `done` on a later frame. A missing asset gives the defaults; what it gets wrong
    /// keeps the default and is logged, and `errors` lists it, one line each.
    using GameConfigDone = std::function<void(GameConfigBean config, const std::vector<std::string>& errors)>;
    static void RequestGameConfig(GameConfigDone done);

    /// The addresses of the tables and the tuning asset that the asset catalogue cannot find:
    /// a game without them has nothing to play. Empty when all are there.
    static std::vector<std::string> MissingContent();

    /// Forgets every table manager.
    static void ResetAll();

    /// The tuning asset's file inside a content folder.
    static std::filesystem::path GameConfigFile(const std::filesystem::path& contentRoot);
};

}  // namespace game
