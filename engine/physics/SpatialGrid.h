#pragma once
// A uniform grid over the ground plane (X, Z), hashed into a fixed number of buckets so the
// field has no bounds. Items are plain ids with a cell rectangle the owner keeps; moving an
// item only touches the cells it enters or leaves. Every bucket is a chain of entries taken
// from one pool shared by the whole table, so the heap is touched only when the grid holds
// more entries in total than it ever has: a steady crowd never does, however it bunches up
// into a few cells (a vector per bucket would grow each time one cell saw a new peak).
//
// Colliders, rigid bodies and navigation agents all live on grids of this kind with the same
// cell size, so one neighbourhood query shape serves the triggers, the queries and steering.
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

struct GridRect {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive cell range; empty when x1 < x0
    bool empty() const { return x1 < x0 || z1 < z0; }
    int64_t cellCount() const { return empty() ? 0 : int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1); }
    bool Contains(int32_t x, int32_t z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    bool operator==(const GridRect&) const = default;
};

/// The cell a world coordinate (in cells) falls in: its floor, clamped to +-1e9. Inside that
/// range truncation stepped down for negative fractions is the floor exactly, and it spares
/// the library call that std::floor is without SSE4.1: the grids map four bounds of every
/// volume that moved, every step.
inline int32_t GridCell(float v) {
    if (v > -1.0e9f && v < 1.0e9f) {
        const int32_t t = static_cast<int32_t>(v);
        return t - int32_t(float(t) > v);
    }
    const float c = std::floor(v);  // NaN falls through to the cast, as it always did
    if (c < -1.0e9f) return -1000000000;
    if (c > 1.0e9f) return 1000000000;
    return static_cast<int32_t>(c);
}

/// The cells of a box's bounds (world units, `inv` cells per unit): GridCell of each bound
/// times `inv`. The four are worked out side by side where they are all inside the range the
/// truncation serves (the same operations, lane by lane, so the same cells); the grids map
/// the bounds of every volume that moved, every step, and four dependent chains of
/// conversions in a row were most of what that cost.
inline GridRect GridRectOf(float minX, float minZ, float maxX, float maxZ, float inv) {
#if defined(__SSE2__)
    const __m128 v = _mm_mul_ps(_mm_setr_ps(minX, minZ, maxX, maxZ), _mm_set1_ps(inv));
    const __m128 inside = _mm_and_ps(_mm_cmpgt_ps(v, _mm_set1_ps(-1.0e9f)), _mm_cmplt_ps(v, _mm_set1_ps(1.0e9f)));
    if (_mm_movemask_ps(inside) == 0xF) {
        const __m128i t = _mm_cvttps_epi32(v);
        // t - (float(t) > v): the comparison's all-ones lanes are -1.
        const __m128i cell = _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), v)));
        alignas(16) int32_t c[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(c), cell);
        return {c[0], c[1], c[2], c[3]};
    }
#endif
    return {GridCell(minX * inv), GridCell(minZ * inv), GridCell(maxX * inv), GridCell(maxZ * inv)};
}

class SpatialGrid {
public:
    /// Items covering more cells than this sit in one shared list that every query visits
    /// (the ground, walls): cheaper than writing them into thousands of cells.
    static constexpr int64_t kMaxCellsPerItem = 64;

    explicit SpatialGrid(float cellSize = 4.0f, uint32_t bucketCount = 4096);

    float cellSize() const { return _cellSize; }
    /// Only while the grid is empty (the owner re-inserts its items after a change).
    void SetCellSize(float size);

    GridRect RectOf(float minX, float minZ, float maxX, float maxZ) const {
        return GridRectOf(minX, minZ, maxX, maxZ, 1.0f / _cellSize);
    }

    void Insert(uint32_t id, const GridRect& r);
    void Remove(uint32_t id, const GridRect& r);
    /// Moves an item from one rectangle to another, touching only the cells that differ.
    void Move(uint32_t id, const GridRect& from, const GridRect& to);
    void Clear();

