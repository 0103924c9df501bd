/*
 * Keeps ids in buckets of grid cells and updates them one item at a time. Each bucket is a linked
 * list through one shared entry array, with removed entries chained for reuse. Items covering too
 * many cells go to a separate list. The grid does not store an item's rectangle, so callers must
 * pass Remove and Move the same one it was inserted with.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize, uint32_t bucketCount) : _cellSize(cellSize > 0 ? cellSize : 1.0f) {
    // Rounds up to a power of two so that n - 1 is a full bit mask: 1000 gives 1024 buckets and
    // mask 1023. A count of 0 gives one bucket.
    uint32_t n = 1;
    while (n < bucketCount) n <<= 1;
    _mask = n - 1;
    _head.assign(n, kNone);
    _tail.assign(n, kNone);
}

// Ids already stored stay in their buckets.
void SpatialGrid::SetCellSize(float size) { _cellSize = size > 0 ? size : 1.0f; }

void SpatialGrid::EraseOne(std::vector<uint32_t>& v, uint32_t id) {
    auto it = std::find(v.begin(), v.end(), id);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

void SpatialGrid::AddToCell(uint32_t id, int32_t x, int32_t z) {
    // A freed entry is used before the array grows.
    uint32_t e = _free;
    if (e != kNone) {
        _free = _entries[e].next;
        _entries[e] = {id, kNone};
    } else {
        e = uint32_t(_entries.size());
        _entries.push_back({id, kNone});
    }
    const uint32_t b = Bucket(x, z);
    if (_tail[b] == kNone) _head[b] = e;
    else _entries[_tail[b]].next = e;
    _tail[b] = e;
}

// The last entry of the bucket takes the removed one's place, the order a swap-and-pop on an
// array would leave: steering sums its neighbours in visiting order, so that order is kept.
void SpatialGrid::RemoveFromCell(uint32_t id, int32_t x, int32_t z) {
    const uint32_t b = Bucket(x, z);
    uint32_t e = _head[b];
    while (e != kNone && _entries[e].id != id) e = _entries[e].next;
    if (e == kNone) return;
    const uint32_t last = _tail[b];
    // Only the id moves; the entry that gets unlinked is always the tail.
    if (e != last) _entries[e].id = _entries[last].id;
    if (_head[b] == last) {
        _head[b] = _tail[b] = kNone;
    } else {
        // The list has no back links, so the tail's predecessor is found by walking. When e is not
        // the tail it lies before it, and the walk can start there.
        uint32_t before = e == last ? _head[b] : e;
        while (_entries[before].next != last) before = _entries[before].next;
        _entries[before].next = kNone;
        _tail[b] = before;
    }
    _entries[last].next = _free;
    _free = last;
}

void SpatialGrid::Insert(uint32_t id, const GridRect& r) {
    if (r.empty()) return;
    if (IsLarge(r)) {
        _large.push_back(id);
        return;
    }
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) AddToCell(id, x, z);
}

void SpatialGrid::Remove(uint32_t id, const GridRect& r) {
    if (r.empty()) return;
    if (IsLarge(r)) {
        EraseOne(_large, id);
        return;
    }
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) RemoveFromCell(id, x, z);
}

void SpatialGrid::Move(uint32_t id, const GridRect& from, const GridRect& to) {
    if (from == to) return;
    // Empty and large rectangles have no cell entries to compare, so the item is taken out and put
    // back whole.
    if (from.empty() || to.empty() || IsLarge(from) || IsLarge(to)) {
        Remove(id, from);
        Insert(id, to);
        return;
    }
    // Shared cells are left untouched. Leaving old cells first frees entries that the new cells
    // can take.
    for (int32_t z = from.z0; z <= from.z1; ++z)
        for (int32_t x = from.x0; x <= from.x1; ++x)
            if (!to.Contains(x, z)) RemoveFromCell(id, x, z);
    for (int32_t z = to.z0; z <= to.z1; ++z)
        for (int32_t x = to.x0; x <= to.x1; ++x)
            if (!from.Contains(x, z)) AddToCell(id, x, z);
}

void SpatialGrid::Clear() {
    std::fill(_head.begin(), _head.end(), kNone);
    std::fill(_tail.begin(), _tail.end(), kNone);
    _entries.clear();
    // The free chain holds indices into the entries just cleared, so it must be dropped with them.
    _free = kNone;
    _large.clear();
}

}  // namespace engine
