/*
 * Lets an automation console press, inspect and open screens and push keys by name. The handlers
 * share one shape: read and check fields of the command, act, then write the outcome into the
 * answer, or throw a ConsoleError whose text tells the sender what went wrong. Click and find both
 * go through FindScreenObjects, which orders the screens from the topmost down and walks each one
 * with the path matcher. The screen handlers test for the manager when they run, so registration
 * does not depend on the screens being up.
 */
#include "game/core/ui/ScreenConsoleCommands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ui/UIManager.h"

namespace game {

namespace {

using engine::GameObject;
using nlohmann::ordered_json;

// Paths come from outside: bounded before they are split, so a huge one costs nothing, and
// few enough levels that the states of a match fit one 64-bit set.
constexpr size_t kMaxPathLength = 1024;
constexpr size_t kMaxPathLevels = 32;

// Empty segments are kept, so callers can detect them: "A//B" gives A, an empty name and B, and
// "A/" ends with an empty name. Even an empty path yields one segment, which Match relies on.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view seg = path.substr(start, slash - start);
        // "**/**" means no more than "**".
        if (!(seg == "**" && !segments.empty() && segments.back() == "**")) segments.emplace_back(seg);
        start = slash + 1;
    }
    return segments;
}

// Matches `segs` below `screen` without recursion: each node carries the set of path positions
// it is to be matched against, and the walk over the tree keeps its own stack.
void Match(GameObject* screen, const std::vector<std::string>& segs, std::vector<GameObject*>& out) {
    using States = uint64_t;
    // Needs at least one segment, otherwise the subtraction would wrap around.
    const size_t last = segs.size() - 1;
    std::vector<std::pair<GameObject*, States>> stack{{screen, States{1}}};
    while (!stack.empty()) {
        auto [node, states] = stack.back();
        stack.pop_back();
        // "**" may stand for no level at all: the node is also matched against what follows it.
        for (size_t i = 0; i < last; ++i)
            if ((states >> i & 1) && segs[i] == "**") states |= States{1} << (i + 1);
        // A node can satisfy several positions at once; collecting them in one flag puts it in the
        // result only once.
        bool matched = false;
        States next = 0;
        for (size_t i = 0; i <= last; ++i) {
            if (!(states >> i & 1)) continue;
            const std::string& seg = segs[i];
            if (seg == "**") {
                next |= States{1} << i;  // one more level inside the same "**"
                matched |= i == last;
            } else if (seg == "*" || seg == node->name()) {
                if (i == last) matched = true;
                else next |= States{1} << (i + 1);
            }
        }
        if (matched) out.push_back(node);
        // No position is left for the children, so the whole subtree is skipped.
        if (!next) continue;
        const auto& children = node->transform().children();
        // Pushed in reverse so the first child is popped first: results come out parent before
        // child and siblings in their hierarchy order, which "first match" in the commands depends
        // on.
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back((*c)->gameObject(), next);
    }
}

int DrawOrder(GameObject* screen) {
    auto* canvas = screen->GetComponent<engine::ui::Canvas>();
    return canvas ? canvas->sortingOrder() : 0;
}

// Climbs through the parents and stops below the manager's object, so the result starts with the
// screen's name, as the paths in commands do. Without a manager it runs up to the root.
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
    if (path.size() > kMaxPathLength)
        throw engine::ConsoleError("\"path\" is " + std::to_string(path.size()) + " characters long; at most " +
                                   std::to_string(kMaxPathLength) + " are read");
    const std::vector<std::string> segs = SplitPath(path);
    for (const std::string& seg : segs)
        if (seg.empty()) throw engine::ConsoleError("\"path\" \"" + path + "\" has an empty name between slashes");
    if (segs.size() > kMaxPathLevels)
        throw engine::ConsoleError("\"path\" has " + std::to_string(segs.size()) + " levels; at most " +
                                   std::to_string(kMaxPathLevels) + " are read");
    return path;
}

// Presses the first match that is both pressable and active. Matches without a button or toggle
// are passed over, and hidden ones are only remembered for the error text. An active one that is
// not interactable ends the search with an error instead of letting a later match be pressed.
void Click(const ordered_json& cmd, ordered_json& answer) {
    const std::string path = RequirePath(cmd);
    std::vector<GameObject*> found = FindScreenObjects(path);
    bool sawInactive = false;
    for (GameObject* object : found) {
        // A tab or a switch is pressed the way a button is.
        auto* button = object->GetComponent<engine::ui::Button>();
        auto* toggle = button ? nullptr : object->GetComponent<engine::ui::Toggle>();
        // The cast gives both branches a common type; Button and Toggle pointers would not convert
        // to each other.
        engine::ui::Selectable* pressable = button ? static_cast<engine::ui::Selectable*>(button) : toggle;
        if (!pressable) continue;
        if (!object->activeInHierarchy() || !pressable->isActiveAndEnabled()) {
            sawInactive = true;
            continue;
        }
        if (!pressable->IsInteractable())
            throw engine::ConsoleError("the button \"" + PathOf(object) + "\" is not interactable");
        if (button) button->Press();
        else toggle->Press();
        answer["clicked"] = PathOf(object);
        return;
    }
    if (sawInactive) throw engine::ConsoleError("every button matching \"" + path + "\" is hidden");
    throw engine::ConsoleError("no button matches \"" + path + "\"");
}

