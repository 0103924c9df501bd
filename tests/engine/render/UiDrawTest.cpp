// The UI draw list: drawing order, batching, 9-slices and fills, and the per-frame screen list.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/UiDraw.h"
#include "tests/support/EngineTest.h"

namespace {
using namespace engine;

// The caller owns the result; the tests wrap it in a unique_ptr. The cast makes the size
// multiplication run in size_t instead of int.
Texture* MakeTexture(int w, int h) { return new Texture(Image{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255)}); }

// The coordinates cover the middle half of the texture, u 0.25 to 0.75 from left to right and v
// 0.75 to 0.25 from bottom to top. Code that ignored the sprite's own coordinates and used the
// full texture would fail the checks.
Sprite MakeSprite(const Texture* tex, Vector2 size, Vector4 border = {}) {
    Sprite s;
    s.texture = tex;
    s.uv = {0.25f, 0.75f, 0.75f, 0.25f};
    s.size = size;
    s.border = border;
    return s;
}

// Sums half the absolute cross product of each vertex triple. Winding does not matter, and
// overlapping triangles count twice, so a total equal to the rect's area speaks against both gaps
// and overlaps. A trailing incomplete triple is left out.
float TriangleArea(const std::vector<UiVertex>& v, size_t first, size_t count) {
    float area = 0;
    for (size_t i = first; i + 2 < first + count; i += 3) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Quads are sorted by order, equal orders keep their sequence, and then neighbours with the same
// texture and clip are joined. In the second case orders 2, 1, 3 become b, a, a, which gives one
// batch of b and one of two quads of a.
TEST(UiDrawTest, DrawsByOrderAndMergesNeighboursWithTheSameTextureAndClip) {
    std::unique_ptr<Texture> a(MakeTexture(4, 4)), b(MakeTexture(4, 4));
    UiRect clip{0, 0, 50, 50};
    struct Add {
        const Texture* tex;
        int order;
        bool clipped;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<std::pair<const Texture*, int>> batches;  // texture, quads
    };
    const Case cases[] = {
        {"same texture merges", {{a.get(), 0, false}, {a.get(), 0, false}, {a.get(), 1, false}}, {{a.get(), 3}}},
        {"order wins over the order of adding", {{a.get(), 2, false}, {b.get(), 1, false}, {a.get(), 3, false}},
         {{b.get(), 1}, {a.get(), 2}}},
        {"equal orders keep the order of adding", {{a.get(), 1, false}, {b.get(), 1, false}, {a.get(), 1, false}},
         {{a.get(), 1}, {b.get(), 1}, {a.get(), 1}}},
        {"a scissor splits a batch", {{a.get(), 0, false}, {a.get(), 0, true}, {a.get(), 0, false}},
         {{a.get(), 1}, {a.get(), 1}, {a.get(), 1}}},
    };
    // The list and both output vectors are reused by the cases, so Clear must drop the old quads
    // and BuildBatches must replace what the vectors held.
    UiDrawList list;
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        for (const Add& add : c.adds)
            list.AddQuad({0, 0, 10, 10}, UvRect::Full(), Color::white(), add.tex, add.order, add.clipped ? &clip : nullptr);
        list.BuildBatches(vertices, batches);
        ASSERT_EQ(batches.size(), c.batches.size());
        // Batches must lie back to back: each starts where the previous one ended, and together
        // they use every vertex.
        uint32_t next = 0;
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].texture, c.batches[i].first) << "batch " << i;
            // A quad is two triangles with no index buffer, hence 6 vertices.
            EXPECT_EQ(batches[i].vertexCount, 6u * c.batches[i].second) << "batch " << i;
            EXPECT_EQ(batches[i].firstVertex, next);
            next += batches[i].vertexCount;
        }
        EXPECT_EQ(vertices.size(), next);
    }
}

// The corner is the border times the scale: 10, then 20. In the last case the two borders need 10
// + 10 = 20 units but the rect has 10, so both are halved to 5.
TEST(UiDrawTest, NineSliceKeepsCornersAndShrinksThemWhenTheRectIsSmall) {
    std::unique_ptr<Texture> tex(MakeTexture(64, 64));
    Sprite s = MakeSprite(tex.get(), {40, 40}, {10, 10, 10, 10});
    struct Case {
        UiRect rect;
        float scale;
        float corner;  // expected size of the bottom-left cell
    };
    for (Case c : {Case{{0, 0, 200, 100}, 1, 10}, Case{{0, 0, 200, 100}, 2, 20}, Case{{0, 0, 10, 10}, 1, 5}}) {
        UiDrawList list;
        list.AddNineSlice(c.rect, s, Color::white(), 0, nullptr, c.scale);
        const auto& v = list.vertices();
        ASSERT_FALSE(v.empty());
        // The first cell is the bottom-left corner; its far corner is vertex 2.
        EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, c.corner);
        // The border of 10 in a sprite 40 wide is a quarter of its u range of 0.5, so the inner
        // edge is at 0.25 + 0.125 = 0.375.
        EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, c.corner);
        // Its texture corner moves in by the border in sprite pixels, whatever the scale.
        EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f + 10.0f / 40.0f * 0.5f);
        // The cells must tile the rect exactly, including the small one where the corners use up
        // all the room.
        EXPECT_NEAR(TriangleArea(v, 0, v.size()), c.rect.width * c.rect.height, 1e-2f);
    }
}

