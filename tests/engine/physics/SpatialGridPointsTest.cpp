#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/SpatialGrid.h"

using namespace engine;

namespace {

// A 4x4 query over one point per cell. With four buckets every bucket holds four cells, so a
// cell left out may share its bucket with a cell that is wanted.
struct PointsInFourBuckets {
    SpatialGrid grid{1.0f, 4};
    GridRect rect{0, 0, 3, 3};
    std::vector<int32_t> cellX, cellZ;
    PointsInFourBuckets() {
        for (int32_t z = 0; z < 4; ++z)
            for (int32_t x = 0; x < 4; ++x) {
                const uint32_t id = uint32_t(cellX.size());
                cellX.push_back(x);
                cellZ.push_back(z);
                grid.Insert(id, GridRect{x, z, x, z});
            }
    }
};

TEST(SpatialGridPointsTest, LeavingCellsOutKeepsTheOrderAndEveryWantedPoint) {
    struct Case {
        const char* what;
        bool (*wanted)(int32_t x, int32_t z);
    };
    const Case cases[] = {
        {"every cell", [](int32_t, int32_t) { return true; }},
        {"no corners", [](int32_t x, int32_t z) { return !((x == 0 || x == 3) && (z == 0 || z == 3)); }},
        {"only the last cell", [](int32_t x, int32_t z) { return x == 3 && z == 3; }},
        {"no cell", [](int32_t, int32_t) { return false; }},
    };
    PointsInFourBuckets f;
    std::vector<uint32_t> all;
    ASSERT_TRUE(f.grid.ForEachPointInRect(f.rect, [&](uint32_t id) { all.push_back(id); }));
    ASSERT_EQ(all.size(), 16u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> some;
        ASSERT_TRUE(f.grid.ForEachPointInRect(f.rect, c.wanted, [&](uint32_t id) { some.push_back(id); }));
        // What comes is the full walk with whole buckets left out: same order, nothing twice.
        size_t k = 0;
        for (uint32_t id : some) {
            while (k < all.size() && all[k] != id) ++k;
            ASSERT_LT(k, all.size()) << "point " << id << " out of order or repeated";
            ++k;
        }
        for (uint32_t id = 0; id < 16; ++id)
            if (c.wanted(f.cellX[id], f.cellZ[id]))
                EXPECT_NE(std::find(some.begin(), some.end(), id), some.end()) << "wanted point " << id << " missing";
    }
}

// A box's cells are worked out four at a time where the bounds allow it: each must be the
// floor of bound times the inverse cell size, as one bound alone would give, whatever mix of
// signs, exact edges and out-of-range values the four hold.
TEST(SpatialGridPointsTest, ABoxsCellsAreTheFloorsOfItsBounds) {
    const float values[] = {0.0f, -0.0f, 0.5f, -0.5f, 4.0f, -4.0f, -4.000001f, 3.999999f, -1e-30f,
                            123.25f, -123.25f, 3.9e9f, -3.9e9f};
    const auto expected = [](float v, float inv) {
        const double c = std::floor(double(v * inv));
        return int32_t(std::clamp(c, -1.0e9, 1.0e9));
    };
    for (const float inv : {0.25f, 1.0f / 3.0f, 2.0f})
        for (const float a : values)
            for (const float b : values) {
                // Every bound in each lane: the box (a, b) .. (b, a) and its mirror.
                const GridRect r = GridRectOf(a, b, b, a, inv);
                EXPECT_EQ(r.x0, expected(a, inv)) << a << " " << b << " inv " << inv;
                EXPECT_EQ(r.z0, expected(b, inv)) << a << " " << b << " inv " << inv;
                EXPECT_EQ(r.x1, expected(b, inv)) << a << " " << b << " inv " << inv;
                EXPECT_EQ(r.z1, expected(a, inv)) << a << " " << b << " inv " << inv;
                EXPECT_EQ(r, (GridRect{GridCell(a * inv), GridCell(b * inv), GridCell(b * inv), GridCell(a * inv)}));
            }
}

}  // namespace
