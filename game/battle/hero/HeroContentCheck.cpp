/*
 * Reads the Hero table and the prefab files as plain JSON and gathers a text line for each problem
 * it finds. Check collects the hero names, runs CheckHero on them and then CheckDrop on the two
 * drops, all adding to one list. References are followed by walking the prefab tree by child name,
 * so no engine object is built. The map of shot ids is passed from hero to hero, which is how an
 * id used twice is noticed.
 */
#include "game/battle/hero/HeroContentCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "game/core/config/ContentValidator.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Both failures add their own line, so callers need no message and just stop looking into that
// file.
std::optional<Json> ReadModelJson(const std::filesystem::path& file, std::vector<std::string>& out, const std::string& name) {
    std::ifstream in(file);
    if (!in) {
        out.push_back(fmt::format("{}: missing", name));
        return std::nullopt;
    }
    try {
        return Json::parse(in);
    } catch (const std::exception& e) {
        out.push_back(fmt::format("{}: not JSON ({})", name, e.what()));
        return std::nullopt;
    }
}

// The node at a reference path from the prefab root ("" or "." is the root itself).
const Json* NodeAt(const Json& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    const Json* node = &root;
    size_t start = 0;
    // For "Body/Gun" the first pass takes "Body", the slash at 4 moves start to 5, and the second
    // pass takes "Gun" and stops because no slash follows. Among children of the same name the
    // first one wins.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Json* next = nullptr;
        if (node->contains("children"))
            for (const Json& c : (*node)["children"])
                if (c.value("name", "") == part) {
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

const Json* ComponentOf(const Json& node, const char* type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A missing component, or one without fields, becomes an empty object, so callers can ask for
// values with defaults without a null test. The result is a copy, not a view into the prefab.
Json FieldsOf(const Json* component) {
    return component && component->contains("fields") ? (*component)["fields"] : Json::object();
}

// The component of `type` that the reference field `field` of `owner` names.
const Json* Referenced(const Json& root, const Json& owner, const char* field, const char* type, const std::string& file,
                       std::vector<std::string>& out) {
    if (!owner.contains(field) || !owner[field].is_string()) {
        out.push_back(fmt::format("{}: PlayerConfig.{} is not set", file, field));
        return nullptr;
    }
    const std::string path = owner[field].get<std::string>();
    const Json* node = NodeAt(root, path);
    const Json* c = node ? ComponentOf(*node, type) : nullptr;
    // A path that leads nowhere and a node without the component share this message, since both
    // leave the reference unusable.
    if (!c) out.push_back(fmt::format("{}: PlayerConfig.{}: no {} at '{}'", file, field, type, path));
    return c;
}

std::set<std::string> ControllerStates(const Json& controller) {
    std::set<std::string> states;
    if (controller.contains("layers"))
        for (const Json& layer : controller["layers"])
            if (layer.contains("states"))
                for (const Json& s : layer["states"]) states.insert(s.value("name", ""));
    return states;
}

void CheckHero(const std::filesystem::path& root, const std::string& name, std::map<int, std::string>& ids,
               std::vector<std::string>& out) {
    const std::string file = "UIKit/Res/Lvobjs/Heroes/" + name + ".lvobj";
    auto prefab = ReadModelJson(root / file, out, file);
    if (!prefab) return;
    const Json* config = ComponentOf(*prefab, "PlayerConfig");
    if (!config) {
        out.push_back(fmt::format("{}: the root object has no PlayerConfig", file));
        return;
    }
    const Json fields = FieldsOf(config);
    if (const Json* shot = Referenced(*prefab, fields, "mBullet", "BulletBase", file, out)) {
        const int id = FieldsOf(shot).value("mId", 0);
        // emplace leaves an existing entry alone, so when a second hero brings id 5, fresh is
        // false and it->second still names the first. A missing mId counts as 0, so two shots
        // without ids collide as well. PlayerBase builds its pool key from the shot's id.
        if (auto [it, fresh] = ids.emplace(id, name); !fresh)
            out.push_back(fmt::format("{}: shot mId {} is also {}'s; pool keys would mix", file, id, it->second));
        // Referenced has already shown mBullet to be a string, so reading it as one cannot throw
        // here.
        const Json* node = NodeAt(*prefab, fields["mBullet"].get<std::string>());
        const Json* trigger = node ? ComponentOf(*node, "SphereCollider") : nullptr;
        if (!trigger || !FieldsOf(trigger).value("isTrigger", false))
            out.push_back(fmt::format("{}: the shot '{}' has no trigger sphere", file, fields["mBullet"].get<std::string>()));
    }
    if (const Json* check = Referenced(*prefab, fields, "mCheck", "PlayerShootCheck", file, out)) {
        const Json counts = FieldsOf(check).value("mCircleBallCount", Json::array());
        // A missing list was read as an empty array and gets the same message. Entries are tested
        // for being integers before they are read as int, so 2.5 or a string is reported, not
        // converted; [3, 0] gives one line, for index 1.
        if (!counts.is_array() || counts.empty())
            out.push_back(fmt::format("{}: PlayerShootCheck.mCircleBallCount is empty", file));
        else
            for (size_t i = 0; i < counts.size(); ++i)
                if (!counts[i].is_number_integer() || counts[i].get<int>() < 1)
                    out.push_back(fmt::format("{}: PlayerShootCheck.mCircleBallCount[{}] must be a whole number of 1 or more",
                                              file, i));
    }
    if (const Json* animator = Referenced(*prefab, fields, "mAnimator", "Animator", file, out)) {
        std::string address = FieldsOf(animator).value("controller", "");
        const std::string prefix = "Assets/";
        // rfind from position 0 is a starts-with test. The prefix is then cut off because the
        // content root takes its place: "Assets/A/b" is read as "A/b" below the root.
        if (address.rfind(prefix, 0) != 0) {
            out.push_back(fmt::format("{}: the hero's Animator names no controller", file));
        } else if (auto controller = ReadModelJson(root / address.substr(prefix.size()), out, address)) {
            // PlayerBase waits for a state of this name before it fires.
            if (!ControllerStates(*controller).count("Attack"))
                out.push_back(fmt::format("{}: the controller has no \"Attack\" state; the hero would never shoot", address));
        }
    }
}

void CheckDrop(const std::filesystem::path& root, const char* name, bool isCoin, std::vector<std::string>& out) {
    const std::string file = std::string("UIKit/Res/Lvobjs/Drops/") + name + ".lvobj";
    auto prefab = ReadModelJson(root / file, out, file);
    if (!prefab) return;
    const Json* item = ComponentOf(*prefab, "CoinItem");
    if (!item) {
        out.push_back(fmt::format("{}: the root object has no CoinItem", file));
        return;
    }
    const Json fields = FieldsOf(item);
    // An absent field counts as true, so the diamond has to say false while the coin may leave it
    // out.
    if (fields.value("mIsCoin", true) != isCoin)
        out.push_back(fmt::format("{}: CoinItem.mIsCoin should be {}", file, isCoin));
    if (!ComponentOf(*prefab, "Rigidbody")) out.push_back(fmt::format("{}: no Rigidbody to throw it with", file));
}

}  // namespace

std::vector<std::string> HeroContentCheck::Check(const std::filesystem::path& contentRoot) {
    std::vector<std::string> out;
    auto table = ReadModelJson(contentRoot / "UIKit/Res/JsonText/Hero.txt", out, "UIKit/Res/JsonText/Hero.txt");
    // A set, because a hero has a row for each level while its model needs one check.
    std::set<std::string> names;
    if (table && table->is_array())
        for (const Json& row : *table)
            if (row.contains("Hero_name") && row["Hero_name"].is_string()) names.insert(row["Hero_name"].get<std::string>());
    std::map<int, std::string> ids;
    // A table that failed to load leaves no names, so this loop does nothing and the drops are
    // still checked. Names come in sorted order, so of two heroes sharing a shot id the later name
    // gets the message.
    for (const std::string& name : names) CheckHero(contentRoot, name, ids, out);
    CheckDrop(contentRoot, "Coin", true, out);
    CheckDrop(contentRoot, "Diamond", false, out);
    return out;
}

namespace {
// Part of every `--validate-content` run.
const bool kHeroCheckRegistered = ContentValidator::AddCheck("hero models", &HeroContentCheck::Check);
}  // namespace

}  // namespace game
