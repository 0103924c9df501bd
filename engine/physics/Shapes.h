#pragma once
// World-space forms of the collider volumes and the tests between them. Every volume is
// either "round" (a vertical segment swept by a radius: spheres have a zero-length segment,
// capsules stand upright) or a box turned about the vertical axis, so all tests reduce to a
// separable horizontal part and a vertical interval.
#include <algorithm>
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceInline.h"

namespace engine {

class Transform;

struct WorldShape {
    enum Kind : uint8_t { Round, Box };
    Kind kind = Round;
    Vector3 c{};     // centre (round: horizontal position of the axis and its mid height)
    float y0 = 0;    // round: segment bottom and top; box: bottom and top faces
    float y1 = 0;
    float r = 0;     // round: radius
    float hx = 0;    // box: half extents along its own X and Z
    float hz = 0;
    float ax = 1;    // box: its local +X axis in world X/Z (ax, az); local +Z is (-az, ax)
    float az = 0;
    Aabb bounds;

    /// Box-local horizontal coordinates of a world point.
    void ToLocal(float wx, float wz, float& lx, float& lz) const {
        float dx = wx - c.x, dz = wz - c.z;
        lx = dx * ax + dz * az;
        lz = -dx * az + dz * ax;
    }
    void ToWorldDir(float lx, float lz, float& wx, float& wz) const {
        wx = lx * ax - lz * az;
        wz = lx * az + lz * ax;
    }
};

namespace shapes {

/// The shape of `collider` from its fields and its object's current transform.
WorldShape Build(const Collider& collider);
/// The same, written over `out` field by field: the physics world rebuilds thousands of
/// volumes a step in place, where a returned shape would be copied through the stack in
/// wide moves that wait on the narrow stores that made it.
void BuildInto(const Collider& collider, WorldShape& out);
/// Overlap of two volumes. Two round ones (the shots, the crowd, the queries' spheres, most
/// of every pair and query) are tested inline; a box goes to OverlapWithBox.
bool OverlapWithBox(const WorldShape& a, const WorldShape& b);
SW_FORCE_INLINE inline bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind != WorldShape::Round || b.kind != WorldShape::Round) return OverlapWithBox(a, b);
    const float dx = a.c.x - b.c.x, dz = a.c.z - b.c.z;
    const float gap = std::max(a.y0, b.y0) - std::min(a.y1, b.y1);  // between the two segments
    const float dy = gap > 0 ? gap : 0;
    const float rr = a.r + b.r;
    return dx * dx + dz * dz + dy * dy <= rr * rr;
}
/// Overlap with a sphere (queries).
bool OverlapsSphere(const WorldShape& s, Vector3 center, float radius);
/// Closest point of the shape to p; `inside` set when p is inside it.
Vector3 ClosestPoint(const WorldShape& s, Vector3 p, bool* inside = nullptr);
/// Ray against the shape: the entry distance along the unit direction within [0, maxDist].
/// Rays that start inside a volume do not hit it.
bool Raycast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal);
/// Pushes a sphere out of the shape: false when they do not touch, else the outward normal
/// and the depth.
bool SphereContact(const WorldShape& s, Vector3 center, float radius, Vector3& normal, float& depth);

}  // namespace shapes
}  // namespace engine