// Describes one object even when several match; "matches" holds the full count, hidden ones
// included, so the sender can notice an ambiguous path.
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
    // Null means the object is neither a button nor a toggle, as distinct from false for one that
    // cannot be pressed now.
    if (auto* button = object->GetComponent<engine::ui::Button>()) answer["interactable"] = button->IsInteractable();
    else if (auto* toggle = object->GetComponent<engine::ui::Toggle>()) answer["interactable"] = toggle->IsInteractable();
    else answer["interactable"] = nullptr;
    // Unlike the other keys, "on" is left out entirely when there is no toggle.
    if (auto* toggle = object->GetComponent<engine::ui::Toggle>()) answer["on"] = toggle->isOn();
    // A button's label is the text beneath it.
    auto* text = object->GetComponent<engine::ui::Text>();
    if (!text) text = object->GetComponentInChildren<engine::ui::Text>(true);
    answer["text"] = text ? ordered_json(text->text()) : ordered_json(nullptr);
    auto* image = object->GetComponent<engine::ui::Image>();
    answer["sprite"] = image && image->sprite() ? ordered_json(image->spriteName()) : ordered_json(nullptr);
    // Only a filled image, such as a progress bar, has a meaningful fill amount; other objects
    // report null.
    if (image && image->type() == engine::ui::ImageType::Filled) answer["value"] = image->fillAmount();
    else answer["value"] = nullptr;
    // Where it is drawn, in screen pixels from the bottom-left: what a driver of a real
    // window (a browser's touch events) aims at.
    if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) {
        const engine::UiRect r = rect->screenRect();
        answer["screen"] = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
    } else {
        answer["screen"] = nullptr;
    }
}

struct KeyName {
    const char* name;
    engine::KeyCode code;
};
// Names are compared exactly, including case, and this table also supplies the list in the
// unknown-key error.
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
        // Press and release are pushed together, so one command is a complete key stroke and
        // leaves no key held down.
        engine::Input::PushKey({k.code, true});
        engine::Input::PushKey({k.code, false});
        answer["key"] = name;
        return;
    }
    std::string known;
    for (const KeyName& k : kKeys) known += (known.empty() ? "" : ", ") + std::string(k.name);
    throw engine::ConsoleError("unknown key \"" + name + "\"; known keys: " + known);
}

// Opens a screen the way the game does, without user data: for looking at one screen alone.
void Show(const ordered_json& cmd, ordered_json& answer) {
    const std::string name = engine::RequireField<std::string>(cmd, "screen");
    const std::optional<UIType> type = EnumNames<UIType>::FromName(name);
    if (!type) throw engine::ConsoleError("no screen is named \"" + name + "\"");
    if (!UIManager::HasInstance()) throw engine::ConsoleError("the screens are not up yet");
    UIManager::Instance()->ShowUI(*type);
    // Echoes the requested name; a screen shown for the first time may still be loading at this
    // point.
    answer["screen"] = name;
}

}  // namespace

std::vector<GameObject*> FindScreenObjects(std::string_view path) {
    std::vector<GameObject*> out;
    if (!UIManager::HasInstance()) return out;
    std::vector<GameObject*> screens;
    // The camera sits beside the screens under the manager and is not one of them.
    for (engine::Transform* child : UIManager::Instance()->transform()->children())
        if (child->gameObject()->name() != "UICamera") screens.push_back(child->gameObject());
    // Highest sorting order first, so SettingUI at 2200 is searched before MainUI at 0. The stable
    // sort keeps hierarchy order among screens with equal values.
    std::stable_sort(screens.begin(), screens.end(),
                     [](GameObject* a, GameObject* b) { return DrawOrder(a) > DrawOrder(b); });
    const std::vector<std::string> segs = SplitPath(path);
    // Callers other than the console may pass anything; a path too deep to match matches nothing.
    if (path.size() > kMaxPathLength || segs.size() > kMaxPathLevels) return out;
    for (GameObject* screen : screens) Match(screen, segs, out);
    return out;
}

void RegisterScreenConsoleCommands() {
    engine::Console& console = engine::Console::Get();
    console.Register("click", Click, "press a button on the screens: {\"path\":\"Screen/**/Name\"}");
    console.Register("find", Find, "what a screen element shows: {\"path\":\"Screen/**/Name\"}");
    console.Register("show", Show, "open a screen by its kind: {\"screen\":\"SettingUI\"}");
    console.Register("key", Key, "press a key: {\"key\":\"Escape\"}");
    // Without a manager the entry is still written, as an empty list, so readers of the state find
    // the key either way.
    console.AddStateContributor("screens", [](ordered_json& state) {
        state["screens"] = UIManager::HasInstance() ? UIManager::OpenScreenNames() : std::vector<std::string>{};
    });
}

}  // namespace game
