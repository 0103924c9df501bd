#pragma once
// The battle's part of the content check: every battlefield named by the Sceneinfo table has
// its battle root, spawn areas and an enemy template for every Monster kind; every template's
// prefab is there, is the kind it claims, animates with the states and flags the enemies use
// and, for ranged kinds, carries its shot; every Level row names only kinds that exist, with a
// whole count for each elite. Reads the files as data (nothing is instantiated), over the
// tables the managers hold now.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class BattleContentCheck {
public:
    /// One line per problem, naming the file and the row or object.
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
};

}  // namespace game
