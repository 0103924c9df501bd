#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize, uint32_t bucketCount) : _cellSize(cellSize > 0 ? cellSize : 1.0f) {
    uint32_t n = 1;
    while (n < bucketCount) n <<= 1;
    _mask = n - 1;
    _buckets.resize(n);
}

void SpatialGrid::SetCellSize(float size) { _cellSize = size > 0 ? size : 1.0f; }

void SpatialGrid::EraseOne(std::vector<uint32_t>& v, uint32_t id) {
    auto it = std::find(v.begin(), v.end(), id);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

void SpatialGrid::RemoveFromCell(uint32_t id, int32_t x, int32_t z) { EraseOne(_buckets[Bucket(x, z)], id); }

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
    if (from.empty() || to.empty() || IsLarge(from) || IsLarge(to)) {
        Remove(id, from);
        Insert(id, to);
        return;
    }
    for (int32_t z = from.z0; z <= from.z1; ++z)
        for (int32_t x = from.x0; x <= from.x1; ++x)
            if (!to.Contains(x, z)) RemoveFromCell(id, x, z);
    for (int32_t z = to.z0; z <= to.z1; ++z)
        for (int32_t x = to.x0; x <= to.x1; ++x)
            if (!from.Contains(x, z)) AddToCell(id, x, z);
}

void SpatialGrid::Clear() {
    for (auto& b : _buckets) b.clear();
    _large.clear();
}

}  // namespace engine
