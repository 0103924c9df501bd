/*
 * Turns the JSON of prefabs and scenes into live trees of game objects, and live trees back into
 * JSON. Building has two passes: the first makes objects and components and reads plain values
 * while queueing each object or component reference, and the second resolves the queue once
 * everything a reference may name exists. Both passes run inside one world batch, so fields are
 * wired before the new objects wake. Copying a live object joins the two directions: its tree is
 * written to in-memory JSON with numbered references, then built from that. Faults in the data are
 * reported with file and path, and building goes on with what is left.
 */
#include "engine/assets/Prefab.h"

#include <deque>
#include <unordered_map>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Counted from 0 at the outermost root, so depth 64 is still built and depth 65 is refused. A
// nested prefab continues the count at depth + 1 instead of starting again.
constexpr int kMaxDepth = 64;        // nesting of children
// The outermost file takes one of these places: with it and 15 prefabs open inside one another,
// the list holds 16 names and the next prefab is refused.
constexpr int kMaxPrefabNesting = 16;  // prefabs inside prefabs

using reflect_detail::KindOf;

// ------------------------------------------------------------------ building

/// The objects one file made: references in that file resolve against them.
struct Scope {
    std::string file;
    // Null until the tree is complete. References are resolved only after that, so nothing reads
    // it too early.
    GameObject* root = nullptr;           // a prefab's root
    std::vector<GameObject*> sceneRoots;  // a scene's root objects
    bool scene = false;
    bool copy = false;                    // in-memory data of a copy: node and external indices allowed
    // A node's place here must equal the number TreeWriter::Index gave its original, as "node"
    // references are looked up by it.
    std::vector<GameObject*> nodes;       // pre-order, for copies
    // Points into the TreeWriter that made the copy, which therefore has to live until wiring is
    // done.
    const std::vector<std::pair<uint32_t, uint32_t>>* externals = nullptr;  // handles, for copies
};

// A reference read from a field and held back until wiring. It carries its scope and message
// prefix because the builder has moved on to other fields, or other files, by then.
struct Pending {
    Scope* scope = nullptr;
    std::string where;  // "file: path: Type.field"
    RefSpec spec;
    // Tells which callbacks are set: `fits` and `assignComponent` when true, `assignObject` alone
    // when false.
    bool component = false;
    std::function<bool(Behaviour*)> fits;
    std::function<void(GameObject*)> assignObject;
    std::function<void(Behaviour*)> assignComponent;
};

// Builds one tree or scene. It is also the reader handed to the field codecs, which call back into
// the Defer methods when a field holds a reference.
class Builder final : public FieldReader {
public:
    // Only a reference to the options is kept, so they must outlive the builder.
    explicit Builder(const InstantiateOptions& options) : _options(options) {}

    // The returned reference stays valid while more scopes are added, since a deque does not move
    // its elements when it grows at the end.
    Scope& NewScope(std::string file) {
        _scopes.emplace_back();
        _scopes.back().file = std::move(file);
        return _scopes.back();
    }

    // The line goes to the log in any case, and also to the caller's list when one was given.
    void Error(std::string line) {
        Log::Error("{}", line);
        if (_options.errors) _options.errors->push_back(std::move(line));
    }

    // Relies on `_scope` and `_where`, which BuildComponent sets just before it reads a field.
    // Called outside a field read, it would tie the reference to the wrong file or to none.
    void DeferObject(RefSpec spec, std::function<void(GameObject*)> assign) override {
        Pending p;
        p.scope = _scope;
        p.where = _where;
        p.spec = std::move(spec);
        p.assignObject = std::move(assign);
        _pending.push_back(std::move(p));
    }
    void DeferComponent(RefSpec spec, std::function<bool(Behaviour*)> fits,
                        std::function<void(Behaviour*)> assign) override {
        Pending p;
        p.scope = _scope;
        p.where = _where;
        p.spec = std::move(spec);
        p.component = true;
        p.fits = std::move(fits);
        p.assignComponent = std::move(assign);
        _pending.push_back(std::move(p));
    }

    GameObject* BuildNode(const Json& node, Transform* parent, Scope& scope, const std::string& parentPath, int depth);
    void Wire();

