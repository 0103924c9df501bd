#pragma once
// One grid bucket laid out column by column (each bound, the cell and the trigger flag in an
// array of its own), so the trigger pass can hold one volume against four of the bucket's at
// a time. A crowded cell is tested every step against the shots inside it: most candidates
// fail on their boxes, and testing them four at a time without a branch each is what keeps
// that pass cheap. The arrays only grow, so a steady scene loads without touching the heap.
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/SortedGrid.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class CellScan {
public:
    /// Copies the bucket's entries into the columns.
    void Load(std::span<const GridEntry> cell) {
        const size_t n = cell.size();
        // Room for a whole group of four past the end: the last group reads it, its lanes masked.
        const size_t room = n + 4;
        if (_minX.size() < room) {
            for (auto* v : {&_minX, &_maxX, &_minZ, &_maxZ, &_minY, &_maxY}) v->resize(room);
            for (auto* v : {&_cx, &_cz, &_trigger}) v->resize(room);
        }
        for (size_t k = 0; k < n; ++k) {
            const GridEntry& e = cell[k];
            _minX[k] = e.minX;
            _maxX[k] = e.maxX;
            _minZ[k] = e.minZ;
            _maxZ[k] = e.maxZ;
            _minY[k] = e.minY;
            _maxY[k] = e.maxY;
            _cx[k] = e.cx;
            _cz[k] = e.cz;
            _trigger[k] = e.trigger ? -1 : 0;
        }
    }

    /// Calls f(q) for every loaded entry q in [q0, q1), in order, that shares a's cell, whose
    /// box touches a's (edges count; the same comparisons as a scalar `!(x > y)`, so a NaN
    /// bound rejects nothing, as before), and of which a or q is a trigger.
    template <typename F>
    void ForEachNear(const GridEntry& a, size_t q0, size_t q1, F&& f) const {
#if defined(__SSE2__)
        const __m128 aMinX = _mm_set1_ps(a.minX), aMaxX = _mm_set1_ps(a.maxX);
        const __m128 aMinZ = _mm_set1_ps(a.minZ), aMaxZ = _mm_set1_ps(a.maxZ);
        const __m128 aMinY = _mm_set1_ps(a.minY), aMaxY = _mm_set1_ps(a.maxY);
        const __m128i aCx = _mm_set1_epi32(a.cx), aCz = _mm_set1_epi32(a.cz);
        const __m128i any = _mm_set1_epi32(a.trigger ? -1 : 0);
        for (size_t q = q0; q < q1; q += 4) {
            // !(a.min > b.max) is !(b.max < a.min): "not less than", true for NaN as well.
            __m128 m = _mm_and_ps(_mm_cmpnlt_ps(_mm_loadu_ps(&_maxX[q]), aMinX),
                                  _mm_cmpnlt_ps(aMaxX, _mm_loadu_ps(&_minX[q])));
            m = _mm_and_ps(m, _mm_cmpnlt_ps(_mm_loadu_ps(&_maxZ[q]), aMinZ));
            m = _mm_and_ps(m, _mm_cmpnlt_ps(aMaxZ, _mm_loadu_ps(&_minZ[q])));
            m = _mm_and_ps(m, _mm_cmpnlt_ps(_mm_loadu_ps(&_maxY[q]), aMinY));
            m = _mm_and_ps(m, _mm_cmpnlt_ps(aMaxY, _mm_loadu_ps(&_minY[q])));
            const __m128i cx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&_cx[q]));
            const __m128i cz = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&_cz[q]));
            const __m128i tr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&_trigger[q]));
            const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(cx, aCx), _mm_cmpeq_epi32(cz, aCz)),
                                               _mm_or_si128(tr, any));
            m = _mm_and_ps(m, _mm_castsi128_ps(same));
            unsigned bits = unsigned(_mm_movemask_ps(m));
            if (q1 - q < 4) bits &= (1u << (q1 - q)) - 1u;
            for (; bits; bits &= bits - 1) f(q + size_t(std::countr_zero(bits)));
        }
#else
        for (size_t q = q0; q < q1; ++q) {
            const bool near = (a.trigger || _trigger[q]) & (_cx[q] == a.cx) & (_cz[q] == a.cz) &
                              !(a.minX > _maxX[q]) & !(_minX[q] > a.maxX) & !(a.minZ > _maxZ[q]) &
                              !(_minZ[q] > a.maxZ) & !(a.minY > _maxY[q]) & !(_minY[q] > a.maxY);
            if (near) f(q);
        }
#endif
    }

private:
    std::vector<float> _minX, _maxX, _minZ, _maxZ, _minY, _maxY;
    std::vector<int32_t> _cx, _cz, _trigger;  // trigger: all bits set or none
};

}  // namespace engine
