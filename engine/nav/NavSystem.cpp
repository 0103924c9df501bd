#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Agents start easing apart this far before they touch.
constexpr float kPersonalSpace = 0.3f;
// Clearance kept from an obstacle while walking round it.
constexpr float kHugClearance = 0.3f;
constexpr int kConstraintPasses = 3;
// How much nearer than their reach two agents may come within one step: the neighbour lists
// gathered at its start keep everyone within reach plus this.
constexpr float kNeighbourMargin = 1.0f;
// How far a point may sit outside its cell's bounds through rounding (a cell is found from
// the position times the inverse cell size); a cell is skipped only beyond reach plus this.
constexpr float kCellSlack = 0.01f;

float Len2D(float x, float z) { return std::sqrt(x * x + z * z); }

// Whether a squared distance is certainly at least `limit` away, without the square root:
// the margin covers the rounding of limit * limit, so whenever this says yes the exact test
// (sqrt(d2) >= limit) says yes too. Most neighbours in a crowd are well out of reach.
bool SurelyBeyond(float d2, float limit) { return d2 > limit * limit * 1.0001f; }

// Does the segment a->b pass within r of c (ground plane)?
bool SegmentNearPoint(Vector3 a, Vector3 b, float cx, float cz, float r) {
    float abx = b.x - a.x, abz = b.z - a.z;
    float l2 = abx * abx + abz * abz;
    // Where along the segment the closest point lies, 0 at a and 1 at b. For (0, 0) to (10, 0) and
    // c at (4, 1), t = 0.4 and the gap is 1. A segment without length uses a.
    float t = l2 > 1e-9f ? ((cx - a.x) * abx + (cz - a.z) * abz) / l2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    float px = a.x + abx * t - cx, pz = a.z + abz * t - cz;
    return px * px + pz * pz < r * r;
}

// Pushes a disc at p (radius r) out of a footprint; returns whether it moved.
bool PushOut(const WorldShape& s, float r, Vector3& p) {
    if (s.kind == WorldShape::Round) {
        float dx = p.x - s.c.x, dz = p.z - s.c.z;
        const float R = s.r + r;
        if (SurelyBeyond(dx * dx + dz * dz, R)) return false;  // most of a crowd, three times a step
        float d = Len2D(dx, dz);
        if (d >= R) return false;
        if (d < 1e-6f) dx = 0, dz = -1, d = 1;  // dead centre: out towards -Z
        p.x = s.c.x + dx / d * R;
        p.z = s.c.z + dz / d * R;
        return true;
    }
    float lx, lz;
    s.ToLocal(p.x, p.z, lx, lz);
    float cx = std::clamp(lx, -s.hx, s.hx), cz = std::clamp(lz, -s.hz, s.hz);
    float dx = lx - cx, dz = lz - cz, d = Len2D(dx, dz);
    if (d >= r) return false;
    if (d > 1e-6f) {
        lx = cx + dx / d * r;
        lz = cz + dz / d * r;
    } else {  // centre inside: out through the nearest side
        float pen[4] = {s.hx - lx, s.hx + lx, s.hz - lz, s.hz + lz};
        int k = int(std::min_element(pen, pen + 4) - pen);
        if (k == 0) lx = s.hx + r;
        if (k == 1) lx = -s.hx - r;
        if (k == 2) lz = s.hz + r;
        if (k == 3) lz = -s.hz - r;
    }
    float wx, wz;
    s.ToWorldDir(lx, lz, wx, wz);
    p.x = s.c.x + wx;
    p.z = s.c.z + wz;
    return true;
}
}  // namespace

// ---------------------------------------------------------------- agent

void NavAgent::OnEnable() { NavSystem::Get().Register(*this); }
void NavAgent::OnDisable() {
    NavSystem::Get().Unregister(*this);
    _steer = _velocity = _desired = Vector3::zero();
    _hasPath = false;
}
NavAgent::~NavAgent() {
    // `_index` is negative after OnDisable or a world reset, so the slot is given back only if the
    // agent still holds one.
    if (_index >= 0) NavSystem::Get().Unregister(*this);
}

void NavAgent::SetDestination(Vector3 target) {
    _destination = target;
    _hasPath = true;
}
// Leaves `_steer` alone, so the agent brakes at its acceleration over the next steps instead of
// stopping dead.
void NavAgent::ResetPath() { _hasPath = false; }
float NavAgent::remainingDistance() const {
    if (!_hasPath) return 0;
    Vector3 p = transform()->position();
    return Len2D(_destination.x - p.x, _destination.z - p.z);
}
// Height is dropped because agents stay on the flat. Later steps pull the value back towards the
// desired velocity, so a knock-back fades at the rate of `acceleration`.
void NavAgent::SetVelocity(Vector3 v) { _steer = _velocity = Vector3{v.x, 0, v.z}; }
// Keeps the destination, so an agent with a path sets off again from rest at the new place.
void NavAgent::Warp(Vector3 position) {
    transform()->SetPosition(position);
    _steer = _velocity = Vector3::zero();
}

