#include "game/core/util/HandleSet.h"

#include <algorithm>

namespace game {

bool HandleSet::Contains(uint64_t key) const {
    if (_size == 0 || key == 0) return false;
    for (size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
        if (_slots[i] == key) return true;
        if (_slots[i] == 0) return false;
    }
}

bool HandleSet::Insert(uint64_t key) {
    if (key == 0) return false;
    // At most half full, so probes stay short and an empty slot always ends them.
    if ((_size + 1) * 2 > _slots.size()) Rehash(_slots.empty() ? 16 : _slots.size() * 2);
    size_t i = Home(key);
    for (; _slots[i] != 0; i = (i + 1) & (_slots.size() - 1))
        if (_slots[i] == key) return false;
    _slots[i] = key;
    ++_size;
    return true;
}

void HandleSet::Erase(uint64_t key) {
    if (_size == 0 || key == 0) return;
    const size_t mask = _slots.size() - 1;
    size_t i = Home(key);
    while (_slots[i] != key) {
        if (_slots[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Backward shift: pull later keys of the run into the hole when their home allows it, so
    // lookups never need markers for removed keys.
    for (size_t j = (i + 1) & mask; _slots[j] != 0; j = (j + 1) & mask) {
        const size_t home = Home(_slots[j]);
        // j's key may move to i when i lies on its probe path, from home up to j (cyclically).
        const bool onPath = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (onPath) {
            _slots[i] = _slots[j];
            i = j;
        }
    }
    _slots[i] = 0;
    --_size;
}

void HandleSet::Clear() {
    if (_size == 0) return;
    std::fill(_slots.begin(), _slots.end(), 0);
    _size = 0;
}

void HandleSet::Reserve(size_t n) {
    size_t capacity = _slots.empty() ? 16 : _slots.size();
    while (capacity < n * 2) capacity *= 2;
    if (capacity > _slots.size()) Rehash(capacity);
}

void HandleSet::Rehash(size_t capacity) {
    std::vector<uint64_t> old(capacity, 0);
    old.swap(_slots);
    _size = 0;
    for (const uint64_t key : old)
        if (key != 0) Insert(key);
}

}  // namespace game
