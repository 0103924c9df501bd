#pragma once
// What every weapon asks of the battle around it: the hero tower of the running level, the
// game state, the object under which pooled weapon objects live, and the pool request that
// each launcher makes (a free object of the key, or a new one from the launcher's template).
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerBase;
class PlayerDamgaInfoModle;

class SkillContext {
public:
    /// The hero tower of the running level; none outside a battle.
    static PlayerBase* Hero();
    /// Its battle stat block; none outside a battle.
    static PlayerDamgaInfoModle* Stats();
    /// Gameing and not paused.
    static bool IsPlaying();
    /// The state is Gameing (paused or not).
    static bool IsGameing();
    /// Main, GameFailure or GameSuccess: the states that end projectiles.
    static bool IsEndingState();
    /// GameFailure or Main: a projectile taken from the pool now is not launched.
    static bool IsNoLaunchState();
    /// The game flow's root object, parent of every pooled weapon object.
    static engine::Transform* FlowRoot();

    /// A projectile for `key`: a free one from the pool or a new one from `maker`. In a state
    /// that launches nothing the object goes straight back to the free queue, so the pool never
    /// loses track of it, and none is returned.
    template <typename T>
    static T* Take(BufferPoolDelegate* maker, const std::string& key) {
        BufferPool* pool = BufferPool::instance();
        engine::GameObject* go = nullptr;
        pool->GetItem<engine::GameObject>(key, [&go](engine::GameObject* g) { go = g; });
        if (!go) pool->CreatItem(maker, key, [&go](engine::GameObject* g) { go = g; });
        if (!go) return nullptr;
        T* item = go->GetComponent<T>();
        if (!item || IsNoLaunchState()) {
            go->SetActive(false);
            pool->EnQueuePool(key, go);
            return nullptr;
        }
        return item;
    }

    /// Plays the weapon sound on `go` (its AudioSource) when the player has sounds on.
    static void PlaySound(engine::GameObject* go);

    /// A copy of `original` under the flow root, left inactive (pool makers).
    static engine::GameObject* MakeCopy(engine::GameObject* original);
};

}  // namespace game
