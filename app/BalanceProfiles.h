#pragma once
// The saves the balance report plays its cells from besides the ones play makes: a new player's
// profile with another hero in use, and one with every upgrade row bought to a given level.
// Made with the game's own save codec, so the game reads them as it reads any save; the report
// writes them into its folder.
#include <filesystem>
#include <string>

namespace app {

class BalanceProfiles {
public:
    /// The heroes of the Hero table under `content`, or 0 when it cannot be read.
    static int HeroCount(const std::filesystem::path& content);
    /// A new player's save with hero `heroId` (1-based) owned at its first level and in use, as
    /// the first hero is in a new profile. False with `error` set on a hero the table lacks.
    static bool HeroSave(const std::filesystem::path& content, int heroId, std::string& save, std::string& error);
    /// A new player's save with every upgrade row open and bought to `level`, each stat at that
    /// level's value of the develop table under `content` (as buying the levels leaves it). False
    /// with `error` set on a level the table lacks.
    static bool UpgradesSave(const std::filesystem::path& content, int level, std::string& save, std::string& error);
};

}  // namespace app
