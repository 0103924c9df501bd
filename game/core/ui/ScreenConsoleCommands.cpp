#include "game/core/ui/ScreenConsoleCommands.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIManager.h"

namespace game {

namespace {

using engine::GameObject;
using nlohmann::ordered_json;

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        segments.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return segments;
}

void Walk(GameObject* node, const std::vector<std::string>& segs, size_t i, std::vector<GameObject*>& out) {
    if (i >= segs.size()) return;
    const std::string& seg = segs[i];
    if (seg == "**") {
        if (i + 1 == segs.size()) out.push_back(node);
        else Walk(node, segs, i + 1, out);  // no level at all
        for (engine::Transform* child : node->transform().children()) Walk(child->gameObject(), segs, i, out);
        return;
    }
    if (seg != "*" && seg != node->name()) return;
    if (i + 1 == segs.size()) {
        out.push_back(node);
        return;
    }
    for (engine::Transform* child : node->transform().children()) Walk(child->gameObject(), segs, i + 1, out);
}

int DrawOrder(GameObject* screen) {
    auto* canvas = screen->GetComponent<engine::ui::Canvas>();
    return canvas ? canvas->sortingOrder() : 0;
}

std::string PathOf(GameObject* object) {
    std::string path = object->name();
    GameObject* managerObject = UIManager::HasInstance() ? UIManager::Instance()->gameObject() : nullptr;
    for (engine::Transform* p = object->transform().parent(); p && p->gameObject() != managerObject; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

std::string RequirePath(const ordered_json& cmd) {
    std::string path = engine::RequireField<std::string>(cmd, "path");
    if (path.empty()) throw engine::ConsoleError("\"path\" is empty; give a screen name and the names below it");
    for (const std::string& seg : SplitPath(path))
        if (seg.empty()) throw engine::ConsoleError("\"path\" \"" + path + "\" has an empty name between slashes");
    return path;
}

void Click(const ordered_json& cmd, ordered_json& answer) {
    const std::string path = RequirePath(cmd);
    std::vector<GameObject*> found = FindScreenObjects(path);
    bool sawInactive = false;
    for (GameObject* object : found) {
        auto* button = object->GetComponent<engine::ui::Button>();
        if (!button) continue;
        if (!object->activeInHierarchy() || !button->isActiveAndEnabled()) {
            sawInactive = true;
            continue;
        }
        if (!button->IsInteractable())
            throw engine::ConsoleError("the button \"" + PathOf(object) + "\" is not interactable");
        button->Press();
        answer["clicked"] = PathOf(object);
        return;
    }
    if (sawInactive) throw engine::ConsoleError("every button matching \"" + path + "\" is hidden");
    throw engine::ConsoleError("no button matches \"" + path + "\"");
}

void Find(const ordered_json& cmd, ordered_json& answer) {
    const std::string path = RequirePath(cmd);
    std::vector<GameObject*> found = FindScreenObjects(path);
    if (found.empty()) throw engine::ConsoleError("nothing matches \"" + path + "\"");
    // What the player would see: an active match before a hidden one.
    auto it = std::find_if(found.begin(), found.end(), [](GameObject* g) { return g->activeInHierarchy(); });
    GameObject* object = it != found.end() ? *it : found.front();

    answer["path"] = PathOf(object);
    answer["matches"] = found.size();
    answer["active"] = object->activeInHierarchy();
    if (auto* button = object->GetComponent<engine::ui::Button>()) answer["interactable"] = button->IsInteractable();
    else answer["interactable"] = nullptr;
    // A button's label is the text beneath it.
    auto* text = object->GetComponent<engine::ui::Text>();
    if (!text) text = object->GetComponentInChildren<engine::ui::Text>(true);
    answer["text"] = text ? ordered_json(text->text()) : ordered_json(nullptr);
    auto* image = object->GetComponent<engine::ui::Image>();
    answer["sprite"] = image && image->sprite() ? ordered_json(image->spriteName()) : ordered_json(nullptr);
    if (image && image->type() == engine::ui::ImageType::Filled) answer["value"] = image->fillAmount();
    else answer["value"] = nullptr;
}

struct KeyName {
    const char* name;
    engine::KeyCode code;
};
constexpr KeyName kKeys[] = {
    {"Escape", engine::KeyCode::Escape}, {"Back", engine::KeyCode::Back},   {"Return", engine::KeyCode::Return},
    {"Backspace", engine::KeyCode::Backspace}, {"Space", engine::KeyCode::Space}, {"Left", engine::KeyCode::Left},
    {"Right", engine::KeyCode::Right},   {"Up", engine::KeyCode::Up},       {"Down", engine::KeyCode::Down},
    {"F1", engine::KeyCode::F1},         {"F12", engine::KeyCode::F12},
};

void Key(const ordered_json& cmd, ordered_json& answer) {
    const std::string name = engine::RequireField<std::string>(cmd, "key");
    for (const KeyName& k : kKeys) {
        if (name != k.name) continue;
        engine::Input::PushKey({k.code, true});
        engine::Input::PushKey({k.code, false});
        answer["key"] = name;
        return;
    }
    std::string known;
    for (const KeyName& k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k.name);
    throw engine::ConsoleError("unknown key \"" + name + "\"; known keys: " + known);
}

}  // namespace

std::vector<GameObject*> FindScreenObjects(std::string_view path) {
    std::vector<GameObject*> out;
    if (!UIManager::HasInstance()) return out;
    std::vector<GameObject*> screens;
    for (engine::Transform* child : UIManager::Instance()->transform()->children())
        if (child->gameObject()->name() != "UICamera") screens.push_back(child->gameObject());
    std::stable_sort(screens.begin(), screens.end(),
                     [](GameObject* a, GameObject* b) { return DrawOrder(a) > DrawOrder(b); });
    const std::vector<std::string> segs = SplitPath(path);
    for (GameObject* screen : screens) Walk(screen, segs, 0, out);
    // "**" can reach one object along more than one way.
    std::vector<GameObject*> unique;
    for (GameObject* g : out)
        if (std::find(unique.begin(), unique.end(), g) == unique.end()) unique.push_back(g);
    return unique;
}

void RegisterScreenConsoleCommands() {
    engine::Console& console = engine::Console::Get();
    console.Register("click", Click, "press a button on the screens: {\"path\":\"Screen/**/Name\"}");
    console.Register("find", Find, "what a screen element shows: {\"path\":\"Screen/**/Name\"}");
    console.Register("key", Key, "press a key: {\"key\":\"Escape\"}");
    console.AddStateContributor("screens", [](ordered_json& state) {
        state["screens"] = UIManager::HasInstance() ? UIManager::OpenScreenNames() : std::vector<std::string>{};
    });
}

}  // namespace game
