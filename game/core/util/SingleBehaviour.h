#pragma once
// The scene-component singleton through which scene-wide services are reached.
//
//   class GameManager : public SingleBehaviour<GameManager> { ... };
//   GameManager::Instance()->SetGameState(...);
//
// The first read looks for every T in the loaded scenes: none found creates an object named
// after the class with a T on it; otherwise the first found is kept and the others' objects
// are destroyed. The instance survives scene loads. It is held by reference with a
// generation, so after the world is emptied (tests) the next read finds or makes a new one.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/World.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/TypeName.h"

namespace game {

template <typename T>
class SingleBehaviour : public BaseBehaviour {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        std::lock_guard guard(syncRoot);
        if (T* live = instance.Get()) return live;
        engine::World& world = engine::World::Get();
        std::vector<T*> found;
        world.FindObjectsOfType<T>(found, false);
        T* chosen = nullptr;
        if (found.empty()) {
            // Made inactive first so that T's Awake, which may read Instance(), finds itself.
            engine::GameObject* go = engine::GameObject::Create(TypeName<T>());
            go->SetActive(false);
            chosen = go->AddComponent<T>();
            instance = chosen;
            engine::GameObject::DontDestroyOnLoad(go);
            go->SetActive(true);
            return chosen;
        }
        chosen = found.front();
        instance = chosen;
        for (size_t i = 1; i < found.size(); ++i) engine::GameObject::Destroy(found[i]->gameObject());
        engine::GameObject::DontDestroyOnLoad(chosen->gameObject());
        return chosen;
    }
    /// True when an instance lives (reading Instance() would create one otherwise).
    static bool HasInstance() { return static_cast<bool>(instance); }

protected:
    static inline engine::ObjectRef<T> instance;
    static inline std::recursive_mutex syncRoot;
};

}  // namespace game
