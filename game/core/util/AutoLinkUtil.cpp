/*
 * Fills a component's marked fields by searching its object tree for matching names.
 * AutoLinkUIProperties runs each field through the reflection read and write hooks with three
 * small helpers: Remember captures the old reference, NameSearch offers a new one, and Restore
 * puts the old one back if the search failed. Every field that is not linked therefore ends with
 * the value it had.
 */
#include "game/core/util/AutoLinkUtil.h"

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "game/core/util/PlatformLog.h"

namespace game {
namespace {
using engine::Behaviour;
using engine::GameObject;

// Parents come before their children and siblings keep their order, which decides the winner when
// several objects share a name. The root itself can match too.
void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (engine::Transform* c : root.transform().children()) CollectPreOrder(*c->gameObject(), out);
}

// Answers a field's reference with the first object (or fitting component) of a given name.
class NameSearch final : public engine::FieldReader {
public:
    // The node list is kept by reference and must outlive the search.
    NameSearch(const std::vector<GameObject*>& nodes, std::string name) : _nodes(nodes), _name(std::move(name)) {}
    bool found = false;
    bool deferred = false;  // the field is a reference at all

    void DeferObject(engine::RefSpec, std::function<void(GameObject*)> assign) override {
        deferred = true;
        for (GameObject* g : _nodes)
            if (g->name() == _name) {
                assign(g);
                found = true;
                return;
            }
    }
    void DeferComponent(engine::RefSpec, std::function<bool(Behaviour*)> fits,
                        std::function<void(Behaviour*)> assign) override {
        deferred = true;
        for (GameObject* g : _nodes) {
            // The name alone is not enough here: an object with the right name but no fitting
            // component is passed over, and the search goes on to the next one.
            if (g->name() != _name) continue;
            for (const auto& c : g->components())
                if (fits(c.get())) {
                    assign(c.get());
                    found = true;
                    return;
                }
        }
    }

private:
    const std::vector<GameObject*>& _nodes;
    std::string _name;
};

// Remembers what a reference field held, to put it back when nothing matched.
class Remember final : public engine::FieldWriter {
public:
    // At most one of these is set, depending on the kind of reference the field holds. Both stay
    // null for an empty reference, and Restore then assigns null again.
    const GameObject* object = nullptr;
    const Behaviour* component = nullptr;
    engine::Json ReferTo(const GameObject* target) override {
        object = target;
        return nullptr;
    }
    engine::Json ReferTo(const Behaviour* target) override {
        component = target;
        return nullptr;
    }
};

class Restore final : public engine::FieldReader {
public:
    explicit Restore(const Remember& r) : _r(r) {}
    void DeferObject(engine::RefSpec, std::function<void(GameObject*)> assign) override {
        assign(const_cast<GameObject*>(_r.object));
    }
    void DeferComponent(engine::RefSpec, std::function<bool(Behaviour*)>, std::function<void(Behaviour*)> assign) override {
        assign(const_cast<Behaviour*>(_r.component));
    }

private:
    const Remember& _r;
};
}  // namespace

int AutoLinkUtil::AutoLinkUIProperties(engine::Behaviour& obj, std::string_view mark) {
    // An empty mark would be found at position 0 of every name and so select every field.
    if (mark.empty() || !obj.gameObject()) return 0;
    const engine::ComponentType* type = engine::ComponentRegistry::Get().TypeOf(obj);
    if (!type) {
        PlatformLog::LogError(std::string("AutoLink: ") + obj.typeName() + " is not a registered component");
        return 0;
    }
    std::vector<GameObject*> nodes;
    CollectPreOrder(*obj.gameObject(), nodes);
    int linked = 0;
    for (const engine::FieldInfo& field : type->fields) {
        // The mark may stand anywhere in the name, and only its first occurrence is cut out: with
        // "ui_", "ui_Play" looks for "Play" and "my_ui_Play" for "my_Play".
        size_t at = field.name.find(mark);
        if (at == std::string::npos) continue;
        std::string childName = field.name;
        childName.erase(at, mark.size());
        // The old value must be saved before the read below, which may overwrite it. A reference
        // lands in `before`, a plain value in `value`.
        Remember before;
        engine::Json value = field.write(obj, before);
        NameSearch search(nodes, childName);
        std::string error;
        // A reference field is read from a path; the search answers it by name instead.
        if (!field.read(obj, engine::Json(childName), search, error)) continue;  // kept its value
        Restore restore(before);
        // Only the read shows what kind of field this is. A marked text field, for instance, would
        // now hold childName, so its saved value is written back.
        if (!search.deferred) {
            field.read(obj, value, restore, error);  // not a reference: put the value back
        } else if (search.found) {
            ++linked;
        } else {
            // The read is repeated only to get the field's assign function again, this time
            // answered by Restore.
            field.read(obj, engine::Json(childName), restore, error);
        }
    }
    return linked;
}

}  // namespace game
