#include "engine/physics/SortedGrid.h"

#include <algorithm>

namespace engine {

SortedGrid::SortedGrid(float cellSize) : _cellSize(cellSize > 0 ? cellSize : 1.0f) {
    _start.assign(1025, 0);
    _mask = 1023;
    _small.reserve(1024);
    _rects.reserve(1024);
    _large.reserve(16);
    _entries.reserve(2048);
}

void SortedGrid::Begin() {
    _small.clear();
    _rects.clear();
    _large.clear();
    _cellTotal = 0;
}

void SortedGrid::Add(uint32_t slot, const GridRect& r, const Aabb& b, int layer, bool trigger) {
    if (r.empty()) return;
    GridEntry e{b.min.x, b.max.x, b.min.z, b.max.z, b.min.y, b.max.y, slot, r.x0, r.z0, uint8_t(layer & 31),
                uint8_t(trigger)};
    if (SpatialGrid::IsLarge(r)) {
        _large.push_back(e);
        return;
    }
    _small.push_back(e);
    _rects.push_back(r);
    _cellTotal += r.cellCount();
}

void SortedGrid::Build() {
    // About two buckets per entry keeps unrelated cells apart; the table never shrinks, so a
    // scene that breathes does not reallocate it.
    uint32_t want = 1024;
    while (int64_t(want) < _cellTotal * 2 && want < (1u << 24)) want <<= 1;
    if (want > bucketCount()) {
        _start.assign(size_t(want) + 1, 0);
        _mask = want - 1;
    } else {
        std::fill(_start.begin(), _start.end(), 0u);
    }
    // Counts shifted by one so the prefix sum leaves each bucket's start in place.
    for (const GridRect& r : _rects)
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) ++_start[Bucket(x, z) + 1];
    for (size_t b = 1; b < _start.size(); ++b) _start[b] += _start[b - 1];
    if (_entries.capacity() < size_t(_cellTotal)) _entries.reserve(size_t(_cellTotal) + size_t(_cellTotal) / 2);
    _entries.resize(size_t(_cellTotal));
    // Scatter in slot order; _start[b] walks to the end of bucket b, which is where b + 1
    // begins, so it is shifted back afterwards.
    for (size_t k = 0; k < _small.size(); ++k) {
        const GridRect& r = _rects[k];
        GridEntry e = _small[k];
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                e.cx = x;
                e.cz = z;
                _entries[_start[Bucket(x, z)]++] = e;
            }
    }
    for (size_t b = _start.size() - 1; b > 0; --b) _start[b] = _start[b - 1];
    _start[0] = 0;
}

}  // namespace engine
