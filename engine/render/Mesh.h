#pragma once
// Low-poly meshes. Every triangle has its own three vertices so that faces shade flat; a
// per-face `shade` value lets a material vary the colour face by face (ground patches,
// rock facets) without a texture.
//
// The procedural primitives are unit-sized and centred on the origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1 (y from -0.5 to 0.5)
//   Cone      base diameter 1 at y = -0.5, apex at y = 0.5
//   Capsule   diameter 1, height 2 (two hemispheres and a body of height 1)
//   Plane     1 x 1 in the XZ plane facing +Y, split into a 16 x 16 grid of facets
//   Torus     outer diameter 1 in the XZ plane, tube diameter 0.2
// Prefabs scale them into shape.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class PrimitiveType : uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Plane, Torus };
inline constexpr int kPrimitiveTypeCount = 7;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    float shade = 0;  // 0..1, the same on the three corners of a face
};

/// An axis-aligned box in the mesh's own space.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half sizes
    float radius() const { return extents.magnitude(); }
};

class Mesh {
public:
    Mesh();
    Mesh(Mesh&&) = default;
    Mesh& operator=(Mesh&&) = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    /// The shared, generated-once primitive.
    static const Mesh& Primitive(PrimitiveType type);
    /// Builds a primitive afresh (tests, tools).
    static Mesh Build(PrimitiveType type);

    /// Adds a triangle. Its corners are reordered when needed so that the face normal points
    /// to the same side as `outward`.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 uva = {}, Vector2 uvb = {},
                     Vector2 uvc = {});
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
    void RecalculateBounds();

    const std::vector<MeshVertex>& vertices() const { return _vertices; }
    size_t triangleCount() const { return _vertices.size() / 3; }
    const Bounds& bounds() const { return _bounds; }
    /// Unique per mesh; GPU-side caches key on it.
    uint32_t id() const { return _id; }

private:
    std::vector<MeshVertex> _vertices;
    Bounds _bounds;
    uint32_t _id;
};

}  // namespace engine