void NavAgent::Reflect(Reflector<NavAgent>& r) {
    r.Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("autoBraking", &NavAgent::autoBraking)
        .Field("updateRotation", &NavAgent::updateRotation);
}
SW_COMPONENT(NavAgent)

// ---------------------------------------------------------------- system

NavSystem& NavSystem::Get() {
    // The static initialiser runs once, so the system is built and added to the World on first
    // use.
    static NavSystem* system = [] {
        auto* s = new NavSystem();
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

NavSystem::NavSystem() : _grid(4.0f, 1024) {
    _agents.reserve(512);
    _nbrStart.reserve(513);
    _nbrs.reserve(512 * 16);
    _pos.reserve(512);
    _next.reserve(512);
    _radius.reserve(512);
    _weight.reserve(512);
    for (auto* v : {&_flatX, &_flatZ, &_flatR}) v->reserve(512);
    _flatIds.reserve(512);
}

void NavSystem::OnWorldReset() {
    // Goes through the stored pointers, so the agents must still be alive here. An index of -1
    // turns their later Unregister into a no-op.
    for (NavAgent* a : _agents) a->_index = -1;
    _agents.clear();
    _pos.clear();
    _next.clear();
    _radius.clear();
    _weight.clear();
    _rects.clear();
    _stamp.clear();
    _obstacles.clear();
    _grid.Clear();
}

void NavSystem::Register(NavAgent& a) {
    if (a._index >= 0) return;
    a._index = int32_t(_agents.size());
    _agents.push_back(&a);
    Vector3 p = a.transform()->position();
    _pos.push_back(p);
    _next.push_back(p);
    _radius.push_back(a.radius);
    _weight.push_back(1.0f);
    GridRect r = _grid.RectOf(p.x, p.z, p.x, p.z);
    _grid.Insert(uint32_t(a._index), r);
    _rects.push_back(r);
    // 0 never equals a live stamp, because NextStamp skips it.
    _stamp.push_back(0);
}

void NavSystem::Unregister(NavAgent& a) {
    if (a._index < 0) return;
    uint32_t i = uint32_t(a._index), last = uint32_t(_agents.size() - 1);
    // The grid entry must go while `_rects[i]` still holds the rectangle it was inserted with.
    _grid.Remove(i, _rects[i]);
    // Fills the gap with the last agent to keep the arrays dense: removing slot 0 of A, B, C moves
    // C to slot 0 and re-inserts it in the grid under id 0. Slot order therefore changes on
    // removal.
    if (i != last) {
        _grid.Remove(last, _rects[last]);
        _agents[i] = _agents[last];
        _pos[i] = _pos[last];
        _next[i] = _next[last];
        _radius[i] = _radius[last];
        _weight[i] = _weight[last];
        _rects[i] = _rects[last];
        _agents[i]->_index = int32_t(i);
        _grid.Insert(i, _rects[i]);
    }
    _agents.pop_back();
    _pos.pop_back();
    _next.pop_back();
    _radius.pop_back();
    _weight.pop_back();
    _rects.pop_back();
    _stamp.pop_back();
    a._index = -1;
}

void NavSystem::OnUpdate() {
    if (!_agents.empty()) Step(Time::deltaTime());
}

void NavSystem::GatherObstacles() {
    _obstacles.clear();
    PhysicsWorld& pw = PhysicsWorld::Get();
    for (uint32_t slot : pw.navObstacleSlots()) {
        const Collider* c = pw.slotCollider(slot);
        if (!c) continue;
        const WorldShape& s = pw.slotShape(slot);
        // Steering treats a box as the circle around its corners: half sizes 3 and 4 give radius
        // 5. KeepOutOfObstacles uses the real footprint.
        float r = s.kind == WorldShape::Round ? s.r : Len2D(s.hx, s.hz);
        _obstacles.push_back({s.c.x, s.c.z, r, slot});
    }
}

template <class Visit>
void NavSystem::ForEachNeighbour(size_t i, const GridRect& q, float reach, Visit&& visit) {
    // Agents are points, in one cell each: a small neighbourhood brings each once. The
    // square's corner cells often lie wholly beyond `reach` of the agent; in a packed crowd
    // skipping them saves a good part of the candidates, whose order stays as it was (the
    // steering sums depend on it).
    const uint32_t self = uint32_t(i);
    const float size = _grid.cellSize();
    const float px = _pos[i].x, pz = _pos[i].z;
    const float far = (reach + kCellSlack) * (reach + kCellSlack);
    auto wanted = [&](int32_t x, int32_t z) {
        const float x0 = float(x) * size, z0 = float(z) * size;
        const float dx = std::max({x0 - px, 0.0f, px - (x0 + size)});
        const float dz = std::max({z0 - pz, 0.0f, pz - (z0 + size)});
        return dx * dx + dz * dz < far;
    };
    if (_grid.ForEachPointInRect(q, wanted, [&](uint32_t j) {
            if (j != self) visit(j);
        }))
        return;
    // A wide one may bring an agent from several buckets: each is visited once by its stamp.
    const uint32_t stamp = NextStamp();
    _stamp[i] = stamp;
    _grid.ForEachInRect(q, [&](uint32_t j) {
        if (_stamp[j] == stamp) return;
        _stamp[j] = stamp;
        visit(j);
    });
}

uint32_t NavSystem::NextStamp() {
    // After the counter wraps, old marks could equal new stamps, so they are wiped and counting
    // restarts at 1.
    if (++_stampValue == 0) {
        std::fill(_stamp.begin(), _stamp.end(), 0u);
        _stampValue = 1;
    }
    return _stampValue;
}

void NavSystem::FlattenBuckets() {
    const size_t n = _agents.size();
    const uint32_t buckets = _grid.bucketCount();
    if (_flatMark.size() != buckets) {
        _flatMark.assign(buckets, 0);
        _flatBegin.assign(buckets, 0);
        _flatEnd.assign(buckets, 0);
        _flatStep = 0;
    }
    if (++_flatStep == 0) {
        std::fill(_flatMark.begin(), _flatMark.end(), 0u);
        _flatStep = 1;
    }
    _flatIds.resize(n);
    _flatX.resize(n);
    _flatZ.resize(n);
    _flatR.resize(n);
    // Every agent is a point filed in the one cell of _rects; the buckets holding one are
    // all there are to lay out, each once, from its first agent.
    uint32_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t b = _grid.BucketOf(_rects[i].x0, _rects[i].z0);
        if (_flatMark[b] == _flatStep) continue;
        _flatMark[b] = _flatStep;
        _flatBegin[b] = at;
        _grid.ForEachInBucket(b, [&](uint32_t j) {
            _flatIds[at] = j;
            _flatX[at] = _pos[j].x;
            _flatZ[at] = _pos[j].z;
            _flatR[at] = _radius[j];
            ++at;
        });
        _flatEnd[b] = at;
    }
}

void NavSystem::GatherNeighbours() {
    // One grid walk per agent a step: everyone who could come within reach during it, so
    // giving way and the three separation passes read a short list instead of walking the
    // cells four times. The margin covers how far two agents move within one step.
    const size_t n = _agents.size();
    FlattenBuckets();
    _nbrStart.resize(n + 1);
    uint32_t used = 0;
    const float size = _grid.cellSize();
    for (size_t i = 0; i < n; ++i) {
        _nbrStart[i] = used;
        const Vector3 p = _pos[i];
        const float ra = _radius[i];
        const float reach = ra + _maxRadius + kPersonalSpace + kNeighbourMargin;
        const GridRect q = _grid.RectOf(p.x - reach, p.z - reach, p.x + reach, p.z + reach);
        const uint32_t self = uint32_t(i);
        // The square's corner cells often lie wholly beyond `reach` of the agent; in a packed
        // crowd skipping them saves a good part of the candidates, whose order stays as it
        // was (the steering sums depend on it).
        const float far = (reach + kCellSlack) * (reach + kCellSlack);
        auto wanted = [&](int32_t x, int32_t z) {
            const float x0 = float(x) * size, z0 = float(z) * size;
            const float dx = std::max({x0 - p.x, 0.0f, p.x - (x0 + size)});
            const float dz = std::max({z0 - p.z, 0.0f, p.z - (z0 + size)});
            return dx * dx + dz * dz < far;
        };
        const bool flat = _grid.ForEachPointBucketInRect(q, wanted, [&](uint32_t b) {
            if (_flatMark[b] != _flatStep) return;  // no agent in it
            const uint32_t e0 = _flatBegin[b], e1 = _flatEnd[b];
            if (_nbrs.size() < size_t(used) + (e1 - e0)) _nbrs.resize(size_t(used) + (e1 - e0) + n);
            uint32_t* out = _nbrs.data();
            uint32_t e = e0;
#if defined(__SSE2__)
            // Four candidates at a time, with the scalar test's operations in its order (so
            // the same ones pass); most fail, and the few that pass are kept in order.
            const __m128 px = _mm_set1_ps(p.x), pz = _mm_set1_ps(p.z), own = _mm_set1_ps(ra);
            const __m128 space = _mm_set1_ps(kPersonalSpace), margin = _mm_set1_ps(kNeighbourMargin);
            for (; e + 4 <= e1; e += 4) {
                const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(&_flatX[e]));
                const __m128 dz = _mm_sub_ps(pz, _mm_loadu_ps(&_flatZ[e]));
                const __m128 limit = _mm_add_ps(_mm_add_ps(_mm_add_ps(own, _mm_loadu_ps(&_flatR[e])), space), margin);
                const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
                for (unsigned bits = unsigned(_mm_movemask_ps(_mm_cmplt_ps(d2, _mm_mul_ps(limit, limit)))); bits;
                     bits &= bits - 1) {
                    const uint32_t j = _flatIds[e + uint32_t(std::countr_zero(bits))];
                    out[used] = j;
                    used += uint32_t(j != self);
                }
            }
#endif
            // Without a branch per candidate: each is written, and kept when it counts.
            for (; e < e1; ++e) {
                const uint32_t j = _flatIds[e];
                const float dx = p.x - _flatX[e], dz = p.z - _flatZ[e];
                const float limit = ra + _flatR[e] + kPersonalSpace + kNeighbourMargin;
                out[used] = j;
                used += uint32_t((dx * dx + dz * dz < limit * limit) & (j != self));
            }
        });
        if (flat) continue;
        // A neighbourhood too wide for that (a giant among the crowd) walks the grid itself.
        ForEachNeighbour(i, q, reach, [&](uint32_t j) {
            const Vector3& o = _pos[j];
            const float dx = p.x - o.x, dz = p.z - o.z;
            const float limit = ra + _radius[j] + kPersonalSpace + kNeighbourMargin;
            if (!(dx * dx + dz * dz < limit * limit)) return;
            if (_nbrs.size() <= used) _nbrs.resize(size_t(used) + n + 1);
            _nbrs[used++] = j;
        });
    }
    _nbrStart[n] = used;
}