    // Works as a stack: its length limits the nesting and its names reveal a prefab that contains
    // itself.
    std::vector<std::string> nesting;  // files being built, outermost first

private:
    GameObject* BuildNested(const Json& value, Transform* parent, Scope& outer, const std::string& path, int depth);
    void BuildComponent(const Json& entry, GameObject& go, Scope& scope, const std::string& path, bool overrideExisting);
    // On failure the error is reported and false returned, and callers then leave the object's
    // current value alone. For a nested prefab that is the value the prefab gave it.
    template <class V>
    bool ReadValue(const Json& value, V& out, Scope& scope, const std::string& path, const char* key) {
        std::string err;
        if (FieldCodec<V>::Read(value, out, *this, err)) return true;
        Error(fmt::format("{}: {}: '{}': {}", scope.file, path, key, err));
        return false;
    }
    GameObject* ResolveObject(const Pending& p, std::string& err) const;
    Behaviour* ResolveComponent(GameObject& go, const Pending& p, std::string& err) const;

    const InstantiateOptions& _options;
    // A deque and not a vector, because pending references and the calls in progress hold pointers
    // and references to its elements.
    std::deque<Scope> _scopes;
    std::vector<Pending> _pending;
    Scope* _scope = nullptr;
    std::string _where;
};

std::string Child(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Returns nullptr only for a node that is not an object or lies too deep. Other faults cost just
// the key, component or child they occur in.
GameObject* Builder::BuildNode(const Json& node, Transform* parent, Scope& scope, const std::string& parentPath,
                               int depth) {
    if (!node.is_object()) {
        Error(fmt::format("{}: {}: an object must be a JSON object, got {}", scope.file,
                          parentPath.empty() ? "(root)" : parentPath + "/(child)", KindOf(node)));
        return nullptr;
    }
    if (depth > kMaxDepth) {
        Error(fmt::format("{}: {}: objects nest deeper than {} levels; the rest is left out", scope.file,
                          parentPath, kMaxDepth));
        return nullptr;
    }
    std::string name = "GameObject";
    // Lets a nested prefab keep its own name when the node gives none. Messages about such a node
    // then show "GameObject" in the path.
    bool hasName = false;
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
            hasName = true;
        } else {
            Error(fmt::format("{}: {}: 'name': expected a text, got {}", scope.file, Child(parentPath, name),
                              KindOf(*it)));
        }
    }
    const std::string path = Child(parentPath, name);

    GameObject* go = nullptr;
    bool nested = false;
    // The prefab is built before the node's other keys are read, so those keys act as overrides on
    // its root. If it cannot be built, a plain object takes its place, and the node's own
    // components and children still have somewhere to go.
    if (auto it = node.find("prefab"); it != node.end()) {
        go = BuildNested(*it, parent, scope, path, depth);
        nested = go != nullptr;
        if (go && hasName) go->SetName(name);
    }
    if (!go) go = GameObject::Create(name, parent);
    // Must come before the children are built: the parent takes its number first, which gives the
    // pre-order that copies count on.
    scope.nodes.push_back(go);

    // Only keys that are present change anything, so whatever a nested prefab set stays unless the
    // node names it.
    for (const auto& [key, value] : node.items()) {
        if (key == "name" || key == "prefab" || key == "comment" || key == "components" || key == "children") continue;
        if (key == "layer") {
            if (value.is_string()) {
                int layer = Layers::NameToLayer(value.get<std::string>());
                if (layer < 0)
                    Error(fmt::format("{}: {}: 'layer': unknown layer '{}'", scope.file, path, value.get<std::string>()));
                else
                    go->SetLayer(layer);
            } else if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < Layers::kCount) {
                // The range is tested on the 64-bit value before it is narrowed, so 4294967296 is
                // refused and does not wrap to layer 0.
                go->SetLayer(static_cast<int>(value.get<int64_t>()));
            } else {
                Error(fmt::format("{}: {}: 'layer': expected a layer name or a number 0 to 31, got {}", scope.file,
                                  path, KindOf(value)));
            }
        } else if (key == "tag") {
            std::string tag;
            if (ReadValue(value, tag, scope, path, "tag")) go->SetTag(std::move(tag));
        } else if (key == "active") {
            bool active = true;
            if (ReadValue(value, active, scope, path, "active")) go->SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            if (ReadValue(value, p, scope, path, "position")) go->transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            if (ReadValue(value, q, scope, path, "rotation")) go->transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            if (ReadValue(value, s, scope, path, "scale")) go->transform().SetLocalScale(s);
        } else {
            Error(fmt::format("{}: {}: unknown key '{}'", scope.file, path, key));
        }
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Error(fmt::format("{}: {}: 'components': expected a list, got {}", scope.file, path, KindOf(*it)));
        } else {
            for (const Json& entry : *it) BuildComponent(entry, *go, scope, path, nested);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Error(fmt::format("{}: {}: 'children': expected a list, got {}", scope.file, path, KindOf(*it)));
        } else {
            // Children listed beside a "prefab" key are added to those the prefab made; a child of
            // the same name is not merged with one. They belong to the outer file's scope, so
            // their references start from the outer file's root.
            for (const Json& child : *it) BuildNode(child, &go->transform(), scope, path, depth + 1);
        }
    }
    return go;
}

