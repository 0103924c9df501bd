#include "engine/physics/SortedGrid.h"

#include <algorithm>

namespace engine {

SortedGrid::SortedGrid(float cellSize) {
    SetCellSize(cellSize);
    _start.assign(1025, 0);
    _mask = 1023;
    _small.resize(1024);
    _rects.resize(1024);
    _large.reserve(16);
    _entries.reserve(2048);
}

void SortedGrid::Begin(size_t most) {
    if (_small.size() < most) {
        _small.resize(most + most / 2);
        _rects.resize(most + most / 2);
    }
    _smallCount = 0;
    _large.clear();
    _cellTotal = 0;
    _cover = {};
}

void SortedGrid::Build() {
    // Rows over the covered area while it is no more than a few cells per entry; otherwise
    // hashed, about two buckets per entry to keep unrelated cells apart. The table keeps its
    // capacity, so a scene that breathes does not reallocate it.
    const int64_t area = _cover.cellCount();
    _dense = area > 0 && area <= std::max<int64_t>(4096, _cellTotal * 4);
    size_t buckets;
    if (_dense) {
        _x0 = _cover.x0;
        _z0 = _cover.z0;
        _w = _cover.x1 - _cover.x0 + 1;
        _h = _cover.z1 - _cover.z0 + 1;
        buckets = size_t(area);
    } else {
        uint32_t want = 1024;
        while (int64_t(want) < _cellTotal * 2 && want < (1u << 24)) want <<= 1;
        _mask = want - 1;
        buckets = want;
    }
    if (_start.capacity() < buckets + 1) _start.reserve(buckets + 1 + buckets / 2);
    _start.assign(buckets + 1, 0u);
    // Counts shifted by one so the prefix sum leaves each bucket's start in place.
    for (size_t k = 0; k < _smallCount; ++k) {
        const GridRect& r = _rects[k];
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) ++_start[Bucket(x, z) + 1];
    }
    for (size_t b = 1; b < _start.size(); ++b) _start[b] += _start[b - 1];
    if (_entries.capacity() < size_t(_cellTotal)) _entries.reserve(size_t(_cellTotal) + size_t(_cellTotal) / 2);
    _entries.resize(size_t(_cellTotal));
    // Scatter by layer, each layer in slot order, so every bucket lists its volumes by
    // layer and then by slot; _start[b] walks to the end of bucket b, which is where b + 1
    // begins, so it is shifted back afterwards.
    uint32_t byLayer[33] = {};
    for (const GridEntry& e : small()) ++byLayer[e.layer + 1];
    for (size_t l = 1; l < 33; ++l) byLayer[l] += byLayer[l - 1];
    _order.resize(_smallCount);
    for (uint32_t k = 0; k < _smallCount; ++k) _order[byLayer[_small[k].layer]++] = k;
    for (const uint32_t k : _order) {
        const GridRect& r = _rects[k];
        GridEntry e = _small[k];
        for (int32_t z = r.z0; z <= r.z1; ++z)
            for (int32_t x = r.x0; x <= r.x1; ++x) {
                e.cx = x;
                e.cz = z;
                e.edges = uint8_t((x == r.x0 ? GridEntry::kFirstColumn : 0) | (z == r.z0 ? GridEntry::kFirstRow : 0));
                _entries[_start[Bucket(x, z)]++] = e;
            }
    }
    for (size_t b = _start.size() - 1; b > 0; --b) _start[b] = _start[b - 1];
    _start[0] = 0;
}

}  // namespace engine
