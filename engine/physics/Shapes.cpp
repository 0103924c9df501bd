/*
 * Reduces a collider to a world volume and answers overlap, closest-point, ray and contact
 * questions on it. A volume is either round, a vertical segment from y0 to y1 swept by radius r,
 * or a box that turns only about the vertical axis. BuildInto fills in the geometry and derives
 * the bounds last. The tests then read only the finished shape, never the collider or its
 * transform, so a moved collider must be built again before its answers change. SphereContact
 * builds on ClosestPoint, and the box tests work in the box's own frame.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::shapes {
namespace {

// Empty distance between two intervals, 0 when they overlap or touch: [0, 1] and [3, 4] give 3 - 1
// = 2.
float Gap(float a0, float a1, float b0, float b1) {
    float g = std::max(a0, b0) - std::min(a1, b1);
    return g > 0 ? g : 0;
}

void FinishBounds(WorldShape& s) {
    if (s.kind == WorldShape::Round) {
        s.bounds.min = {s.c.x - s.r, s.y0 - s.r, s.c.z - s.r};
        s.bounds.max = {s.c.x + s.r, s.y1 + s.r, s.c.z + s.r};
    } else {
        // The box's local x axis is (ax, az) in the ground plane and its z axis is (-az, ax), so
        // each half size adds its projection on the world axis. With hx = 2, hz = 1 and a quarter
        // turn (ax = 0, az = 1), ex is 1 and ez is 2.
        float ex = std::abs(s.ax) * s.hx + std::abs(s.az) * s.hz;
        float ez = std::abs(s.az) * s.hx + std::abs(s.ax) * s.hz;
        s.bounds.min = {s.c.x - ex, s.y0, s.c.z - ez};
        s.bounds.max = {s.c.x + ex, s.y1, s.c.z + ez};
    }
}

// Squared horizontal distance from a point to the box footprint (0 inside).
float BoxFootprintDist2(const WorldShape& b, float wx, float wz) {
    float lx, lz;
    b.ToLocal(wx, wz, lx, lz);
    float dx = std::max(std::abs(lx) - b.hx, 0.0f);
    float dz = std::max(std::abs(lz) - b.hz, 0.0f);
    return dx * dx + dz * dz;
}

// Separating-axis test of two turned rectangles in the ground plane.
bool FootprintsOverlap(const WorldShape& a, const WorldShape& b) {
    // The two edge directions of each rectangle are enough to separate them if they are apart.
    // They are unit length, so the projected centre distance compares directly with the projected
    // half sizes ra and rb. Equality is not a separation, so touching footprints overlap.
    const float axes[4][2] = {{a.ax, a.az}, {-a.az, a.ax}, {b.ax, b.az}, {-b.az, b.ax}};
    float dx = b.c.x - a.c.x, dz = b.c.z - a.c.z;
    for (const auto& ax : axes) {
        float ra = a.hx * std::abs(ax[0] * a.ax + ax[1] * a.az) + a.hz * std::abs(-ax[0] * a.az + ax[1] * a.ax);
        float rb = b.hx * std::abs(ax[0] * b.ax + ax[1] * b.az) + b.hz * std::abs(-ax[0] * b.az + ax[1] * b.ax);
        if (std::abs(dx * ax[0] + dz * ax[1]) > ra + rb) return false;
    }
    return true;
}

// Needs a unit d, since the quadratic drops its leading coefficient. An origin inside the sphere
// still returns true, with a t of zero or less, so callers must check the sign of t.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

void BuildInto(const Collider& col, WorldShape& s) {
    const Transform& tr = col.gameObject()->transform();
    Vector3 scale = tr.lossyScale();
    // Mirrored objects have negative scale; sizes must stay positive for the interval and radius
    // tests.
    Vector3 as{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    Vector3 c = tr.TransformPoint(col.center);
    s.c = c;
    // Every field is written, those the kind does not use at their defaults, so a slot reused
    // by a volume of another kind holds exactly what a fresh shape would.
    switch (col.shape()) {
        case ColliderShape::Sphere: {
            auto& sc = static_cast<const SphereCollider&>(col);
            s.kind = WorldShape::Round;
            // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5
            // at scale (1, 3, 1) becomes 1.5.
            s.r = std::abs(sc.radius) * std::max({as.x, as.y, as.z});
            s.y0 = s.y1 = c.y;
            s.hx = s.hz = 0;
            s.ax = 1;
            s.az = 0;
            break;
        }
        case ColliderShape::Capsule: {
            auto& cc = static_cast<const CapsuleCollider&>(col);
            s.kind = WorldShape::Round;
            s.r = std::abs(cc.radius) * std::max(as.x, as.z);
            // The height includes both round ends, so the segment is what remains after removing
            // them: height 2 and radius 0.5 at scale 1 leave half = 0.5. A capsule shorter than
            // its diameter collapses to a sphere instead of inverting y0 and y1. Rotation is not
            // applied to the segment, which stays upright.
            float half = std::max(std::abs(cc.height) * as.y * 0.5f - s.r, 0.0f);
            s.y0 = c.y - half;
            s.y1 = c.y + half;
            s.hx = s.hz = 0;
            s.ax = 1;
            s.az = 0;
            break;
        }
        case ColliderShape::Box: {
            auto& bc = static_cast<const BoxCollider&>(col);
            s.kind = WorldShape::Box;
            s.r = 0;
            s.hx = std::abs(bc.size.x) * as.x * 0.5f;
            s.hz = std::abs(bc.size.z) * as.z * 0.5f;
            float hy = std::abs(bc.size.y) * as.y * 0.5f;
            s.y0 = c.y - hy;
            s.y1 = c.y + hy;
            Vector3 right = tr.rotation() * Vector3::right();
            float len = std::sqrt(right.x * right.x + right.z * right.z);
            if (len > 1e-6f) {
                s.ax = right.x / len;
                s.az = right.z / len;
            } else {  // turned on its side: fall back to the forward axis
                Vector3 fwd = tr.rotation() * Vector3::forward();
                float fl = std::sqrt(fwd.x * fwd.x + fwd.z * fwd.z);
                // The local z axis is (-az, ax), so solving for the x axis from forward gives
                // (fwd.z, -fwd.x).
                s.ax = fl > 1e-6f ? fwd.z / fl : 1.0f;
                s.az = fl > 1e-6f ? -fwd.x / fl : 0.0f;
            }
            break;
        }
    }
    FinishBounds(s);
}

WorldShape Build(const Collider& col) {
    WorldShape s;
    BuildInto(col, s);
    return s;
}

// At least one argument must be a box; the mixed case takes whichever shape is not round as the
// box.
bool OverlapWithBox(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Box && b.kind == WorldShape::Box) {
        if (Gap(a.y0, a.y1, b.y0, b.y1) > 0) return false;
        return FootprintsOverlap(a, b);
    }
    const WorldShape& round = a.kind == WorldShape::Round ? a : b;
    const WorldShape& box = a.kind == WorldShape::Round ? b : a;
    float dy = Gap(round.y0, round.y1, box.y0, box.y1);
    // Both volumes are upright, so the horizontal and vertical gaps are independent and combine by
    // Pythagoras. With r = 1, gaps of 0.6 and 0.7 give 0.85, an overlap.
    return BoxFootprintDist2(box, round.c.x, round.c.z) + dy * dy <= round.r * round.r;
}

bool OverlapsSphere(const WorldShape& s, Vector3 center, float radius) {
    // The query sphere is a round shape with a zero-length segment. FinishBounds is not run on it,
    // so its bounds do not describe the sphere.
    WorldShape q;
    q.kind = WorldShape::Round;
    q.c = center;
    q.y0 = q.y1 = center.y;
    q.r = radius;
    return Overlap(s, q);
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p, bool* inside) {
    if (s.kind == WorldShape::Round) {
        Vector3 axis{s.c.x, std::clamp(p.y, s.y0, s.y1), s.c.z};
        Vector3 d = p - axis;
        float len = d.magnitude();
        if (inside) *inside = len <= s.r;
        // Returning here also keeps a point on the axis, where len is 0, from reaching the
        // division below.
        if (len <= s.r) return p;
        return axis + d * (s.r / len);
    }
    float lx, lz;
    s.ToLocal(p.x, p.z, lx, lz);
    float cx = std::clamp(lx, -s.hx, s.hx), cz = std::clamp(lz, -s.hz, s.hz);
    float cy = std::clamp(p.y, s.y0, s.y1);
    // Clamping leaves a value within range unchanged, so exact comparison is enough, and points on
    // the surface count as inside.
    if (inside) *inside = cx == lx && cz == lz && cy == p.y;
    float wx, wz;
    s.ToWorldDir(cx, cz, wx, wz);
    return {s.c.x + wx, cy, s.c.z + wz};
}

// Expects a unit d, which makes t a distance. A ray starting inside or on the volume reports no
// hit, and t and normal are written only on success.
bool Raycast(const WorldShape& s, Vector3 o, Vector3 d, float maxDist, float& t, Vector3& normal) {
    if (s.kind == WorldShape::Round) {
        // Starts inside: ClosestPoint's own test, without the closest point it would work out.
        const Vector3 from = o - Vector3{s.c.x, std::clamp(o.y, s.y0, s.y1), s.c.z};
        if (from.magnitude() <= s.r) return false;
        float best = maxDist;
        bool hit = false;
        // The side of the cylinder between the two end spheres.
        float a = d.x * d.x + d.z * d.z;
        // A nearly vertical ray would divide by almost zero here; the end spheres handle it alone.
        if (a > 1e-12f) {
            float mx = o.x - s.c.x, mz = o.z - s.c.z;
            float b = mx * d.x + mz * d.z;
            float c = mx * mx + mz * mz - s.r * s.r;
            float disc = b * b - a * c;
            if (disc >= 0) {
                float tc = (-b - std::sqrt(disc)) / a;
                float y = o.y + d.y * tc;
                // The quadratic describes an endless cylinder, so a hit beyond the segment's ends
                // is dropped and left to the end spheres.
                if (tc >= 0 && tc <= best && y >= s.y0 && y <= s.y1) {
                    best = tc;
                    hit = true;
                }
            }
        }
        float ts;
        if (RaySphere(o, d, {s.c.x, s.y0, s.c.z}, s.r, ts) && ts >= 0 && ts <= best) best = ts, hit = true;
        // For a sphere both ends coincide, so the second test is skipped. Comparing with best
        // keeps the nearest of the three candidates.
        if (s.y1 != s.y0 && RaySphere(o, d, {s.c.x, s.y1, s.c.z}, s.r, ts) && ts >= 0 && ts <= best)
            best = ts, hit = true;
        if (!hit) return false;
        t = best;
        Vector3 p = o + d * t;
        Vector3 axis{s.c.x, std::clamp(p.y, s.y0, s.y1), s.c.z};
        normal = (p - axis).normalized();
        return true;
    }
    float lox, loz, ldx, ldz;
    s.ToLocal(o.x, o.z, lox, loz);
    // A direction is only rotated, whereas ToLocal also takes off the box centre.
    ldx = d.x * s.ax + d.z * s.az;
    ldz = -d.x * s.az + d.z * s.ax;
    const float orig[3] = {lox, o.y - (s.y0 + s.y1) * 0.5f, loz};
    const float dir[3] = {ldx, d.y, ldz};
    const float half[3] = {s.hx, (s.y1 - s.y0) * 0.5f, s.hz};
    if (std::abs(orig[0]) <= half[0] && std::abs(orig[1]) <= half[1] && std::abs(orig[2]) <= half[2]) return false;
    float tmin = 0, tmax = maxDist;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it must already lie between
        // them.
        if (std::abs(dir[i]) < 1e-12f) {
            if (std::abs(orig[i]) > half[i]) return false;
            continue;
        }
        float inv = 1.0f / dir[i];
        float t0 = (-half[i] - orig[i]) * inv, t1 = (half[i] - orig[i]) * inv;
        float sg = -1;
        if (t0 > t1) std::swap(t0, t1), sg = 1;
        // The ray enters the box at the latest of its slab entries, and that slab's face gives the
        // normal. With half 1, origin 3 and direction -1, the swapped times are 2 and 4 and the
        // sign is +1, facing the origin.
        if (t0 > tmin) tmin = t0, axis = i, sign = sg;
        if (t1 < tmax) tmax = t1;
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    t = tmin;
    float ln[3] = {0, 0, 0};
    ln[axis] = sign;
    float wx, wz;
    s.ToWorldDir(ln[0], ln[2], wx, wz);
    normal = {wx, ln[1], wz};
    return true;
}

// On contact, normal points from the shape towards the sphere and depth is the overlap along it.
// Merely touching from outside is no contact, unlike in OverlapWithBox.
bool SphereContact(const WorldShape& s, Vector3 center, float radius, Vector3& normal, float& depth) {
    bool inside = false;
    Vector3 cp = ClosestPoint(s, center, &inside);
    if (!inside) {
        Vector3 d = center - cp;
        float len2 = d.sqrMagnitude();
        if (len2 >= radius * radius) return false;
        float len = std::sqrt(len2);
        // A centre practically on the surface gives no reliable direction, so up is used.
        normal = len > 1e-6f ? d / len : Vector3::up();
        depth = radius - len;
        return true;
    }
    if (s.kind == WorldShape::Round) {
        Vector3 axis{s.c.x, std::clamp(center.y, s.y0, s.y1), s.c.z};
        Vector3 d = center - axis;
        float len = d.magnitude();
        normal = len > 1e-6f ? d / len : Vector3::up();
        // The centre must first reach the surface, then clear it by its own radius: s.r = 1, len =
        // 0.25 and radius = 0.5 give 1.25.
        depth = s.r - len + radius;
        return true;
    }
    // Centre inside a box: out through the nearest face.
    float lx, lz;
    s.ToLocal(center.x, center.z, lx, lz);
    // Distances to the top, +x, -x, +z and -z faces, in the order the switch expects. The bottom
    // is not a candidate, so a centre near the underside leaves by the top or a side. Ties keep
    // the earlier entry, which favours the top.
    float pen[5] = {s.y1 - center.y, s.hx - lx, s.hx + lx, s.hz - lz, s.hz + lz};
    int best = 0;
    for (int i = 1; i < 5; ++i)
        if (pen[i] < pen[best]) best = i;
    float wx = 0, wz = 0;
    switch (best) {
        case 0: normal = Vector3::up(); break;
        case 1: s.ToWorldDir(1, 0, wx, wz); normal = {wx, 0, wz}; break;
        case 2: s.ToWorldDir(-1, 0, wx, wz); normal = {wx, 0, wz}; break;
        case 3: s.ToWorldDir(0, 1, wx, wz); normal = {wx, 0, wz}; break;
        default: s.ToWorldDir(0, -1, wx, wz); normal = {wx, 0, wz}; break;
    }
    depth = pen[best] + radius;
    return true;
}

}  // namespace engine::shapes
