#pragma once
// The keyed object pool that recycles enemies, shots, coins and effects.
//
// Per key, a first-in-first-out queue of objects ready to be handed out, and a queue of the
// objects made for it (only ever cleared). The pool holds references only; it neither
// creates nor destroys objects. Objects come out oldest-returned first; returning an object
// that already waits in the queue leaves it there once.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/core/util/BufferPoolDelegate.h"
#include "game/core/util/HandleSet.h"
#include "game/core/util/Singleton.h"

namespace game {

class BufferPool : public Singleton<BufferPool> {
public:
    /// Hands out the oldest free object of `key` (through `successBack`), or calls
    /// `failureCallBack` when there is none. T is GameObject or a component on it.
    template <typename T>
    void GetItem(std::string_view key, const std::function<void(T*)>& successBack,
                 const std::function<void()>& failureCallBack = {}) {
        engine::GameObject* item = TakeFree(key);
        if (!item) {
            if (failureCallBack) failureCallBack();
            return;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>)
            successBack(item);
        else
            successBack(item->GetComponent<T>());
    }

    /// Asks `poolDelegate` for a new object of `key`; a real one joins the in-use queue;
    /// `callBack` gets the result either way (nullptr when the maker failed).
    void CreatItem(BufferPoolDelegate* poolDelegate, const std::string& key,
                   std::function<void(engine::GameObject*)> callBack);

    /// Puts `item` (deactivated by the caller) in the free queue of `key`.
    void EnQueuePool(std::string_view key, engine::GameObject* item) { EnQueue(key, item, false); }

    /// Empties both queues of `key`; the objects are left as they are.
    void CleaderPool(std::string_view key);

    size_t FreeCount(std::string_view key) const;
    size_t InUseCount(std::string_view key) const;
    /// Every key an object was ever made for, sorted (reports and checks; allocates).
    std::vector<std::string> Keys() const;

private:
    friend class Singleton<BufferPool>;
    BufferPool() = default;

    // A ring of references: a steady battle returns and takes objects without allocating.
    // The set beside it holds the same handles, so asking whether an object is queued does
    // not walk the ring (a key's queue of made shots runs into the thousands).
    class Queue {
    public:
        bool Contains(const engine::GameObject* item) const;
        void Push(engine::GameObject* item);
        engine::GameObject* Pop();  // nullptr when empty; skips objects destroyed meanwhile
        size_t size() const { return _count; }
        void clear() {
            _head = _count = 0;
            _members.Clear();
        }

    private:
        std::vector<engine::ObjectRef<engine::GameObject>> _ring;
        size_t _head = 0, _count = 0;
        HandleSet _members;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Queue, KeyHash, std::equal_to<>>;

    void EnQueue(std::string_view key, engine::GameObject* item, bool isOnUse);
    engine::GameObject* TakeFree(std::string_view key);
    Queue& QueueOf(Map& map, std::string_view key);

    Map _onFreeItems;
    Map _onUseItems;
};

}  // namespace game