// Builds the prefab in a scope of its own, so paths inside it start at its own root wherever it is
// placed. Returns nullptr after reporting when it cannot be used.
GameObject* Builder::BuildNested(const Json& value, Transform* parent, Scope& outer, const std::string& path,
                                 int depth) {
    if (!value.is_string()) {
        Error(fmt::format("{}: {}: 'prefab': expected an address, got {}", outer.file, path, KindOf(value)));
        return nullptr;
    }
    const std::string address = value.get<std::string>();
    if (nesting.size() >= static_cast<size_t>(kMaxPrefabNesting)) {
        Error(fmt::format("{}: {}: prefab '{}' nests too deep", outer.file, path, address));
        return nullptr;
    }
    // The shared pointer keeps the document alive while the nodes below are read from it.
    std::shared_ptr<const Prefab> prefab =
        _options.loadNested ? _options.loadNested(address) : Catalogue::Get().GetPrefab(address);
    if (!prefab || prefab->isScene()) {
        Error(fmt::format("{}: {}: no prefab at '{}'", outer.file, path, address));
        return nullptr;
    }
    // Only files still being built are compared. Two copies of one prefab side by side are fine,
    // while A holding B holding A is refused at the second A.
    for (const std::string& f : nesting)
        if (f == prefab->file()) {
            Error(fmt::format("{}: {}: prefab '{}' contains itself", outer.file, path, address));
            return nullptr;
        }
    Scope& inner = NewScope(prefab->file());
    nesting.push_back(prefab->file());
    GameObject* go = BuildNode(prefab->document(), parent, inner, "", depth + 1);
    nesting.pop_back();
    // Wiring reads this later; references inside the nested prefab were only queued while it was
    // being built.
    inner.root = go;
    return go;
}

// Adds one component, or with `overrideExisting` changes the one a nested prefab already has. An
// unknown type drops the whole entry, but an unknown key or a bad field drops only itself.
void Builder::BuildComponent(const Json& entry, GameObject& go, Scope& scope, const std::string& path,
                             bool overrideExisting) {
    if (!entry.is_object()) {
        Error(fmt::format("{}: {}: a component must be a JSON object, got {}", scope.file, path, KindOf(entry)));
        return;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
        Error(fmt::format("{}: {}: a component without a \"type\" name", scope.file, path));
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) {
        Error(fmt::format("{}: {}: unknown component type '{}'", scope.file, path, typeName));
        return;
    }
    for (const auto& [key, value] : entry.items())
        if (key != "type" && key != "enabled" && key != "fields" && key != "comment")
            Error(fmt::format("{}: {}: {}: unknown key '{}'", scope.file, path, typeName, key));

    Behaviour* component = nullptr;
    // The first live component of exactly this type is taken. Two entries of one type on a nested
    // prefab's node therefore both change the same component, and the second does not add another.
    if (overrideExisting)
        for (const auto& c : go.components())
            if (!c->isDestroying() && ComponentRegistry::Get().TypeOf(*c) == type) {
                component = c.get();
                break;
            }
    if (!component) component = type->add(go);

    if (auto it = entry.find("enabled"); it != entry.end()) {
        bool enabled = true;
        std::string err;
        if (FieldCodec<bool>::Read(*it, enabled, *this, err))
            component->SetEnabled(enabled);
        else
            Error(fmt::format("{}: {}: {}: 'enabled': {}", scope.file, path, typeName, err));
    }
    auto fieldsIt = entry.find("fields");
    if (fieldsIt == entry.end()) return;
    if (!fieldsIt->is_object()) {
        Error(fmt::format("{}: {}: {}: 'fields': expected an object, got {}", scope.file, path, typeName,
                          KindOf(*fieldsIt)));
        return;
    }
    for (const auto& [fieldName, value] : fieldsIt->items()) {
        const FieldInfo* field = type->FindField(fieldName);
        if (!field) {
            Error(fmt::format("{}: {}: {} has no field '{}'", scope.file, path, typeName, fieldName));
            continue;
        }
        // Context for the Defer methods, which the field's codec may call during the read.
        _scope = &scope;
        _where = fmt::format("{}: {}: {}.{}", scope.file, path, typeName, fieldName);
        // A list field may queue some references before a later element fails. With 5 pending at
        // the start and 3 queued before the fault, the erase cuts the queue back to 5, so a
        // refused field is not partly wired.
        const size_t mark = _pending.size();
        std::string err;
        if (!field->read(*component, value, *this, err)) {
            Error(_where + ": " + err);
            _pending.erase(_pending.begin() + static_cast<long>(mark), _pending.end());
        }
    }
}

