#pragma once
// The menu's part of the content check: every scene has its SceneUnlockInfo asset, the
// new-scene screen lists one for each scene it can show, and the pictures and icons they name
// are sprites of the atlas; every hero has a name of its own, the same on all its rows and its card.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class MenuContentCheck {
public:
    /// The SceneUnlockInfo asset of scene `sceneNumber` (1-based, as the Sceneinfo row ids count).
    static std::string UnlockInfoAddress(int sceneNumber);
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
    /// The names the hero cards and the hero screen show, from the loaded Hero and Cards tables.
    static std::vector<std::string> CheckHeroNames();
};

}  // namespace game
