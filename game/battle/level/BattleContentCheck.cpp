/*
 * Cross-checks the battle scenes, the enemy prefabs and animator controllers they lead to, and the
 * level table against the Monster table, and returns the problems as readable lines. A scene's
 * enemy templates name prefabs, and each prefab names its controller, so one pass over the scene
 * rows reaches all three kinds of file. Small lookup helpers return pointers into the parsed JSON,
 * or null when a step of a path fails. The checker gathers problems instead of stopping at the
 * first, and leaves a file early only when later checks would have nothing to work on.
 */
#include "game/battle/level/BattleContentCheck.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

#include "game/core/config/ContentValidator.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SceneinfoManager.h"

namespace game {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view kAssets = "Assets/";
// Component types are compared by exact name, so an enemy component type that is not listed here
// is reported as no enemy component.
constexpr const char* kEnemyKinds[] = {"EnemyBase", "EnemyBlink", "EnemyBorn", "EnemyDebuff", "EnemyInvincible"};

// Parsing runs with exceptions off: malformed text yields a discarded value and therefore false,
// just like a file that cannot be opened.
bool ReadSceneJson(const fs::path& file, Json& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = Json::parse(in, nullptr, false);
    return !out.is_discarded();
}

// "Assets/A/b.json" becomes root/A/b.json. An address without the prefix gives an empty path,
// which fails to open and so is reported as a missing file.
fs::path AssetFile(const fs::path& root, const std::string& address) {
    if (address.rfind(kAssets, 0) != 0) return {};
    return root / address.substr(kAssets.size());
}

// The result points into `node`, so the parsed document must stay alive and unchanged while it is
// used.
const Json* Component(const Json& node, std::string_view type) {
    auto it = node.find("components");
    if (it == node.end() || !it->is_array()) return nullptr;
    for (const Json& c : *it)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

const Json* EnemyComponent(const Json& node) {
    for (const char* kind : kEnemyKinds)
        if (const Json* c = Component(node, kind)) return c;
    return nullptr;
}

/// The node at a "/" path below `node` (by child names).
const Json* NodeBelow(const Json& node, std::string_view path) {
    // "Model/Body" steps to the child "Model", then to its child "Body". An empty path returns the
    // start node itself, so callers for whom an empty reference is an error must test for that
    // first.
    const Json* at = &node;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto it = at->find("children");
        if (it == at->end() || !it->is_array()) return nullptr;
        const Json* next = nullptr;
        for (const Json& c : *it)
            if (c.value("name", "") == name) {
                // Among children of the same name the first one wins; a later twin is not tried
                // even if the rest of the path exists only there.
                next = &c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

/// A scene reference "Root/Child/..." resolved among the scene's root objects.
const Json* InScene(const Json& scene, std::string_view path) {
    // The first path part is matched against the root objects and the rest goes to NodeBelow. A
    // path without a slash, such as "Level", returns the root object itself.
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    auto it = scene.find("objects");
    if (it == scene.end() || !it->is_array()) return nullptr;
    for (const Json& o : *it)
        if (o.value("name", "") == root)
            return slash == std::string_view::npos ? &o : NodeBelow(o, path.substr(slash + 1));
    return nullptr;
}

// Depth first, starting with the node itself, for components that may sit at any depth.
const Json* FindComponentAnywhere(const Json& node, std::string_view type) {
    if (const Json* c = Component(node, type)) return c;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const Json& ch : *it)
            if (const Json* c = FindComponentAnywhere(ch, type)) return c;
    return nullptr;
}

// The whole text must be a number: "12" passes, while "12a", " 12" and an empty text fail. `out`
// may still have been written on failure, as "12a" stores 12, so only the result decides.
bool ParseExactWhole(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && p == text.data() + text.size();
}

// Empty parts are dropped: "3;;5;" gives "3" and "5", and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Serves a single run, because Run moves the problem list out. The monster map holds pointers to
// the table's rows, so those rows must stay in place for the checker's lifetime.
class Checker {
public:
    explicit Checker(fs::path root) : _root(std::move(root)) {
        for (const MonsterBean& m : MonsterManager::Instance()->GetAllData()) _monsters[m.id] = &m;
    }

    std::vector<std::string> Run() {
        const auto& scenes = SceneinfoManager::Instance()->GetAllData();
        for (size_t i = 0; i < scenes.size(); ++i) CheckScene(i);
        CheckLevels();
        return std::move(_problems);
    }

private:
    void Problem(std::string line) { _problems.push_back(std::move(line)); }

    void CheckScene(size_t row) {
        // Files count from 1 and rows from 0: row 0 is checked against Scene1.lvscene.
        const std::string address = "Assets/UIKit/Res/Scenes/Scene" + std::to_string(row + 1) + ".lvscene";
        const std::string where = address + " (Sceneinfo.txt row " + std::to_string(row) + ")";
        Json scene;
        if (!ReadSceneJson(AssetFile(_root, address), scene)) {
            Problem(where + ": the battlefield is missing or does not parse");
            return;
        }
        const Json* level = InScene(scene, "Level");
        if (!level || !Component(*level, "LevelBase")) {
            Problem(where + ": no object \"Level\" with a LevelBase");
            return;
        }
        const Json* enemies = NodeBelow(*level, "Enemies");
        const Json* ctrl = enemies ? Component(*enemies, "EnemyControl") : nullptr;
        // Spawn areas and enemy templates are both read from this component, so the scene's check
        // ends here without it.
        if (!ctrl) {
            Problem(where + ": no object \"Level/Enemies\" with an EnemyControl");
            return;
        }
        const Json& fields = (*ctrl)["fields"];
        const Json born = fields.value("mBornPos", Json::array());
        if (!born.is_array() || born.empty()) Problem(where + ": Level/Enemies has no spawn areas (mBornPos)");
        // An entry that is no string is reported too; dump() prints it whatever its JSON type.
        for (const Json& p : born)
            if (!p.is_string() || !InScene(scene, p.get<std::string>()))
                Problem(where + ": spawn area " + p.dump() + " is not an object of the scene");
        if (!InScene(scene, "Level/Player") || !Component(*InScene(scene, "Level/Player"), "PlayerBase"))
            Problem(where + ": no object \"Level/Player\" with the hero tower (PlayerBase)");
        if (!FindComponentAnywhere(*level, "CoinManager")) Problem(where + ": the battle root has no CoinManager");

        // Monster ids covered by a usable template. A prefab that failed returns 0 and is left
        // out, so its monster is also reported as having no template in this scene.
        std::set<int> have;
        const Json templates = fields.value("mEnemies", Json::array());
        for (const Json& ref : templates) {
            const std::string path = ref.is_string() ? ref.get<std::string>() : ref.dump();
            const Json* node = ref.is_string() ? InScene(scene, path) : nullptr;
            if (!node) {
                Problem(where + ": enemy template " + path + " is not an object of the scene");
                continue;
            }
            const std::string prefab = node->value("prefab", "");
            const int id = CheckPrefab(prefab, where + ": enemy template " + path);
            if (id != 0) have.insert(id);
        }
        // Each scene needs a template for every Monster row: with monsters 1, 2 and 3 and
        // templates for 1 and 3, monster 2 is reported.
        for (const auto& [id, row] : _monsters)
            if (!have.count(id)) Problem(where + ": no enemy template of Monster " + std::to_string(id) + " (" + row->Name + ")");
    }

    /// The prefab's Monster id once it checks out (0 otherwise); each file is read once.
    int CheckPrefab(const std::string& address, const std::string& where) {
        // Failures are remembered as well, so a prefab shared by several scenes has its problems
        // listed once, at its first use.
        if (auto it = _prefabIds.find(address); it != _prefabIds.end()) return it->second;
        // The reference stays valid because map entries do not move; assigning through it at each
        // return fills the cache.
        int& id = _prefabIds[address];
        Json prefab;
        if (address.empty() || !ReadSceneJson(AssetFile(_root, address), prefab)) {
            Problem(where + ": the enemy prefab \"" + address + "\" is missing or does not parse");
            return id = 0;
        }
        const Json* enemy = EnemyComponent(prefab);
        if (!enemy) {
            Problem(address + ": the root has no enemy component");
            return id = 0;
        }
        const Json& f = (*enemy)["fields"];
        const int mid = f.value("mId", 0);
        auto monster = _monsters.find(mid);
        if (monster == _monsters.end()) {
            Problem(address + ": mId " + std::to_string(mid) + " is no Monster row");
            return id = 0;
        }
        // From here on a problem is reported but the id still counts, so the scene is not blamed
        // for lacking this monster as well.
        if (!NodeBelow(prefab, "Model")) Problem(address + ": the enemy has no model (object \"Model\")");
        if (!Component(prefab, "NavAgent")) Problem(address + ": the enemy has no NavAgent");
        if (!Component(prefab, "CapsuleCollider") && !Component(prefab, "SphereCollider"))
            Problem(address + ": the enemy has no collider on its root");
        for (const char* effect : {"mHitEffect", "mFieldEffect", "mBallEffect", "mKillEffect", "mHolylightEffect"}) {
            const std::string p = f.value(effect, "");
            // The empty test comes first because NodeBelow would resolve an empty path to the
            // prefab root and let it pass.
            if (p.empty() || !NodeBelow(prefab, p)) Problem(address + ": " + effect + " names no object of the prefab");
        }
        // Only rows with is_ADC set need a bullet, and its component must sit on the very node
        // that mBullet names.
        if (monster->second->is_ADC) {
            const std::string bullet = f.value("mBullet", "");
            const Json* shot = bullet.empty() ? nullptr : NodeBelow(prefab, bullet);
            if (!shot || !Component(*shot, "EnemyBulletBase"))
                Problem(address + ": Monster " + std::to_string(mid) + " shoots but mBullet names no EnemyBulletBase");
        }
        CheckController(address, prefab);
        return id = mid;
    }

    void CheckController(const std::string& address, const Json& prefab) {
        const Json* anim = Component(prefab, "Animator");
        // A prefab without an Animator ends up with an empty address and gets the same message as
        // one whose controller file cannot be read.
        const std::string controller = anim ? (*anim)["fields"].value("controller", "") : "";
        Json c;
        if (controller.empty() || !ReadSceneJson(AssetFile(_root, controller), c)) {
            Problem(address + ": the enemy's animator controller \"" + controller + "\" is missing or does not parse");
            return;
        }
        // If "parameters" is absent, this lookup adds it as null, which contains nothing, so all
        // three flags are reported.
        for (const char* flag : {"Attack", "Reaction", "Dead"})
            if (!c["parameters"].contains(flag)) Problem(controller + ": no flag \"" + std::string(flag) + "\"");
        // Names from all layers go into one set, so the required states may be spread over several
        // layers.
        std::set<std::string> states;
        for (const Json& layer : c.value("layers", Json::array()))
            for (const Json& s : layer.value("states", Json::array())) states.insert(s.value("name", ""));
        for (const char* state : {"Run", "Attack", "Reaction", "Death"})
            if (!states.count(state)) Problem(controller + ": no state \"" + std::string(state) + "\"");
    }

    void CheckLevels() {
        const auto& rows = LevelManager::Instance()->GetAllData();
        for (size_t i = 0; i < rows.size(); ++i) {
            const LevelBean& l = rows[i];
            const std::string where = "Level.txt row " + std::to_string(i);
            // A BOSS_Id of 0 or less is accepted without a lookup.
            if (l.BOSS_Id > 0 && !_monsters.count(l.BOSS_Id))
                Problem(where + ", column BOSS_Id: Monster " + std::to_string(l.BOSS_Id) + " does not exist");
            // Ids and counts pair up by position: ids "3;8" with counts "2" leave elite 8 without
            // a count. A count of 0 is accepted, and counts beyond the last id are ignored.
            const auto ids = Split(l.Elite_Id);
            const auto counts = Split(l.Elite_Num);
            for (size_t k = 0; k < ids.size(); ++k) {
                int id = 0, n = 0;
                if (!ParseExactWhole(ids[k], id) || !_monsters.count(id))
                    Problem(where + ", column Elite_Id: \"" + ids[k] + "\" is no Monster id");
                if (k >= counts.size() || !ParseExactWhole(counts[k], n) || n < 0)
                    Problem(where + ", column Elite_Num: no whole count for elite \"" + ids[k] + "\"");
            }
        }
    }

    fs::path _root;
    std::map<int, const MonsterBean*> _monsters;
    std::map<std::string, int> _prefabIds;
    std::vector<std::string> _problems;
};

}  // namespace

// A new Checker for each call starts with an empty prefab cache, so files changed since an earlier
// call are read again.
std::vector<std::string> BattleContentCheck::Check(const std::filesystem::path& contentRoot) {
    return Checker(contentRoot).Run();
}

namespace {
// Part of every `--validate-content` run.
const bool kBattlefieldCheckRegistered = ContentValidator::AddCheck("battlefields", &BattleContentCheck::Check);
}  // namespace

}  // namespace game
