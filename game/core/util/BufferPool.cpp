/*
 * Recycles game objects through two queues per key, one for free objects and one for those handed
 * out. CreatItem enters a new object in the in-use queue, EnQueuePool adds a returned one to the
 * free queue, and TakeFree pops the oldest from there. Returning an object does not remove it from
 * the in-use queue, so InUseCount also covers objects that are currently free.
 */
#include "game/core/util/BufferPool.h"

#include <algorithm>

namespace game {

namespace {
// Both overloads must give the same key for the same object, or Pop could not erase what Push
// inserted. Null maps to 0, which HandleSet never stores.
uint64_t KeyOf(const engine::ObjectRef<engine::GameObject>& ref) { return HandleSet::Key(ref.index(), ref.generation()); }
uint64_t KeyOf(const engine::GameObject* item) {
    return item ? HandleSet::Key(item->handleIndex(), item->handleGeneration()) : 0;
}
}  // namespace

bool BufferPool::Queue::Contains(const engine::GameObject* item) const { return _members.Contains(KeyOf(item)); }

void BufferPool::Queue::Push(engine::GameObject* item) {
    if (!item) return;
    if (_count == _ring.size()) {
        // Grow, unrolling the ring so the oldest stays first.
        std::vector<engine::ObjectRef<engine::GameObject>> bigger(_ring.empty() ? 8 : _ring.size() * 2);
        // With 8 slots, all full, and _head at 3, slots 3 to 7 and then 0 to 2 move to 0 to 7.
        for (size_t i = 0; i < _count; ++i) bigger[i] = _ring[(_head + i) % _ring.size()];
        _ring.swap(bigger);
        _head = 0;
        _members.Reserve(_ring.size());
    }
    // The write position wraps round: with 8 slots, _head 6 and _count 3, the item goes to slot 1.
    _ring[(_head + _count) % _ring.size()] = item;
    _members.Insert(KeyOf(item));
    ++_count;
}

engine::GameObject* BufferPool::Queue::Pop() {
    while (_count > 0) {
        engine::ObjectRef<engine::GameObject>& slot = _ring[_head];
        engine::GameObject* item = slot.Get();
        // The key is taken from the slot because `item` may be null by now, and before Reset
        // clears the handle.
        _members.Erase(KeyOf(slot));
        slot.Reset();
        _head = (_head + 1) % _ring.size();
        --_count;
        if (item && !item->isDestroying()) return item;
    }
    return nullptr;
}

BufferPool::Queue& BufferPool::QueueOf(Map& map, std::string_view key) {
    auto it = map.find(key);
    // A std::string is built only for a key seen for the first time.
    if (it == map.end()) it = map.emplace(std::string(key), Queue{}).first;
    return it->second;
}

void BufferPool::EnQueue(std::string_view key, engine::GameObject* item, bool isOnUse) {
    Queue& q = QueueOf(isOnUse ? _onUseItems : _onFreeItems, key);
    // This keeps an object from being queued twice, and so from being handed out to two users.
    if (q.Contains(item)) return;
    q.Push(item);
}

engine::GameObject* BufferPool::TakeFree(std::string_view key) {
    auto it = _onFreeItems.find(key);
    if (it == _onFreeItems.end()) return nullptr;
    engine::GameObject* item = it->second.Pop();
    // An object made by CreatItem is normally listed already, and EnQueue then leaves it there
    // once.
    if (item) EnQueue(key, item, true);
    return item;
}

void BufferPool::CreatItem(BufferPoolDelegate* poolDelegate, const std::string& key,
                           std::function<void(engine::GameObject*)> callBack) {
    // `key` and `callBack` are captured by value because the maker may answer after this call has
    // returned. The object is queued first, so the callback already finds it counted.
    poolDelegate->GetData(key, [this, key, callBack = std::move(callBack)](engine::GameObject* item) {
        if (item) EnQueue(key, item, true);
        if (callBack) callBack(item);
    });
}

void BufferPool::CleaderPool(std::string_view key) {
    if (auto it = _onFreeItems.find(key); it != _onFreeItems.end()) it->second.clear();
    if (auto it = _onUseItems.find(key); it != _onUseItems.end()) it->second.clear();
}

size_t BufferPool::FreeCount(std::string_view key) const {
    auto it = _onFreeItems.find(key);
    return it == _onFreeItems.end() ? 0 : it->second.size();
}

size_t BufferPool::InUseCount(std::string_view key) const {
    auto it = _onUseItems.find(key);
    return it == _onUseItems.end() ? 0 : it->second.size();
}

std::vector<std::string> BufferPool::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_onUseItems.size());
    // CleaderPool empties a queue but keeps its map entry, so cleared keys are still reported.
    for (const auto& [key, queue] : _onUseItems) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace game
