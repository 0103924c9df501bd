#pragma once
// The menu's part of the content check: every scene has its SceneUnlockInfo asset, the
// new-scene screen lists one for each scene it can show, and the pictures and icons they name
// are sprites of the atlas.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class MenuContentCheck {
public:
    /// The SceneUnlockInfo asset of scene `sceneNumber` (1-based, as the Sceneinfo row ids count).
    static std::string UnlockInfoAddress(int sceneNumber);
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
};

}  // namespace game
