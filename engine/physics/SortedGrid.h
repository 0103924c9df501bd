#pragma once
// The physics world's broad phase: a uniform grid over the ground plane (X, Z), rebuilt in
// one pass whenever a volume moved. Every cell a volume covers gets one entry in a single
// flat array, counting-sorted by cell, so the volumes sharing a cell sit next to each other
// with the bounds and layer the pair search needs. Within a bucket they are grouped by layer
// (slot order in each group), so the pair search and the queries pass over whole groups of
// layers they do not want. While the volumes cover a compact area
// (a battle field) the cells are the rows of that area, one bucket each; a scene spread
// wider than that hashes its cells into buckets instead, so the field has no bounds. Nothing is kept per
// cell: rebuilding costs two passes over the entries, and the arrays only ever grow, so a
// steady scene rebuilds without touching the heap.
//
// The grid is the same shape as SpatialGrid (same cell size and rectangles), so neighbourhood
// queries read the same way; navigation keeps its incremental SpatialGrid for its agents.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ForceInline.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

/// One volume in one cell: what the pair search rejects on before it looks at the slot.
struct GridEntry {
    float minX, maxX, minZ, maxZ, minY, maxY;
    uint32_t slot;
    int32_t cx, cz;  // the cell
    uint8_t layer;
    uint8_t trigger;
    // kFirstColumn / kFirstRow: the cell is in the first column / row of the volume's cells.
    // Two volumes' boxes first meet in the cell where both of their first columns and rows
    // have begun, so a pair is owned by a cell shared by both where one of them starts a
    // column and one starts a row: the pair search tells that from these bits alone.
    uint8_t edges;
    static constexpr uint8_t kFirstColumn = 1, kFirstRow = 2;
};

class SortedGrid {
public:
    explicit SortedGrid(float cellSize = 4.0f);

    float cellSize() const { return _cellSize; }
    void SetCellSize(float size) {
        _cellSize = size > 0 ? size : 1.0f;
        _invCellSize = 1.0f / _cellSize;
    }

    GridRect RectOf(float minX, float minZ, float maxX, float maxZ) const {
        return GridRectOf(minX, minZ, maxX, maxZ, _invCellSize);
    }
    /// The cell column / row of a world coordinate (the same rounding as RectOf).
    int32_t CellOf(float v) const { return Cell(v * _invCellSize); }

    // Rebuilding: Begin, Add each volume (in slot order, so a cell lists its volumes by
    // slot), Build. `most` bounds how many volumes will be added: the lists are sized once
    // for them, so Add stores without a capacity check (it runs for every volume every step).
    void Begin(size_t most = 0);
    // Inline: the rebuild calls it for every volume of every step.
    void Add(uint32_t slot, const GridRect& r, const Aabb& b, int layer, bool trigger);
    void Build();

    /// The volumes covering more cells than SpatialGrid::kMaxCellsPerItem (the ground, walls):
    /// kept out of the cells and visited by every query.
    std::span<const GridEntry> large() const { return _large; }
    /// Every volume that is in the cells, once each, in slot order.
    std::span<const GridEntry> small() const { return {_small.data(), _smallCount}; }
    uint32_t bucketCount() const { return uint32_t(_start.size()) - 1; }
    /// The entries of bucket b (hashed buckets may hold several cells; check cx, cz), by
    /// layer and then slot.
    std::span<const GridEntry> bucket(uint32_t b) const {
        return {_entries.data() + _start[b], _entries.data() + _start[b + 1]};
    }

