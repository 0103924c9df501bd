#pragma once
// The physics world's broad phase: a uniform grid over the ground plane (X, Z), rebuilt in
// one pass whenever a volume moved. Every cell a volume covers gets one entry in a single
// flat array, counting-sorted by the cell's hash bucket, so the volumes sharing a cell sit
// next to each other with the bounds and layer the pair search needs. Nothing is kept per
// cell: rebuilding costs two passes over the entries, and the arrays only ever grow, so a
// steady scene rebuilds without touching the heap.
//
// The grid is the same shape as SpatialGrid (same cell size and rectangles), so neighbourhood
// queries read the same way; navigation keeps its incremental SpatialGrid for its agents.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

/// One volume in one cell: what the pair search rejects on before it looks at the slot.
struct GridEntry {
    float minX, maxX, minZ, maxZ, minY, maxY;
    uint32_t slot;
    int32_t cx, cz;  // the cell
    uint8_t layer;
    uint8_t trigger;
};

class SortedGrid {
public:
    explicit SortedGrid(float cellSize = 4.0f);

    float cellSize() const { return _cellSize; }
    void SetCellSize(float size) { _cellSize = size > 0 ? size : 1.0f; }

    GridRect RectOf(float minX, float minZ, float maxX, float maxZ) const {
        const float inv = 1.0f / _cellSize;
        return {Cell(minX * inv), Cell(minZ * inv), Cell(maxX * inv), Cell(maxZ * inv)};
    }
    /// The cell column / row of a world coordinate (the same rounding as RectOf).
    int32_t CellOf(float v) const { return Cell(v * (1.0f / _cellSize)); }

    // Rebuilding: Begin, Add each volume (in slot order, so a cell lists its volumes by
    // slot), Build.
    void Begin();
    void Add(uint32_t slot, const GridRect& r, const Aabb& b, int layer, bool trigger);
    void Build();

    /// The volumes covering more cells than SpatialGrid::kMaxCellsPerItem (the ground, walls):
    /// kept out of the cells and visited by every query.
    std::span<const GridEntry> large() const { return _large; }
    /// Every volume that is in the cells, once each, in slot order.
    std::span<const GridEntry> small() const { return _small; }
    uint32_t bucketCount() const { return uint32_t(_start.size()) - 1; }
    /// The entries hashed to bucket b (several cells may share a bucket; check cx, cz).
    std::span<const GridEntry> bucket(uint32_t b) const {
        return {_entries.data() + _start[b], _entries.data() + _start[b + 1]};
    }

    /// Calls f(slot) for every volume in a cell of `r` and for every large one. A slot may
    /// come more than once (it covers several cells); callers filter.
    template <typename F>
    void ForEachInRect(const GridRect& r, F&& f) const {
        for (const GridEntry& e : _large) f(e.slot);
        if (r.empty()) return;
        if (r.cellCount() > int64_t(bucketCount())) {
            // A query wider than the table: every volume once is enough.
            for (const GridEntry& e : _small) f(e.slot);
            return;
        }
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) ForEachInCell(x, z, f);
    }
    template <typename F>
    void ForEachInCell(int32_t x, int32_t z, F&& f) const {
        for (const GridEntry& e : bucket(Bucket(x, z)))
            if (e.cx == x && e.cz == z) f(e.slot);
    }
    template <typename F>
    void ForEachLarge(F&& f) const {
        for (const GridEntry& e : _large) f(e.slot);
    }

private:
    static int32_t Cell(float v) {
        float c = std::floor(v);
        if (c < -1.0e9f) return -1000000000;
        if (c > 1.0e9f) return 1000000000;
        return static_cast<int32_t>(c);
    }
    uint32_t Bucket(int32_t x, int32_t z) const {
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
        return h & _mask;
    }

    float _cellSize;
    uint32_t _mask = 0;
    std::vector<GridEntry> _small;    // one per volume in the cells, slot order
    std::vector<GridRect> _rects;     // their cell rectangles
    std::vector<GridEntry> _large;
    std::vector<GridEntry> _entries;  // one per covered cell, grouped by bucket
    std::vector<uint32_t> _start;     // bucket b is _entries[_start[b], _start[b + 1])
    int64_t _cellTotal = 0;
};

}  // namespace engine