// Finds the object a reference names, or returns nullptr with the reason in `err`. For a component
// reference this is the object that carries it, and ResolveComponent then picks the component.
GameObject* Builder::ResolveObject(const Pending& p, std::string& err) const {
    const Scope& s = *p.scope;
    const RefSpec& spec = p.spec;
    // Negative means not given. These forms are numbers into in-memory tables, so a file that uses
    // them is refused.
    if (spec.external >= 0 || spec.node >= 0) {
        if (!s.copy) {
            err = "'node' and 'external' references exist only in copies";
            return nullptr;
        }
        if (spec.node >= 0) {
            if (static_cast<size_t>(spec.node) < s.nodes.size()) return s.nodes[static_cast<size_t>(spec.node)];
            err = "no copied object number " + std::to_string(spec.node);
            return nullptr;
        }
        if (s.externals && static_cast<size_t>(spec.external) < s.externals->size()) {
            // The handle is looked up afresh, so an object that has gone since the copy was
            // written gives an error and not a stale pointer.
            auto [index, generation] = (*s.externals)[static_cast<size_t>(spec.external)];
            Object* o = Object::FromHandle(index, generation);
            if (auto* go = dynamic_cast<GameObject*>(o)) return go;
            // An external component leads to its owner here; ResolveComponent goes back to the
            // same handle for the component itself.
            if (auto* b = dynamic_cast<Behaviour*>(o)) return b->gameObject();
        }
        err = "the referenced object is gone";
        return nullptr;
    }
    std::string_view path = spec.path;
    while (path.starts_with("./")) path.remove_prefix(2);
    if (path == ".") path = {};
    if (s.scene) {
        if (path.empty()) {
            err = "a scene reference needs a path starting with a root object's name";
            return nullptr;
        }
        // A scene has no single root, so the first part picks one: "Canvas/Panel/Title" looks for
        // "Panel/Title" under the root "Canvas".
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // Only the first root with the name is searched. If the rest of the path is missing there,
        // a later root of the same name is not tried.
        for (GameObject* root : s.sceneRoots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
            break;
        }
    } else if (s.root) {
        if (path.empty()) return s.root;
        // The path starts below the root and leaves out the root's name: "Panel/Title", not
        // "MainUI/Panel/Title".
        if (Transform* t = s.root->transform().Find(path)) return t->gameObject();
    }
    err = "no object at '" + spec.path + "'";
    return nullptr;
}

