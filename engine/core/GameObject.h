#pragma once
// A scene node: name, layer, active flag, a Transform and owned components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    /// Creates an object at the root of the active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// Destroys the object, its children and components at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Behaviour* component);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void SetLayer(int layer) {
        if (layer == _layer) return;
        _layer = layer;
        _transform.NotifyWatcher();  // physics files volumes by layer
    }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) hooks |= Behaviour::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
            hooks |= Behaviour::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
            hooks |= Behaviour::kLateUpdate;
        Attach(std::move(c), hooks);
        return raw;
    }

    /// Adds an already-made component (the component registry uses it). `hooks` says which
    /// per-frame hooks the type overrides; pass 0xFF when unknown.
    Behaviour* AddComponentRaw(std::unique_ptr<Behaviour> component, uint8_t hooks) {
        Behaviour* raw = component.get();
        Attach(std::move(component), hooks);
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        if (_foundType == &typeid(T) && !_found->isDestroying()) return static_cast<T*>(_foundAs);
        if (_missingType == &typeid(T)) return nullptr;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) {
                _foundType = &typeid(T);
                _found = c.get();
                _foundAs = t;
                return t;
            }
        _missingType = &typeid(T);
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    }
    /// Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : _transform.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (Transform* c : _transform.children()) c->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Behaviour> component, uint8_t hooks);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;  // for root objects; children report their root's scene
    size_t _worldSlot = 0;    // index in the world's object list
    Transform _transform;
    std::vector<std::unique_ptr<Behaviour>> _components;
    // GetComponent's last find: a type asked for on every hit (the enemy behind a collider)
    // skips the casts. Components only join at the end, so it stays the first match until it
    // is destroyed; removing it forgets it.
    mutable const std::type_info* _foundType = nullptr;
    mutable Behaviour* _found = nullptr;
    mutable void* _foundAs = nullptr;  // _found as the type asked for
    // And the last type asked for in vain (the physics asks every moved collider's object for a
    // body most have not got): it stays missing until a component joins.
    mutable const std::type_info* _missingType = nullptr;
};

}  // namespace engine
