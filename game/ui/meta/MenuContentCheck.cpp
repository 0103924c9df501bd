/*
 * Looks for mistakes in the menu's data and returns them as readable lines, an empty list meaning
 * none were found. Check starts with the hero and card names, goes through the scene rows with
 * their icons and unlock info assets, and last compares the new-scene screen's list with those
 * same asset addresses. A problem is added to the list and the pass goes on where it can, so one
 * run reports many at once. The static constant at the end registers Check with ContentValidator
 * during program start-up, and the tables must be loaded before it runs.
 */
#include "game/ui/meta/MenuContentCheck.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/config/CardsManager.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/SceneUnlockInfo.h"
#include "game/core/config/SceneinfoManager.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetsPrefix = "Assets/";

// Cuts the prefix by length without comparing it, so the address must begin with "Assets/":
// "Assets/UIKit/a.asset" becomes root/UIKit/a.asset. The root therefore stands for the Assets
// folder itself.
fs::path MenuAssetFile(const fs::path& root, const std::string& address) {
    return root / address.substr(std::string(kAssetsPrefix).size());
}

bool SpriteExists(const fs::path& root, const std::string& name) {
    // The name comes without its extension. An empty one counts as missing instead of being looked
    // up as ".svg".
    return !name.empty() && fs::exists(root / "UIKit/Res/UIDesign/Sprites" / (name + ".svg"));
}

// Returns false, leaving `out` as it was, when the file cannot be opened; an empty file is a
// success with empty text.
bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    out = all.str();
    return true;
}

// "Hero3": a number where a name belongs.
bool LooksLikePlaceholderName(const std::string& name) {
    // The size test lets "Hero" alone pass as a real name. "Hero3" and "Hero12" are placeholders,
    // "Heroine" and "Hero3a" are not.
    if (name.size() <= 4 || name.compare(0, 4, "Hero") != 0) return false;
    for (size_t i = 4; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

}  // namespace

// Works in one pass over the rows: the first row of a hero id sets the name that the hero's later
// rows, the other heroes and the cards are measured against.
std::vector<std::string> MenuContentCheck::CheckHeroNames() {
    std::vector<std::string> problems;
    const auto& rows = HeroManager::Instance()->GetAllData();
    // Hero id -> the name its first row gives, and which row that was.
    std::map<int32_t, std::pair<std::string, size_t>> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const HeroBean& row = rows[i];
        const std::string where = "Hero.txt row " + std::to_string(i) + ", column Hero_name";
        // try_emplace leaves an existing entry alone, so `first` is true just for the row that
        // introduces the id, and the stored row number stays that of the first.
        auto [it, first] = names.try_emplace(row.Hero_id, row.Hero_name, i);
        if (!first && it->second.first != row.Hero_name) {
            problems.push_back(where + ": \"" + row.Hero_name + "\" differs from \"" + it->second.first +
                               "\" of row " + std::to_string(it->second.second) + ", the same hero's");
            continue;
        }
        // A later row that repeats the name stops here, so an empty, placeholder or shared name is
        // reported once for the hero and not once per row.
        if (!first) continue;
        if (row.Hero_name.empty()) problems.push_back(where + ": hero " + std::to_string(row.Hero_id) + " has no name");
        else if (LooksLikePlaceholderName(row.Hero_name))
            problems.push_back(where + ": \"" + row.Hero_name + "\" is a placeholder, not a name a player can read");
        // The map already holds this hero, hence the id test. Only heroes met earlier are
        // compared, so a pair is reported once, at the later one; empty names were reported above
        // and are not matched with each other.
        for (const auto& [id, other] : names)
            if (id != row.Hero_id && other.first == row.Hero_name && !row.Hero_name.empty())
                problems.push_back(where + ": heroes " + std::to_string(id) + " and " + std::to_string(row.Hero_id) +
                                   " are both called \"" + row.Hero_name + "\"");
    }
    // A card that names its hero names it as the hero's rows do.
    const auto& cards = CardsManager::Instance()->GetAllData();
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto it = names.find(cards[i].Hero_id);
        // Cards without a hero name, or whose hero id has no row in the hero table, are passed
        // over.
        if (it != names.end() && !cards[i].Hero_name.empty() && cards[i].Hero_name != it->second.first)
            problems.push_back("Cards.txt row " + std::to_string(i) + ", column Hero_name: \"" + cards[i].Hero_name +
                               "\" is not hero " + std::to_string(cards[i].Hero_id) + "'s name \"" +
                               it->second.first + "\"");
    }
    return problems;
}

std::string MenuContentCheck::UnlockInfoAddress(int sceneNumber) {
    return "Assets/UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene" + std::to_string(sceneNumber) + ".asset";
}

std::vector<std::string> MenuContentCheck::Check(const fs::path& root) {
    std::vector<std::string> problems = CheckHeroNames();
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string where = "Sceneinfo.txt row " + std::to_string(i);
        if (!SpriteExists(root, scenes[i].Icon_scene))
            problems.push_back(where + ", column Icon_scene: \"" + scenes[i].Icon_scene + "\" is no sprite of the atlas");
        // Rows count from 0 and scene numbers from 1: row 0 belongs to Scene1.asset.
        const std::string address = UnlockInfoAddress(static_cast<int>(i) + 1);
        std::string text;
        if (!ReadFile(MenuAssetFile(root, address), text)) {
            problems.push_back(where + ": the scene has no unlock info at " + address);
            continue;
        }
        std::vector<std::string> errors;
        const SceneUnlockInfo info = SceneUnlockInfo::FromText(text, address, errors);
        for (const std::string& e : errors) problems.push_back(e);
        // An asset that did not parse cleanly gives no picture names worth checking, so its own
        // errors are the only ones listed.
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
        // Without the screen there is nothing left to compare; the problems gathered so far are
        // still returned.
        return problems;
    }
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it ends in the "lists no mUnlockInfos" report below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Points into `doc`, which must outlive it. Each key is tested with contains before it is
    // read, because indexing a const json object with a missing key is undefined.
    const nlohmann::json* infos = nullptr;
    if (doc.is_object() && doc.contains("components"))
        for (const auto& c : doc["components"])
            if (c.value("type", "") == "UnLockNewUI" && c.contains("fields") && c["fields"].contains("mUnlockInfos"))
                infos = &c["fields"]["mUnlockInfos"];
    if (!infos || !infos->is_array()) {
        problems.push_back(screen + ": UnLockNewUI lists no mUnlockInfos");
        return problems;
    }
    // Starts at the second scene: with four scenes, entries 0 to 2 must be Scene2 to Scene4, in
    // that order. Entries beyond the last scene are not looked at.
    for (size_t i = 1; i < scenes.size(); ++i) {
        const std::string want = UnlockInfoAddress(static_cast<int>(i) + 1);
        const size_t k = i - 1;
        // The order of the tests matters: the bound comes before the index, and the type before
        // get, which throws on a value that is not a string.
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