// Tries the most exact form first: a handle, then a number, then a named type, then whatever fits
// the field. A form that is given but fails ends in an error and does not fall back to a looser
// one.
Behaviour* Builder::ResolveComponent(GameObject& go, const Pending& p, std::string& err) const {
    const RefSpec& spec = p.spec;
    const std::string at = spec.path.empty() ? std::string(".") : spec.path;
    if (spec.external >= 0 && p.scope->externals &&
        static_cast<size_t>(spec.external) < p.scope->externals->size()) {
        auto [index, generation] = (*p.scope->externals)[static_cast<size_t>(spec.external)];
        auto* b = dynamic_cast<Behaviour*>(Object::FromHandle(index, generation));
        if (b && p.fits(b)) return b;
        err = "the referenced component is gone";
        return nullptr;
    }
    if (spec.index >= 0) {
        if (!p.scope->copy) {
            err = "'index' references exist only in copies";
            return nullptr;
        }
        const auto& comps = go.components();
        if (static_cast<size_t>(spec.index) < comps.size() && p.fits(comps[static_cast<size_t>(spec.index)].get()))
            return comps[static_cast<size_t>(spec.index)].get();
        err = "no fitting component number " + std::to_string(spec.index) + " on '" + go.name() + "'";
        return nullptr;
    }
    if (!spec.component.empty()) {
        const ComponentType* type = ComponentRegistry::Get().Find(spec.component);
        if (!type) {
            err = "unknown component type '" + spec.component + "'";
            return nullptr;
        }
        // The component must be of the named type and also fit the field, which may ask for
        // something else.
        for (const auto& c : go.components())
            if (!c->isDestroying() && type->isInstance(*c) && p.fits(c.get())) return c.get();
        err = "no " + spec.component + " on '" + at + "'";
        if (!spec.expected.empty() && spec.expected != spec.component) err += " that is a " + spec.expected;
        return nullptr;
    }
    // With no type named, order decides: the first live component that fits is taken.
    for (const auto& c : go.components())
        if (!c->isDestroying() && p.fits(c.get())) return c.get();
    err = "no " + (spec.expected.empty() ? std::string("fitting component") : spec.expected) + " on '" + at + "'";
    return nullptr;
}

// Call only when all objects exist and the scope roots are set. A reference that cannot be
// resolved is reported and its assign callback is not called; the others are still wired.
void Builder::Wire() {
    for (const Pending& p : _pending) {
        std::string err;
        GameObject* target = ResolveObject(p, err);
        if (!target) {
            Error(p.where + ": " + err);
            continue;
        }
        if (!p.component) {
            p.assignObject(target);
            continue;
        }
        if (Behaviour* c = ResolveComponent(*target, p, err))
            p.assignComponent(c);
        else
            Error(p.where + ": " + err);
    }
    _pending.clear();
}

// ------------------------------------------------------------------ writing

/// Writes a live subtree; `copy` keeps exact values and indexes references for Instantiate.
class TreeWriter final : public FieldWriter {
public:
    // The whole tree is indexed before anything is written, because a field may refer to an object
    // that comes later in it.
    TreeWriter(const GameObject& root, bool copy) : _root(root), _copy(copy) { Index(root); }

