/*
 * Forwards creation, destruction, activation and scene lookup to the World singleton, which
 * decides object lifetime; only attaching a component does work here, filling it in before the
 * world hears of it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) { World::Get().Destroy(object); }
void GameObject::Destroy(Behaviour* component) { World::Get().Destroy(component); }
void GameObject::DontDestroyOnLoad(GameObject* object) { World::Get().DontDestroyOnLoad(object); }

Scene* GameObject::scene() const { return World::Get().SceneOf(*this); }

void GameObject::SetActive(bool active) { World::Get().SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Behaviour> component, uint8_t hooks) {
    Behaviour* raw = component.get();
    raw->_gameObject = this;
    raw->_hooks = hooks;
    _missingType = nullptr;  // the newcomer may be of it
    _components.push_back(std::move(component));
    // Comes last, so the world receives a component that already knows its object and hooks and
    // that GetComponent can find.
    World::Get().OnComponentAdded(*raw);
}

}  // namespace engine
