/*
 * Walks the scene table and collects one text for each problem found in the menu's content,
 * reading the files straight from the content root. For a table row it tests the scene picture,
 * reads and parses that scene's unlock info and tests the sprites it names. Then it compares the
 * new-scene screen's list with the addresses the table implies. Both halves build their addresses
 * with UnlockInfoAddress, so they agree on the scene numbering. A static initializer at the end
 * hands Check to the content validator.
 */
#include "game/ui/meta/MenuContentCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/config/ContentValidator.h"
#include "game/core/config/SceneUnlockInfo.h"
#include "game/core/config/SceneinfoManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetsPrefix = "Assets/";

// The address must start with "Assets/", because its first 7 characters are dropped without a
// look: "Assets/UIKit/A.asset" becomes UIKit/A.asset under the root.
fs::path MenuAssetFile(const fs::path& root, const std::string& address) {
    return root / address.substr(std::string(kAssetsPrefix).size());
}

// An empty name counts as a missing sprite, so a blank table cell is reported too.
bool SpriteExists(const fs::path& root, const std::string& name) {
    return !name.empty() && fs::exists(root / "UIKit/Res/UIDesign/Sprites" / (name + ".svg"));
}

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    out = all.str();
    return true;
}

}  // namespace

std::string MenuContentCheck::UnlockInfoAddress(int sceneNumber) {
    return "Assets/UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene" + std::to_string(sceneNumber) + ".asset";
}

std::vector<std::string> MenuContentCheck::Check(const fs::path& root) {
    std::vector<std::string> problems;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "Sceneinfo.txt row " + std::to_string(i);
        if (!SpriteExists(root, scenes[i].Icon_scene))
            problems.push_back(where + ", column Icon_scene: \"" + scenes[i].Icon_scene + "\" is no sprite of the atlas");
        const std::string address = UnlockInfoAddress(static_cast<int>(i) + 1);
        std::string text;
        if (!ReadFile(MenuAssetFile(root, address), text)) {
            problems.push_back(where + ": the scene has no unlock info at " + address);
            // Without the file there is nothing to parse, but the remaining rows are still
            // checked, so one run reports them as well.
            continue;
        }
        std::vector<std::string> errors;
        const SceneUnlockInfo info = SceneUnlockInfo::FromText(text, address, errors);
        for (const std::string& e : errors) problems.push_back(e);
        // Parse errors stand for the whole asset; its sprite names are not tested on top of them.
        if (!errors.empty()) continue;
        if (!SpriteExists(root, info.mUnlcokIcon))
            problems.push_back(address + ", mUnlcokIcon: \"" + info.mUnlcokIcon + "\" is no sprite of the atlas");
        for (const std::string& item : info.mUnlockItems)
            if (!SpriteExists(root, item))
                problems.push_back(address + ", mUnlockItems: \"" + item + "\" is no sprite of the atlas");
    }
    // The new-scene screen shows scenes from the second on; entry k is scene k + 2.
    const std::string screen = "Assets/UIKit/Res/Lvobjs/UI/UnLockNewUI.lvobj";
    std::string text;
    if (!ReadFile(MenuAssetFile(root, screen), text)) {
        problems.push_back(screen + ": the new-scene screen is missing");
        return problems;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is no object, so it
    // ends in the "lists no mUnlockInfos" report below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Points into doc, so doc has to outlive the comparison loop.
    const nlohmann::json* infos = nullptr;
    if (doc.is_object() && doc.contains("components"))
        for (const auto& c : doc["components"])
            if (c.value("type", "") == "UnLockNewUI" && c.contains("fields") && c["fields"].contains("mUnlockInfos"))
                infos = &c["fields"]["mUnlockInfos"];
    if (!infos || !infos->is_array()) {
        problems.push_back(screen + ": UnLockNewUI lists no mUnlockInfos");
        return problems;
    }
    for (size_t i = 1; i < scenes.size(); ++i) {
        const std::string want = UnlockInfoAddress(static_cast<int>(i) + 1);
        // Row 0 is scene 1 and has no entry; row 3 is scene 4 and belongs in entry 2. The size
        // test must stay first, since indexing a const JSON array past its end is undefined.
        const size_t k = i - 1;
        if (k >= infos->size() || !(*infos)[k].is_string() || (*infos)[k].get<std::string>() != want)
            problems.push_back(screen + ", mUnlockInfos[" + std::to_string(k) + "]: should be " + want + " (scene " +
                               std::to_string(i + 1) + ")");
    }
    return problems;
}

namespace {
// Part of every `--validate-content` run.
const bool kMenuCheckRegistered = ContentValidator::AddCheck("menu", &MenuContentCheck::Check);
}  // namespace

}  // namespace game