    Json WriteNode(const GameObject& go) {
        Json node = Json::object();
        node["name"] = go.name();
        // A copy spells out every value. A file leaves out those equal to the defaults, which
        // keeps it short.
        if (_copy) {
            node["layer"] = go.layer();
            node["tag"] = go.tag();
            node["active"] = go.activeSelf();
        } else {
            std::string layerName = Layers::LayerToName(go.layer());
            // A layer without a name is written as its number, which BuildNode reads too.
            if (go.layer() != 0) node["layer"] = layerName.empty() ? Json(go.layer()) : Json(layerName);
            if (go.tag() != "Untagged") node["tag"] = go.tag();
            if (!go.activeSelf()) node["active"] = false;
        }
        const Transform& t = go.transform();
        if (_copy || !(t.localPosition() == Vector3{})) node["position"] = FieldCodec<Vector3>::Write(t.localPosition(), *this);
        if (_copy || !(t.localRotation() == Quaternion::identity()))
            node["rotation"] = FieldCodec<Quaternion>::Write(t.localRotation(), *this);
        if (_copy || !(t.localScale() == Vector3{1, 1, 1})) node["scale"] = FieldCodec<Vector3>::Write(t.localScale(), *this);

        Json components = Json::array();
        for (const auto& c : go.components()) {
            if (c->isDestroying()) continue;
            const ComponentType* type = ComponentRegistry::Get().TypeOf(*c);
            if (!type) {
                // Through a reference to a polymorphic object, typeid names the component's actual
                // class and not Behaviour.
                const Behaviour& unregistered = *c;
                Log::Error("{}: a component of the unregistered type '{}' cannot be written; it is left out",
                           PathOf(go), typeid(unregistered).name());
                continue;
            }
            Json entry = Json::object();
            entry["type"] = type->name;
            if (!c->enabled()) entry["enabled"] = false;
            entry["fields"] = ComponentRegistry::Get().WriteFields(*c, *this);
            components.push_back(std::move(entry));
        }
        if (!components.empty()) node["components"] = std::move(components);

        Json children = Json::array();
        // Has to skip the same children as Index, or the node numbers in a copy would no longer
        // match the objects built from it.
        for (const Transform* child : t.children())
            if (!child->gameObject()->isDestroying()) children.push_back(WriteNode(*child->gameObject()));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    Json ReferTo(const GameObject* target) override {
        if (!target) return nullptr;
        auto it = _nodes.find(target);
        // In a file the root itself comes out as an empty path.
        if (it != _nodes.end()) return _copy ? Json{{"node", it->second}} : Json(RelativePath(*target));
        return External(target);
    }
    Json ReferTo(const Behaviour* target) override {
        if (!target) return nullptr;
        auto it = _components.find(target);
        // A component that Index passed over, such as one of an unregistered type, counts as
        // external even when its object is inside the tree.
        if (it == _components.end()) return External(target);
        const GameObject& go = *target->gameObject();
        if (_copy) return Json{{"node", _nodes.at(&go)}, {"index", it->second}};
        // TypeOf cannot give null here, since only registered components are in the index.
        return Json{{"path", RelativePath(go)}, {"component", ComponentRegistry::Get().TypeOf(*target)->name}};
    }
    bool exactRotations() const override { return _copy; }

    // The position in this list is the number written as "external", so entries must not be
    // removed or reordered.
    std::vector<std::pair<uint32_t, uint32_t>> externals;

private:
    // Numbers objects parent first: a root with children A and B, where A has a child C, gives
    // root 0, A 1, C 2, B 3.
    void Index(const GameObject& go) {
        if (go.isDestroying()) return;
        _nodes.emplace(&go, static_cast<int>(_nodes.size()));
        int index = 0;
        for (const auto& c : go.components()) {
            // Components that are not written get no number, so the numbers follow the order in
            // which the copy's components are added.
            if (c->isDestroying() || !ComponentRegistry::Get().TypeOf(*c)) continue;
            _components.emplace(c.get(), index++);
        }
        for (const Transform* child : go.transform().children()) Index(*child->gameObject());
    }
    // A file cannot point outside itself, so it gets null and a warning. A copy gets a handle
    // entry, the first being number 0; a target referred to twice gets two entries.
    Json External(const Object* target) {
        if (!_copy) {
            Log::Warning("{}: a reference to an object outside the prefab is written as null", PathOf(_root));
            return nullptr;
        }
        externals.emplace_back(target->handleIndex(), target->handleGeneration());
        return Json{{"external", externals.size() - 1}};
    }
    std::string RelativePath(const GameObject& target) const {
        std::string path;
        // Walks up from the target and stops before the root, putting each name in front: "B",
        // then "A/B".
        for (const Transform* t = &target.transform(); t && t != &_root.transform(); t = t->parent())
            path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
        return path;
    }
    static std::string PathOf(const GameObject& go) {
        std::string path;
        for (const Transform* t = &go.transform(); t; t = t->parent())
            path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
        return path;
    }

    const GameObject& _root;
    bool _copy;
    std::unordered_map<const GameObject*, int> _nodes;
    std::unordered_map<const Behaviour*, int> _components;
};

}  // namespace

// ------------------------------------------------------------------ Prefab

std::shared_ptr<const Prefab> Prefab::Parse(std::string_view text, std::string file, std::string* error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value that is
    // tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = file + ": not valid JSON";
        return nullptr;
    }
    return FromJson(std::move(doc), std::move(file), error);
}

