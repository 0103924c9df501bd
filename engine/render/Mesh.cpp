/*
 * Generates the primitive meshes and holds the triangle code they share. Each builder computes
 * corner points and passes them to AddTriangle or AddQuad with a rough outward direction, so
 * builders need not care about winding. AddTriangle settles the winding, flat normal and shade and
 * appends three vertices. Build runs a builder and then the bounds pass, and Primitive caches one
 * result per type for the whole process.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Atomic because meshes may be constructed on several threads at once, and two must not get the
// same id.
std::atomic<uint32_t> g_nextMeshId{1};

// A well-mixed value in [0, 1) per face, stable from build to build.
float FaceShade(uint32_t face) {
    // The unsigned arithmetic is meant to wrap. The added constant keeps face 0 from hashing to 0,
    // since the shifts and multiplications below would leave a zero unchanged.
    uint32_t h = face * 2654435761u + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest result stays below 1; converting all 32 bits
    // could round up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

constexpr float kTau = 6.28318530718f;

Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c) { return (a + b + c) / 3.0f; }

void BuildBox(Mesh& m) {
    const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& f : n) {
        // Two axes across the face.
        Vector3 u = std::fabs(f.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // For f = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so after halving the corners lie
        // at x = 0.5 with y and z at plus or minus 0.5.
        Vector3 v = Vector3::Cross(f, u);
        Vector3 c = f * 0.5f;
        u *= 0.5f;
        v *= 0.5f;
        m.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, f);
    }
}

// Rings of points from the top pole down; `offsetY(ring)` lifts a ring (capsule halves).
template <typename OffsetFn>
void BuildLatLong(Mesh& m, int segments, int rings, OffsetFn offsetY, float axisHalf) {
    // Ring 0 is the top pole and ring `rings` the bottom one. Segment `segments` comes round to
    // segment 0, which closes the seam.
    auto point = [&](int ring, int seg) {
        float lat = static_cast<float>(ring) / static_cast<float>(rings) * 3.14159265f;
        float lon = static_cast<float>(seg) / static_cast<float>(segments) * kTau;
        float y = std::cos(lat) * 0.5f, r = std::sin(lat) * 0.5f;
        return Vector3{std::cos(lon) * r, y + offsetY(ring), std::sin(lon) * r};
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // At each pole two corners coincide, and AddTriangle drops the half that collapses.
            // The 12 x 8 sphere thus has 192 - 24 = 168 triangles.
            Vector3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            Vector3 mid = (a + b + c + d) * 0.25f;
            // Outward is measured from the nearest point of a vertical core of half length
            // axisHalf; with 0 that is the origin.
            Vector3 axis{0, Mathf::Clamp(mid.y, -axisHalf, axisHalf), 0};
            m.AddQuad(a, b, c, d, mid - axis);
        }
    }
}

void BuildCylinder(Mesh& m, int segments) {
    auto ring = [&](int s, float y) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        return Vector3{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f};
    };
    for (int s = 0; s < segments; ++s) {
        Vector3 a = ring(s, -0.5f), b = ring(s + 1, -0.5f), c = ring(s + 1, 0.5f), d = ring(s, 0.5f);
        Vector3 mid = (a + b + c + d) * 0.25f;
        // Dropping y makes the direction purely radial, as the wall is vertical.
        m.AddQuad(a, b, c, d, {mid.x, 0, mid.z});
        m.AddTriangle({0, 0.5f, 0}, d, c, Vector3::up());
        m.AddTriangle({0, -0.5f, 0}, a, b, Vector3::down());
    }
}

void BuildCone(Mesh& m, int segments) {
    const Vector3 apex{0, 0.5f, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        float a1 = static_cast<float>(s + 1) / static_cast<float>(segments) * kTau;
        Vector3 p0{std::cos(a0) * 0.5f, -0.5f, std::sin(a0) * 0.5f};
        Vector3 p1{std::cos(a1) * 0.5f, -0.5f, std::sin(a1) * 0.5f};
        Vector3 mid = Centroid(p0, p1, apex);
        // The centroid's own y is -1/6, which would tilt the direction down although the side
        // faces up. Only the sign of the dot product matters, so 0.25 need not be the exact slope.
        m.AddTriangle(p0, p1, apex, {mid.x, 0.25f, mid.z});
        m.AddTriangle({0, -0.5f, 0}, p0, p1, Vector3::down());
    }
}

void BuildPlane(Mesh& m, int cells) {
    float step = 1.0f / static_cast<float>(cells);
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            float x0 = -0.5f + x * step, x1 = x0 + step, z0 = -0.5f + z * step, z1 = z0 + step;
            Vector3 a{x0, 0, z0}, b{x1, 0, z0}, c{x1, 0, z1}, d{x0, 0, z1};
            // One texture spans the whole plane, unlike AddQuad, which repeats it on every quad.
            auto uv = [](Vector3 p) { return Vector2{p.x + 0.5f, p.z + 0.5f}; };
            // Alternating diagonals read as facets rather than as a grid.
            if ((x + z) % 2 == 0) {
                m.AddTriangle(a, b, c, Vector3::up(), uv(a), uv(b), uv(c));
                m.AddTriangle(a, c, d, Vector3::up(), uv(a), uv(c), uv(d));
            } else {
                m.AddTriangle(a, b, d, Vector3::up(), uv(a), uv(b), uv(d));
                m.AddTriangle(b, c, d, Vector3::up(), uv(b), uv(c), uv(d));
            }
        }
    }
}

void BuildTorus(Mesh& m, int segments, int sides) {
    const float major = 0.4f, minor = 0.1f;
    auto point = [&](int s, int t) {
        float u = static_cast<float>(s) / static_cast<float>(segments) * kTau;
        float v = static_cast<float>(t) / static_cast<float>(sides) * kTau;
        float r = major + std::cos(v) * minor;
        return Vector3{std::cos(u) * r, std::sin(v) * minor, std::sin(u) * r};
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            Vector3 a = point(s, t), b = point(s + 1, t), c = point(s + 1, t + 1), d = point(s, t + 1);
            Vector3 mid = (a + b + c + d) * 0.25f;
            Vector3 flat{mid.x, 0, mid.z};
            // Subtracts the nearest point on the tube's centre circle. The flat vector cannot be
            // zero, because the tube stays well clear of the axis.
            m.AddQuad(a, b, c, d, mid - flat.normalized() * major);
        }
    }
}

}  // namespace

// Moving a mesh copies its id along with its vertices, so a mesh returned by value keeps the id it
// was built with.
Mesh::Mesh() : _id(g_nextMeshId.fetch_add(1)) {}

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 uva, Vector2 uvb, Vector2 uvc) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The length of n is twice the area, so very small real triangles go too: legs of 0.0005 give
    // a squared length of 6.25e-14. Scale tiny geometry with the transform instead.
    if (n.sqrMagnitude() < 1e-12f) return;  // a pole's collapsed corner
    if (Vector3::Dot(n, outward) < 0) {
        // Swapping two corners reverses the winding; their uvs must move with them, and n is
        // negated to match.
        std::swap(b, c);
        std::swap(uvb, uvc);
        n = -n;
    }
    n = n.normalized();
    // The index counts the faces already stored, so dropped triangles use up no number, and
    // changing the order of AddTriangle calls changes the shades.
    float shade = FaceShade(static_cast<uint32_t>(_vertices.size() / 3));
    _vertices.push_back({a, n, uva, shade});
    _vertices.push_back({b, n, uvb, shade});
    _vertices.push_back({c, n, uvc, shade});
}

// Corners must run around the edge, since the split follows the a-c diagonal. Each half gets its
// own normal and shade, so a bent quad shows a crease.
void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    AddTriangle(a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
    AddTriangle(a, c, d, outward, {0, 0}, {1, 1}, {0, 1});
}

// Adding triangles does not update the bounds, so call this after the last one.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    Vector3 lo = _vertices[0].position, hi = lo;
    for (const MeshVertex& v : _vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Mesh Mesh::Build(PrimitiveType type) {
    Mesh m;
    switch (type) {
        case PrimitiveType::Box: BuildBox(m); break;
        case PrimitiveType::Sphere: BuildLatLong(m, 12, 8, [](int) { return 0.0f; }, 0.0f); break;
        case PrimitiveType::Cylinder: BuildCylinder(m, 12); break;
        case PrimitiveType::Cone: BuildCone(m, 12); break;
        case PrimitiveType::Capsule: {
            // Two hemispheres of four rings each, the equator ring doubled into the body.
            const int rings = 9;
            auto lift = [](int ring) { return ring <= 4 ? 0.5f : -0.5f; };
            auto point = [&](int ring, int seg) {
                // Rings 4 and 5 both use latitude step 4, the equator, but are lifted to y = 0.5
                // and y = -0.5. The quads between them form the straight body, and ring 9 ends on
                // step 8, the bottom pole.
                int latRing = ring <= 4 ? ring : ring - 1;
                float lat = static_cast<float>(latRing) / 8.0f * 3.14159265f;
                float lon = static_cast<float>(seg) / 12.0f * kTau;
                float y = std::cos(lat) * 0.5f, r = std::sin(lat) * 0.5f;
                return Vector3{std::cos(lon) * r, y + lift(ring), std::sin(lon) * r};
            };
            for (int i = 0; i < rings; ++i) {
                for (int j = 0; j < 12; ++j) {
                    Vector3 a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
                    Vector3 mid = (a + b + c + d) * 0.25f;
                    m.AddQuad(a, b, c, d, mid - Vector3{0, Mathf::Clamp(mid.y, -0.5f, 0.5f), 0});
                }
            }
            break;
        }
        case PrimitiveType::Plane: BuildPlane(m, 16); break;
        case PrimitiveType::Torus: BuildTorus(m, 16, 8); break;
    }
    m.RecalculateBounds();
    return m;
}

const Mesh& Mesh::Primitive(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, kPrimitiveTypeCount> cache;
    static std::once_flag once[kPrimitiveTypeCount];
    size_t i = static_cast<size_t>(type) % kPrimitiveTypeCount;
    // Threads asking for the same type wait for a single build, while other types have their own
    // flag and are not held up.
    std::call_once(once[i], [&] { cache[i] = std::make_unique<Mesh>(Build(type)); });
    return *cache[i];
}

}  // namespace engine