void NavSystem::Separate(size_t i, float) {
    const float ra = _radius[i];
    Vector3& p = _next[i];
    const float wa = _weight[i];
    for (uint32_t k = _nbrStart[i], end = _nbrStart[i + 1]; k < end; ++k) {
        const uint32_t j = _nbrs[k];
        const Vector3& o = _next[j];
        float dx = p.x - o.x, dz = p.z - o.z;
        const float min = ra + _radius[j];
        if (SurelyBeyond(dx * dx + dz * dz, min)) continue;
        float d = Len2D(dx, dz);
        if (d >= min) continue;
        if (d < 1e-5f) {  // on top of each other: split by index so both sides agree
            dx = i < j ? 1.0f : -1.0f;
            dz = 0;
            d = 1;
        }
        const float wb = _weight[j];
        float share = (min - (d < 1e-5f ? 0 : d)) * wa / (wa + wb);
        p.x += dx / d * share;
        p.z += dz / d * share;
    }
}

Vector3 NavSystem::GiveWay(size_t i, Vector3 v) {
    // Do not press into the agents just ahead: drop the part of the velocity that points at
    // a neighbour within personal space, so a crowd piles up gently and flows round instead
    // of squeezing its front rows together.
    const float ra = _radius[i];
    const Vector3 p = _pos[i];
    for (uint32_t k = _nbrStart[i], end = _nbrStart[i + 1]; k < end; ++k) {
        const uint32_t j = _nbrs[k];
        const Vector3 o = _pos[j];
        float dx = o.x - p.x, dz = o.z - p.z;
        const float space = ra + _radius[j] + kPersonalSpace;
        if (SurelyBeyond(dx * dx + dz * dz, space)) continue;
        const float d = Len2D(dx, dz);
        if (d >= space || d < 1e-5f) continue;
        dx /= d;
        dz /= d;
        float vn = v.x * dx + v.z * dz;
        if (vn <= 0) continue;
        float k2 = std::clamp((space - d) / kPersonalSpace, 0.0f, 1.0f);
        v.x -= dx * vn * k2;
        v.z -= dz * vn * k2;
    }
    return v;
}