// The presence of an "objects" list is what makes a document a scene. `error` is written only on
// failure.
std::shared_ptr<const Prefab> Prefab::FromJson(Json document, std::string file, std::string* error) {
    if (!document.is_object()) {
        if (error) *error = file + ": expected a JSON object, got " + KindOf(document);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->_file = std::move(file);
    if (auto it = document.find("objects"); it != document.end()) {
        if (!it->is_array()) {
            if (error) *error = prefab->_file + ": 'objects': expected a list, got " + KindOf(*it);
            return nullptr;
        }
        prefab->_isScene = true;
    }
    if (auto it = document.find("name"); it != document.end() && it->is_string()) prefab->_name = it->get<std::string>();
    // Comes last because the lookups above hold iterators into `document`.
    prefab->_document = std::move(document);
    return prefab;
}

// ------------------------------------------------------------------ instantiation

namespace {
// Builds one tree in a batch and wires its references before anything in it wakes.
GameObject* BuildWiredTree(Builder& builder, const Json& node, Transform* parent, Scope& scope) {
    World& world = World::Get();
    world.BeginBatch();
    GameObject* root = builder.BuildNode(node, parent, scope, "", 0);
    // Must be set before wiring, since paths in a prefab start from it. It may be null, and the
    // batch is still closed below.
    scope.root = root;
    builder.Wire();
    world.EndBatch(root);
    return root;
}
}  // namespace

GameObject* InstantiateNode(const Json& node, std::string_view file, Transform* parent,
                            const InstantiateOptions& options) {
    Builder builder(options);
    Scope& scope = builder.NewScope(std::string(file));
    // With the outermost file on the stack, a prefab that names its own file is caught at the
    // first level.
    builder.nesting.push_back(scope.file);
    return BuildWiredTree(builder, node, parent, scope);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent, const InstantiateOptions& options) {
    if (prefab.isScene()) {
        std::string line = prefab.file() + ": a scene, not a prefab";
        Log::Error("{}", line);
        if (options.errors) options.errors->push_back(std::move(line));
        return nullptr;
    }
    return InstantiateNode(prefab.document(), prefab.file(), parent, options);
}

// All root objects share one scope, so a reference in one may name an object under another.
std::vector<GameObject*> InstantiateScene(const Prefab& scene, const InstantiateOptions& options) {
    Builder builder(options);
    Scope& scope = builder.NewScope(scene.file());
    scope.scene = true;
    builder.nesting.push_back(scope.file);
    if (!scene.isScene()) {
        builder.Error(scene.file() + ": a prefab, not a scene");
        return {};
    }
    for (const auto& [key, value] : scene.document().items())
        if (key != "name" && key != "objects" && key != "comment")
            builder.Error(fmt::format("{}: unknown key '{}'", scene.file(), key));
    World& world = World::Get();
    world.BeginBatch();
    // The list of roots has to be complete before wiring, as scene paths are looked up in it. A
    // root that could not be built is left out.
    for (const Json& node : scene.document()["objects"])
        if (GameObject* root = builder.BuildNode(node, nullptr, scope, "", 0)) scope.sceneRoots.push_back(root);
    builder.Wire();
    // One batch per root: EndBatch wakes the subtree it is given.
    std::vector<GameObject*> roots = scope.sceneRoots;
    // Even an empty scene must close the batch it opened. By this point all roots are wired, so
    // the first to wake already sees its references into the others.
    world.EndBatch(roots.empty() ? nullptr : roots[0]);
    for (size_t i = 1; i < roots.size(); ++i) {
        world.BeginBatch();
        world.EndBatch(roots[i]);
    }
    return roots;
}

// Copies a live object. References within its tree lead to the copy's own objects, while those
// leading outside still point at the same targets.
GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    TreeWriter writer(*original, true);
    Json node = writer.WriteNode(*original);
    InstantiateOptions options;
    Builder builder(options);
    Scope& scope = builder.NewScope("copy of '" + original->name() + "'");
    scope.copy = true;
    // The vector's address is stored, not its contents, so `writer` has to stay in scope until the
    // tree is wired.
    scope.externals = &writer.externals;
    return BuildWiredTree(builder, node, parent, scope);
}

// Nested prefabs are not kept as links: their objects are written out in full, with no "prefab"
// key.
Json SerialisePrefab(const GameObject& root) {
    TreeWriter writer(root, false);
    return writer.WriteNode(root);
}

}  // namespace engine
