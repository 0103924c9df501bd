// The procedural primitives: sizes as documented, faces that point outwards and wind the way
// the renderer culls, and closed surfaces with no missing faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace {
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

struct Case {
    PrimitiveType type;
    const char* name;
    Vector3 extents;  // half sizes
    bool closed;
};

const Case kCases[] = {
    {PrimitiveType::Box, "Box", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Cylinder, "Cylinder", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Cone, "Cone", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Plane, "Plane", {0.5f, 0.0f, 0.5f}, false},
    {PrimitiveType::Torus, "Torus", {0.5f, 0.1f, 0.5f}, true},
};

// The point a face should point away from: the centre, or for a torus the nearest point of
// its core ring, or for a capsule the nearest point of its axis.
Vector3 Inside(PrimitiveType type, Vector3 p) {
    switch (type) {
        case PrimitiveType::Torus: {
            Vector3 flat{p.x, 0, p.z};
            return flat.normalized() * 0.4f;
        }
        case PrimitiveType::Capsule: return {0, std::clamp(p.y, -0.5f, 0.5f), 0};
        case PrimitiveType::Plane: return {p.x, -1, p.z};
        default: return {};
    }
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndOutwardFlatFaces) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = Mesh::Primitive(c.type);
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.vertices().size() % 3, 0u);
        EXPECT_NEAR(m.bounds().extents.x, c.extents.x, 1e-3f);
        EXPECT_NEAR(m.bounds().extents.y, c.extents.y, 1e-3f);
        EXPECT_NEAR(m.bounds().extents.z, c.extents.z, 1e-3f);
        EXPECT_NEAR(m.bounds().center.magnitude(), 0.0f, 1e-3f);

        Vector3 areaSum{};
        for (size_t i = 0; i < m.vertices().size(); i += 3) {
            const auto &a = m.vertices()[i], &b = m.vertices()[i + 1], &cc = m.vertices()[i + 2];
            Vector3 cross = Vector3::Cross(b.position - a.position, cc.position - a.position);
            // Flat: the three corners share the face normal, which the corner order agrees with.
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, cc.normal);
            EXPECT_EQ(a.shade, cc.shade);
            ASSERT_GT(Vector3::Dot(cross, a.normal), 0.0f) << "triangle " << i / 3 << " winds against its normal";
            Vector3 centroid = (a.position + b.position + cc.position) / 3.0f;
            ASSERT_GT(Vector3::Dot(a.normal, centroid - Inside(c.type, centroid)), 0.0f)
                << "triangle " << i / 3 << " faces inwards";
            areaSum += cross;
        }
        // A closed surface's oriented areas cancel out; a missing face leaves a remainder.
        if (c.closed) {
            EXPECT_LT(areaSum.magnitude(), 1e-3f);
        }
    }
}

TEST(MeshTest, PrimitivesAreBuiltOnceAndHaveDistinctIds) {
    const Mesh& a = Mesh::Primitive(PrimitiveType::Sphere);
    EXPECT_EQ(&a, &Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_NE(a.id(), Mesh::Primitive(PrimitiveType::Box).id());
    Mesh fresh = Mesh::Build(PrimitiveType::Sphere);
    EXPECT_NE(fresh.id(), a.id()) << "a GPU cache keyed on ids must not mix two meshes";
    EXPECT_EQ(fresh.vertices().size(), a.vertices().size());
}

}  // namespace