    /// Calls f(slot) for every volume in a cell of `r` and for every large one. A slot may
    /// come more than once (it covers several cells); callers filter.
    template <typename F>
    void ForEachInRect(const GridRect& r, F&& f) const {
        ForEachEntryInRect(r, [&f](const GridEntry& e) { f(e.slot); });
    }
    /// The same with the whole entry, for callers that reject on its layer before they read
    /// the slot.
    template <typename F>
    void ForEachEntryInRect(const GridRect& r, F&& f) const {
        for (const GridEntry& e : _large) f(e);
        if (r.empty()) return;
        GridRect q = r;
        if (_dense) {  // nothing outside the rows
            q = {std::max(r.x0, _x0), std::max(r.z0, _z0), std::min(r.x1, _x0 + _w - 1), std::min(r.z1, _z0 + _h - 1)};
            if (q.empty()) return;
        }
        if (q.cellCount() > int64_t(bucketCount())) {
            // A query wider than the table: every volume once is enough.
            for (const GridEntry& e : small()) f(e);
            return;
        }
        for (int32_t z = q.z0; z <= q.z1; ++z)
            for (int32_t x = q.x0; x <= q.x1; ++x) ForEachEntryInCell(x, z, f);
    }
    /// As ForEachInRect, but each cell's volumes in slot order (for callers whose results
    /// depend on the order, like contact resolution); `scratch` holds one cell's slots.
    template <typename F>
    void ForEachInRectBySlot(const GridRect& r, std::vector<uint32_t>& scratch, F&& f) const {
        for (const GridEntry& e : _large) f(e.slot);
        if (r.empty()) return;
        GridRect q = r;
        if (_dense) {
            q = {std::max(r.x0, _x0), std::max(r.z0, _z0), std::min(r.x1, _x0 + _w - 1), std::min(r.z1, _z0 + _h - 1)};
            if (q.empty()) return;
        }
        if (q.cellCount() > int64_t(bucketCount())) {
            for (const GridEntry& e : small()) f(e.slot);
            return;
        }
        for (int32_t z = q.z0; z <= q.z1; ++z)
            for (int32_t x = q.x0; x <= q.x1; ++x) {
                scratch.clear();
                ForEachEntryInCell(x, z, [&scratch](const GridEntry& e) { scratch.push_back(e.slot); });
                std::sort(scratch.begin(), scratch.end());
                for (const uint32_t slot : scratch) f(slot);
            }
    }
    template <typename F>
    void ForEachInCell(int32_t x, int32_t z, F&& f) const {
        ForEachEntryInCell(x, z, [&f](const GridEntry& e) { f(e.slot); });
    }
    template <typename F>
    void ForEachEntryInCell(int32_t x, int32_t z, F&& f) const {
        const uint32_t b = Bucket(x, z);
        if (b == kOutside) return;
        for (const GridEntry& e : bucket(b))
            if (e.cx == x && e.cz == z) f(e);
    }
    /// Calls f(entry) for every volume of a layer in `mask` in a cell of `r`, and for every
    /// large one whatever its layer. A slot may come more than once; callers filter.
    template <typename F>
    void ForEachEntryInRect(const GridRect& r, uint32_t mask, F&& f) const {
        for (const GridEntry& e : _large) f(e);
        if (r.empty()) return;
        GridRect q = r;
        if (_dense) {
            q = {std::max(r.x0, _x0), std::max(r.z0, _z0), std::min(r.x1, _x0 + _w - 1), std::min(r.z1, _z0 + _h - 1)};
            if (q.empty()) return;
        }
        if (q.cellCount() > int64_t(bucketCount())) {
            for (const GridEntry& e : small())
                if ((mask >> e.layer) & 1u) f(e);
            return;
        }
        for (int32_t z = q.z0; z <= q.z1; ++z)
            for (int32_t x = q.x0; x <= q.x1; ++x) {
                const uint32_t b = Bucket(x, z);
                if (b == kOutside) continue;
                const GridEntry* e = _entries.data() + _start[b];
                const GridEntry* end = _entries.data() + _start[b + 1];
                while (e != end) {
                    if (!((mask >> e->layer) & 1u)) {  // past the whole group of this layer
                        const uint8_t layer = e->layer;
                        e = std::upper_bound(e, end, layer, [](uint8_t l, const GridEntry& g) { return l < g.layer; });
                        continue;
                    }
                    if (e->cx == x && e->cz == z) f(*e);
                    ++e;
                }
            }
    }
    template <typename F>
    void ForEachLarge(F&& f) const {
        for (const GridEntry& e : _large) f(e.slot);
    }

private:
    static int32_t Cell(float v) { return GridCell(v); }
    static constexpr uint32_t kOutside = ~0u;
    uint32_t Bucket(int32_t x, int32_t z) const {
        if (_dense) {
            const uint32_t dx = uint32_t(x - _x0), dz = uint32_t(z - _z0);  // wraps when below
            return dx < uint32_t(_w) && dz < uint32_t(_h) ? dz * uint32_t(_w) + dx : kOutside;
        }
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
        return h & _mask;
    }

    float _cellSize;
    float _invCellSize;  // the pair search asks for cells of thousands of bounds a step
    uint32_t _mask = 0;
    bool _dense = false;
    int32_t _x0 = 0, _z0 = 0, _w = 0, _h = 0;  // dense: the rows' first cell and size
    GridRect _cover;                          // of every small volume, while building
    std::vector<GridEntry> _small;    // one per volume in the cells, slot order (the first _smallCount)
    std::vector<GridRect> _rects;     // their cell rectangles
    size_t _smallCount = 0;
    std::vector<uint32_t> _order;     // _small by layer, then slot (the scatter order)
    std::vector<GridEntry> _large;
    std::vector<GridEntry> _entries;  // one per covered cell, grouped by bucket
    std::vector<uint32_t> _start;     // bucket b is _entries[_start[b], _start[b + 1])
    int64_t _cellTotal = 0;
};

SW_FORCE_INLINE inline void SortedGrid::Add(uint32_t slot, const GridRect& r, const Aabb& b, int layer, bool trigger) {
    if (r.empty()) return;
    if (SpatialGrid::IsLarge(r)) {
        _large.push_back({b.min.x, b.max.x, b.min.z, b.max.z, b.min.y, b.max.y, slot, r.x0, r.z0,
                          uint8_t(layer & 31), uint8_t(trigger), GridEntry::kFirstColumn | GridEntry::kFirstRow});
        return;
    }
    // Field by field into its place: an entry made on the stack and copied whole waits on
    // the narrow stores of its last bytes, and this runs for every volume of every step.
    GridEntry& e = _small[_smallCount];
    e.minX = b.min.x;
    e.maxX = b.max.x;
    e.minZ = b.min.z;
    e.maxZ = b.max.z;
    e.minY = b.min.y;
    e.maxY = b.max.y;
    e.slot = slot;
    e.cx = r.x0;
    e.cz = r.z0;
    e.layer = uint8_t(layer & 31);
    e.trigger = uint8_t(trigger);
    e.edges = GridEntry::kFirstColumn | GridEntry::kFirstRow;
    _rects[_smallCount] = r;
    ++_smallCount;
    if (_cover.empty()) {
        _cover = r;
    } else {
        _cover.x0 = std::min(_cover.x0, r.x0);
        _cover.z0 = std::min(_cover.z0, r.z0);
        _cover.x1 = std::max(_cover.x1, r.x1);
        _cover.z1 = std::max(_cover.z1, r.z1);
    }
    _cellTotal += r.cellCount();
}

}  // namespace engine