void NavSystem::KeepOutOfObstacles(size_t i) {
    PhysicsWorld& pw = PhysicsWorld::Get();
    for (const Obstacle& o : _obstacles) PushOut(pw.slotShape(o.slot), _radius[i], _next[i]);
}

void NavSystem::Step(float dt) {
    if (dt <= 0) return;
    GatherObstacles();
    const size_t n = _agents.size();
    _maxRadius = 0;
    for (size_t i = 0; i < n; ++i) {
        _pos[i] = _agents[i]->transform()->position();
        _radius[i] = _agents[i]->radius;
        _maxRadius = std::max(_maxRadius, _radius[i]);
        GridRect r = _grid.RectOf(_pos[i].x, _pos[i].z, _pos[i].x, _pos[i].z);
        _grid.Move(uint32_t(i), _rects[i], r);
        _rects[i] = r;
    }

    GatherNeighbours();

    // Steering: seek / arrive, round obstacles in the way, ease apart from neighbours.
    for (size_t i = 0; i < n; ++i) {
        NavAgent& a = *_agents[i];
        const Vector3 p = _pos[i];
        Vector3 desired{};
        if (a._hasPath && !a.isStopped && a.speed > 0) {
            float tx = a._destination.x - p.x, tz = a._destination.z - p.z;
            float dist = Len2D(tx, tz);
            if (dist > a.stoppingDistance + 1e-3f) {
                float dx = tx / dist, dz = tz / dist;
                float target = a.speed;
                if (a.autoBraking) target = std::min(target, std::sqrt(2 * a.acceleration * (dist - a.stoppingDistance)));
                // Walk round the nearest obstacle that blocks the straight way.
                const Obstacle* block = nullptr;
                float blockDist = 0;
                for (const Obstacle& o : _obstacles) {
                    float R = o.r + a.radius;
                    if (Len2D(a._destination.x - o.x, a._destination.z - o.z) < R + 0.05f) continue;  // the goal itself
                    float d = Len2D(p.x - o.x, p.z - o.z);
                    if (d - R > 2.0f + a.speed) continue;
                    if (!SegmentNearPoint(p, a._destination, o.x, o.z, R + kHugClearance * 0.5f)) continue;
                    if (!block || d < blockDist) block = &o, blockDist = d;
                }
                if (block) {
                    float d = std::max(blockDist, 1e-4f);
                    float nx = (p.x - block->x) / d, nz = (p.z - block->z) / d;
                    float t1x = -nz, t1z = nx;
                    float sign = (t1x * dx + t1z * dz) >= 0 ? 1.0f : -1.0f;
                    float R = block->r + a.radius;
                    float out = std::clamp((R + kHugClearance - d) / kHugClearance, 0.0f, 1.0f);
                    float sx = t1x * sign + nx * out, sz = t1z * sign + nz * out;
                    float sl = Len2D(sx, sz);
                    dx = sx / sl;
                    dz = sz / sl;
                }
                desired = {dx * target, 0, dz * target};
            }
        }
        a._desired = desired;
        // Standing agents (attacking, arrived) give way less than walking ones.
        _weight[i] = desired.sqrMagnitude() > 1e-6f ? 1.0f : 0.25f;
        if (desired.x != 0 || desired.z != 0) desired = GiveWay(i, desired);
        Vector3 steer = a._steer;
        Vector3 diff = desired - steer;
        float dl = diff.magnitude(), maxDv = a.acceleration * dt;
        steer = dl <= maxDv ? desired : steer + diff * (maxDv / dl);
        a._steer = steer;
        _next[i] = p + steer * dt;
    }

    // Keep agents apart and out of obstacles.
    for (int pass = 0; pass < kConstraintPasses; ++pass)
        for (size_t i = 0; i < n; ++i) {
            Separate(i, 1.0f);
            KeepOutOfObstacles(i);
        }

    for (size_t i = 0; i < n; ++i) {
        NavAgent& a = *_agents[i];
        Vector3 np{_next[i].x, _pos[i].y, _next[i].z};
        Vector3 moved = np - _pos[i];
        a._velocity = moved / dt;
        Transform& tr = *a.transform();
        if (moved.x != 0 || moved.z != 0) tr.SetPosition(np);
        if (a.updateRotation && a._velocity.sqrMagnitude() > 0.01f) {
            Quaternion want = Quaternion::LookRotation({a._velocity.x, 0, a._velocity.z});
            tr.SetRotation(Quaternion::RotateTowards(tr.rotation(), want, a.angularSpeed * dt));
        }
        _pos[i] = np;
    }
}

}  // namespace engine