TEST(UiDrawTest, FillsCoverTheirShareOfTheRect) {
    std::unique_ptr<Texture> tex(MakeTexture(8, 8));
    Sprite s = MakeSprite(tex.get(), {8, 8});
    // Off the origin and not square, so a forgotten offset or swapped width and height shows. Its
    // area is 6000.
    const UiRect rect{10, 20, 100, 60};
    struct Case {
        FillMethod method;
        FillOrigin origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.3f},   {FillMethod::Horizontal, FillOrigin::Right, true, 0.7f},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.5f},      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.1f},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.35f},   {FillMethod::Radial360, FillOrigin::Left, true, 0.625f},
        {FillMethod::Radial360, FillOrigin::Right, false, 1.0f},  {FillMethod::Radial360, FillOrigin::Bottom, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << int(c.origin) << " amount " << c.amount);
        UiDrawList list;
        list.AddFilled(rect, s, Color::white(), c.method, c.amount, c.origin, c.clockwise, 0);
        const auto& v = list.vertices();
        // An amount of 0 may leave no vertices at all, which counts as zero area.
        float area = v.empty() ? 0 : TriangleArea(v, 0, v.size());
        if (c.method == FillMethod::Radial360) {
            // The pie's share of the rect is not its share of the angle (the rect is not
            // square), but it grows with it and is exact at the quarters.
            if (c.amount == 0.0f || c.amount == 1.0f) {
                EXPECT_NEAR(area, c.amount * 6000, 1);
            }
            // The outline of a pie must be cut at the rect's edges, with 1e-3 allowed for
            // rounding.
            for (const UiVertex& p : v) EXPECT_TRUE(p.position.x >= 10 - 1e-3f && p.position.x <= 110 + 1e-3f &&
                                                    p.position.y >= 20 - 1e-3f && p.position.y <= 80 + 1e-3f);
        } else {
            EXPECT_NEAR(area, c.amount * 6000, 1e-2f);
        }
        // A partial fill crops the image instead of squeezing it: a point keeps the texture
        // coordinate it would have in a full rect.
        for (const UiVertex& p : v) {  // texture coordinates follow the position inside the rect
            EXPECT_NEAR(p.uv.x, 0.25f + (p.position.x - 10) / 100 * 0.5f, 1e-4f);
            EXPECT_NEAR(p.uv.y, 0.75f - (p.position.y - 20) / 60 * 0.5f, 1e-4f);
        }
    }
    // A radial fill on a square is its share of the angle.
    UiDrawList list;
    // The first quarter turn covers 2500. The other 18 degrees add a triangle of about 0.5 * 50 *
    // 50 * tan(18) = 406, so the area is near 2906 rather than 3000, and the bounds are loose for
    // that reason.
    list.AddFilled({0, 0, 100, 100}, s, Color::white(), FillMethod::Radial360, 0.3f, FillOrigin::Bottom, true, 0);
    EXPECT_GT(TriangleArea(list.vertices(), 0, list.vertices().size()), 0.25f * 10000);
    EXPECT_LT(TriangleArea(list.vertices(), 0, list.vertices().size()), 0.35f * 10000);
}

// Uses the engine fixture because the screen list is emptied by running frames.
class UiScreenListTest : public testing_support::EngineTest {};

TEST_F(UiScreenListTest, EmptiesItselfEachFrame) {
    // Screen() is one shared list, so both calls add to it: 2 quads of 6 vertices make 12. No
    // texture is needed.
    UiDrawList::Screen().AddQuad({0, 0, 5, 5}, UvRect::Full(), Color::white(), nullptr, 0);
    UiDrawList::Screen().AddQuad({0, 0, 5, 5}, UvRect::Full(), Color::white(), nullptr, 0);
    EXPECT_EQ(UiDrawList::Screen().vertices().size(), 12u);
    StepFrames(1);
    EXPECT_TRUE(UiDrawList::Screen().empty()) << "nobody draws headless, so nothing may pile up";
}

}  // namespace