    /// Calls f(id) for every item in a cell of `r` and for every large item. An id may come
    /// more than once (several cells, or cells sharing a bucket); callers filter.
    template <typename F>
    void ForEachInRect(const GridRect& r, F&& f) const {
        for (uint32_t id : _large) f(id);
        if (r.empty()) return;
        if (r.cellCount() > int64_t(_head.size())) {
            // A query wider than the table: every bucket once is enough.
            for (uint32_t b = 0; b < _head.size(); ++b) ForEachInBucket(b, f);
            return;
        }
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) ForEachInBucket(Bucket(x, z), f);
    }
    /// For a grid whose items each sit in one cell (points): calls f(id) for every item in a
    /// cell of `r`, once each, in the order ForEachInRect first brings it. Returns false,
    /// having called nothing, when `r` covers more than kMaxPointCells cells.
    static constexpr int64_t kMaxPointCells = 16;
    template <typename F>
    bool ForEachPointInRect(const GridRect& r, F&& f) const {
        return ForEachPointInRect(r, [](int32_t, int32_t) { return true; }, f);
    }
    /// As above, leaving out the cells for which wanted(x, z) is false (the corners of a
    /// square query that lie beyond a circle's reach). The items that are brought come in the
    /// same order as without the filter: a bucket shared by a wanted cell is still walked
    /// where its first cell comes.
    template <typename Wanted, typename F>
    bool ForEachPointInRect(const GridRect& r, Wanted&& wanted, F&& f) const {
        return ForEachPointBucketInRect(r, wanted, [&](uint32_t b) { ForEachInBucket(b, f); });
    }
    /// The buckets ForEachPointInRect walks, in its order, each once: calls walk(bucket) for
    /// owners that keep a copy of the buckets' items laid out flat (see ForEachInBucket).
    template <typename Wanted, typename Walk>
    bool ForEachPointBucketInRect(const GridRect& r, Wanted&& wanted, Walk&& walk) const {
        if (r.empty()) return true;
        if (r.cellCount() > kMaxPointCells) return false;
        // Cells hashed into one bucket bring its items again; only its first visit counts.
        uint32_t seen[kMaxPointCells];
        bool want[kMaxPointCells];
        int count = 0;
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                const uint32_t b = Bucket(x, z);
                const bool w = wanted(x, z);
                int k = 0;
                while (k < count && seen[k] != b) ++k;
                if (k == count) {
                    seen[count] = b;
                    want[count++] = w;
                } else {
                    want[k] |= w;
                }
            }
        for (int k = 0; k < count; ++k)
            if (want[k]) walk(seen[k]);
        return true;
    }
    /// The bucket a cell's items are listed in, and how many buckets there are.
    uint32_t BucketOf(int32_t x, int32_t z) const { return Bucket(x, z); }
    uint32_t bucketCount() const { return uint32_t(_head.size()); }
    /// Calls f(id) for every item listed in bucket b, in the order the queries bring them.
    template <typename F>
    void ForEachInBucket(uint32_t b, F&& f) const {
        for (uint32_t e = _head[b]; e != kNone; e = _entries[e].next) f(_entries[e].id);
    }
    template <typename F>
    void ForEachInCell(int32_t x, int32_t z, F&& f) const {
        ForEachInBucket(Bucket(x, z), f);
    }
    template <typename F>
    void ForEachLarge(F&& f) const {
        for (uint32_t id : _large) f(id);
    }
    static bool IsLarge(const GridRect& r) { return r.cellCount() > kMaxCellsPerItem; }

private:
    static int32_t Cell(float v) { return GridCell(v); }
    uint32_t Bucket(int32_t x, int32_t z) const {
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
        return h & _mask;
    }
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Entry {
        uint32_t id;
        uint32_t next;  // next entry of the same bucket, or of the free list
    };
    void AddToCell(uint32_t id, int32_t x, int32_t z);
    void RemoveFromCell(uint32_t id, int32_t x, int32_t z);
    static void EraseOne(std::vector<uint32_t>& v, uint32_t id);

    float _cellSize;
    uint32_t _mask;
    std::vector<uint32_t> _head, _tail;  // per bucket: first and last entry, kNone when empty
    std::vector<Entry> _entries;
    uint32_t _free = kNone;
    std::vector<uint32_t> _large;
};

}  // namespace engine
