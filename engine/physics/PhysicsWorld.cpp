#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ForceInline.h"

namespace engine {
namespace {
constexpr float kDefaultCellSize = 4.0f;
// Bodies slower than this (m/s, rad/s) for kSleepDelay seconds while touching fall asleep.
constexpr float kSleepLinear = 0.08f;
constexpr float kSleepAngular = 0.15f;
constexpr float kSleepDelay = 0.3f;
// Impacts slower than this do not bounce (keeps resting contacts still).
constexpr float kBounceThreshold = 1.0f;
// How fast contact with the ground eats spin, per second.
constexpr float kContactSpinDamping = 6.0f;
// Buckets with at least this many entries are searched for trigger pairs column by column.
constexpr size_t kScanMinEntries = 8;
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may unregister while the process tears the world down.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        World::Get().AddSystem(w);
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() : _grid(kDefaultCellSize), _strays(kDefaultCellSize, 1024) {
    ResetSettings();
    // Sized for a battle at its most crowded (thousands of shots in a crowd), so a burst of
    // touching pairs in one step does not grow them in the middle of a frame.
    _queued.reserve(4096);
    _current.reserve(4096);
    _sortScratch.reserve(4096);
    _pairs.reserve(4096);
    _nextPairs.reserve(4096);
    _events.reserve(4096);
    _enters.reserve(2048);
    _leaves.reserve(1024);
    _cellScratch.reserve(256);
    _bodySlots.reserve(256);
}

void PhysicsWorld::ResetSettings() {
    for (auto& m : _matrix) m = ~0u;
    gravity = {0, -9.81f, 0};
    SetCellSize(kDefaultCellSize);
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    } else {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    }
}

void PhysicsWorld::SetCellSize(float size) {
    if (size <= 0 || size == _grid.cellSize()) return;
    _grid.SetCellSize(size);
    _strays.Clear();
    _strays.SetCellSize(size);
    _hasStrays = false;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.built = false;
        _filing[i].stray = false;
        if (s.live) Queue(i);
    }
    _gridDirty = true;
    _gridStale = true;
}

void PhysicsWorld::OnWorldReset() {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].live && _owners[i].collider) {
            _owners[i].collider->_slot = -1;
            _owners[i].transform->SetWatcher(nullptr, -1);
        }
    for (Rigidbody* b : _bodies) b->_slot = -1;
    _grid.Begin();
    _grid.Build();
    _gridDirty = true;
    _gridStale = true;
    _strays.Clear();
    _hasStrays = false;
    _hasWalkExtent = false;
    _queued.clear();
    _slots.clear();
    _owners.clear();
    _filing.clear();
    _watch.clear();
    _free.clear();
    _stamp.clear();
    _liveCount = 0;
    _bodies.clear();
    _obstacles.clear();
    _bodySlots.clear();
    _current.clear();
    _pairs.clear();
    _deadPairs = 0;
    _pairFirst.clear();
    _pairRefs.clear();
    _nextPairs.clear();
    _events.clear();
    _enters.clear();
    _leaves.clear();
    _delivering = 0;
    _hasExtent = false;
}

uint32_t PhysicsWorld::NextStamp() {
    if (++_stampValue == 0) {
        std::fill(_stamp.begin(), _stamp.end(), 0u);
        _stampValue = 1;
    }
    return _stampValue;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
    if (c._slot >= 0) return;
    uint32_t i;
    if (!_free.empty()) {
        i = _free.back();
        _free.pop_back();
    } else {
        i = uint32_t(_slots.size());
        _slots.emplace_back();
        _owners.emplace_back();
        _filing.emplace_back();
        _watch.emplace_back();
        _stamp.push_back(0);
    }
    Slot& s = _slots[i];
    Owner& o = _owners[i];
    o.collider = &c;
    o.body = c.gameObject()->GetComponent<Rigidbody>();
    o.object = c.gameObject();
    o.transform = &o.object->transform();
    s.live = true;
    s.built = false;
    c._slot = int32_t(i);
    ++_liveCount;
    // Its transform tells us when it moves; the slots sharing one transform are chained.
    Transform& t = *o.transform;
    if (t.watcher() == this) {
        _watch[i].nextOnTransform = t.watchTag();
        t.SetWatchTag(int32_t(i));
    } else {
        _watch[i].nextOnTransform = -1;
        t.SetWatcher(this, int32_t(i));
    }
    Queue(i);
}

void PhysicsWorld::Unregister(Collider& c, bool notify) {
    if (c._slot < 0) return;
    uint32_t i = uint32_t(c._slot);
    Slot& s = _slots[i];
    Owner& o = _owners[i];
    Watch& w = _watch[i];
    if (s.built) _gridDirty = true;
    Transform& t = *o.transform;
    if (t.watchTag() == int32_t(i)) {
        if (w.nextOnTransform < 0)
            t.SetWatcher(nullptr, -1);
        else
            t.SetWatchTag(w.nextOnTransform);
    } else {
        for (int32_t j = t.watchTag(); j >= 0; j = _watch[size_t(j)].nextOnTransform)
            if (_watch[size_t(j)].nextOnTransform == int32_t(i)) {
                _watch[size_t(j)].nextOnTransform = w.nextOnTransform;
                break;
            }
    }
    w.nextOnTransform = -1;
    // Its grid and stray entries stay until the next rebuild: queries skip dead slots.
    s.built = false;
    s.live = false;
    o = Owner{};
    c._slot = -1;
    --_liveCount;
    _free.push_back(i);
    if (w.obstacle) {
        w.obstacle = false;
        std::erase(_obstacles, i);
    }

    // Every pair this collider was in ends now; those already reported get their leave. The
    // step's own pairs are all this slot can have: none begin between steps.
    if (size_t(i) + 1 < _pairFirst.size()) {
        for (uint32_t k = _pairFirst[i], end = _pairFirst[size_t(i) + 1]; k < end; ++k) {
            Pair& p = _pairs[_pairRefs[k]];
            if (p.dead) continue;  // an earlier collider of this slot left
            p.dead = true;
            ++_deadPairs;
            if (!(notify && p.notified)) continue;
            const uint32_t a = uint32_t(p.key >> 32), b = uint32_t(p.key & 0xffffffffu);
            Collider* other = _owners[a == i ? b : a].collider;
            if (other) _leaves.push_back(a == i ? Event{&c, other, p.key, false} : Event{other, &c, p.key, false});
        }
    }
    if (_delivering == 0) DrainLeaves();
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b._slot >= 0) return;
    b._slot = int32_t(_bodies.size());
    _bodies.push_back(&b);
    _bodiesChanged = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b._slot < 0) return;
    size_t i = size_t(b._slot);
    _bodies[i] = _bodies.back();
    _bodies[i]->_slot = int32_t(i);
    _bodies.pop_back();
    b._slot = -1;
    for (Owner& o : _owners)
        if (o.body == &b) o.body = nullptr;
    _bodiesChanged = true;
}

// ---------------------------------------------------------------- sync

// A collider's object, its transform (inside the object) and the collider itself sit
// wherever the heap put them, a few cache lines each: a sync pass over a crowd waits on them
// one slot after another unless it asks for them a few slots ahead.
constexpr size_t kPrefetchAhead = 8;

void PhysicsWorld::Prefetch(uint32_t i) const {
    const Owner& o = _owners[i];
    if (!o.collider) return;
    // From the object's fields (its layer) to the end of its transform, at most eight lines.
    const char* from = reinterpret_cast<const char*>(o.object);
    const char* end = std::min(reinterpret_cast<const char*>(o.transform + 1), from + 512);
    for (const char* p = from; p < end; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(o.collider);
    __builtin_prefetch(reinterpret_cast<const char*>(o.collider) + 64);
}

void PhysicsWorld::SyncSlot(uint32_t i) {
    Slot& s = _slots[i];
    Owner& o = _owners[i];
    const Collider& c = *o.collider;
    shapes::BuildInto(c, s.shape);
    s.layer = o.object->layer();
    s.trigger = c.isTrigger;
    o.source.version = o.transform->version();
    o.source.center = c.center;
    o.source.size = SizeOf(c);
    s.built = true;
    const Aabb& b = s.shape.bounds;
    s.rect = _grid.RectOf(b.min.x, b.min.z, b.max.x, b.max.z);
    s.large = SpatialGrid::IsLarge(s.rect);
    _gridDirty = true;
}

void PhysicsWorld::OnTransformChanged(Transform& t) {
    for (int32_t i = t.watchTag(); i >= 0; i = _watch[size_t(i)].nextOnTransform) Queue(uint32_t(i));
}

void PhysicsWorld::GrowWalkExtent(const Aabb& b) {
    if (!_hasWalkExtent) {
        _walkExtent = b;
        _hasWalkExtent = true;
        return;
    }
    _walkExtent.min = Vector3::Min(_walkExtent.min, b.min);
    _walkExtent.max = Vector3::Max(_walkExtent.max, b.max);
}

void PhysicsWorld::SyncQueued() {
    for (size_t k = 0; k < _queued.size(); ++k) {
        if (k + kPrefetchAhead < _queued.size()) Prefetch(_queued[k + kPrefetchAhead]);
        const uint32_t i = _queued[k];
        Slot& s = _slots[i];
        _watch[i].queued = false;
        if (!s.live) continue;
        if (Changed(i)) {
            SyncSlot(i);
            if (!s.large) GrowWalkExtent(s.shape.bounds);
            Filing& f = _filing[i];
            if (_gridStale) {
                // The grid is rebuilt before the query anyway.
            } else if (f.stray) {
                _strays.Move(i, f.strayRect, s.rect);
                f.strayRect = s.rect;
            } else if (!Filed(i)) {
                _strays.Insert(i, s.rect);
                f.strayRect = s.rect;
                f.stray = true;
                _hasStrays = true;
            }
        }
        _owners[i].transform->RearmWatcher();
    }
    _queued.clear();
}

void PhysicsWorld::SyncForQuery() {
    if (!_queued.empty()) SyncQueued();
    if (_gridStale) RebuildGrid();
}

void PhysicsWorld::RebuildGrid() {
    _gridDirty = false;
    _gridStale = false;
    _hasExtent = false;
    if (_hasStrays) {
        _strays.Clear();
        _hasStrays = false;
    }
    _grid.Begin(_slots.size());
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        Filing& f = _filing[i];
        f.stray = false;
        f.inGrid = s.live && s.built && !s.rect.empty();
        if (!f.inGrid) continue;
        f.filed = s.rect;
        f.filedLayer = s.layer;
        _grid.Add(i, s.rect, s.shape.bounds, s.layer, s.trigger);
        if (s.large) continue;
        if (!_hasExtent) {
            _extent = s.shape.bounds;
            _hasExtent = true;
        } else {
            _extent.min = Vector3::Min(_extent.min, s.shape.bounds.min);
            _extent.max = Vector3::Max(_extent.max, s.shape.bounds.max);
        }
    }
    _grid.Build();
    _hasWalkExtent = _hasExtent;
    _walkExtent = _extent;
}

void PhysicsWorld::Sync() {
    if (_bodiesChanged) {
        _bodiesChanged = false;
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].live) _owners[i].body = _owners[i].collider->gameObject()->GetComponent<Rigidbody>();
    }
    for (uint32_t i : _obstacles) _watch[i].obstacle = false;
    _obstacles.clear();
    for (Rigidbody* b : _bodies) b->_contact = -1;
    _bodySlots.clear();
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (i + kPrefetchAhead < _slots.size()) Prefetch(uint32_t(i + kPrefetchAhead));
        const Slot& s = _slots[i];
        const Owner& o = _owners[i];
        Watch& w = _watch[i];
        const bool queued = w.queued;
        w.queued = false;
        if (!s.live) continue;
        // Only colliders whose transform or fields changed since they were last built.
        if (Changed(i)) SyncSlot(i);
        if (queued) o.transform->RearmWatcher();
        if (o.body) {
            _bodySlots.push_back(i);
            if (!s.trigger && o.body->_contact < 0) o.body->_contact = int32_t(i);
        }
        if (o.collider->navObstacle && !s.trigger) {
            w.obstacle = true;
            _obstacles.push_back(i);
        }
    }
    _queued.clear();
    EnsureGrid();
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(float dt) {
    Sync();
    if (!_bodies.empty()) StepBodies(dt);
    FindPairs();
    Deliver();
}

void PhysicsWorld::StepBodies(float dt) {
    for (size_t bi = 0; bi < _bodies.size(); ++bi) {
        Rigidbody& b = *_bodies[bi];
        Vector3 force = b._force, torque = b._torque;
        b._force = b._torque = Vector3::zero();
        if (b.isKinematic || b._sleeping) continue;

        // The contact volume: the object's first solid collider, as a sphere.
        const Slot* own = b._contact >= 0 ? &_slots[size_t(b._contact)] : nullptr;
        float contactRadius = 0.5f;
        Vector3 contactOffset{};  // from the object's position to the contact sphere centre
        Transform& tr = b.gameObject()->transform();
        Vector3 pos = tr.position();
        if (own) {
            const WorldShape& sh = own->shape;
            if (sh.kind == WorldShape::Round) {
                contactRadius = sh.r;
                contactOffset = Vector3{sh.c.x, sh.y0, sh.c.z} - pos;
            } else {
                contactRadius = std::max(std::min({sh.hx, sh.hz, (sh.y1 - sh.y0) * 0.5f}), 0.01f);
                contactOffset = Vector3{sh.c.x, (sh.y0 + sh.y1) * 0.5f, sh.c.z} - pos;
            }
        }

        float invMass = b.mass > 0 ? 1.0f / b.mass : 0.0f;
        float inertia = 0.4f * std::max(b.mass, 1e-4f) * contactRadius * contactRadius;
        Vector3 v = b._velocity + force * (invMass * dt);
        if (b.useGravity) v += gravity * dt;
        v *= 1.0f / (1.0f + b.drag * dt);
        Vector3 w = b._angularVelocity + torque * (dt / inertia);
        w *= 1.0f / (1.0f + b.angularDrag * dt);

        pos += v * dt;
        bool grounded = false;
        if (own) {
            Vector3 centre = pos + contactOffset;
            GridRect rect = _grid.RectOf(centre.x - contactRadius, centre.z - contactRadius, centre.x + contactRadius,
                                         centre.z + contactRadius);
            uint32_t stamp = NextStamp();
            const int layer = b.gameObject()->layer();
            const Collider& ownCollider = *_owners[size_t(b._contact)].collider;
            float e0 = ownCollider.bounciness, f0 = ownCollider.friction;
            _grid.ForEachInRectBySlot(rect, _cellScratch, [&](uint32_t j) {
                if (_stamp[j] == stamp) return;
                _stamp[j] = stamp;
                const Slot& s = _slots[j];
                if (!s.live || s.trigger || _owners[j].body || !Collides(layer, s.layer)) return;
                Vector3 n;
                float depth;
                if (!shapes::SphereContact(s.shape, centre, contactRadius, n, depth)) return;
                centre += n * depth;
                pos += n * depth;
                grounded = true;
                float vn = Vector3::Dot(v, n);
                if (vn >= 0) return;
                const Collider& other = *_owners[j].collider;
                float e = -vn > kBounceThreshold ? (e0 + other.bounciness) * 0.5f : 0.0f;
                float mu = (f0 + other.friction) * 0.5f;
                float jn = -(1.0f + e) * vn;
                v += n * jn;
                Vector3 vt = v - n * Vector3::Dot(v, n);
                float vtLen = vt.magnitude();
                float drop = mu * jn;
                v -= vtLen <= drop ? vt : vt * (drop / vtLen);
            });
            if (grounded) w *= 1.0f / (1.0f + kContactSpinDamping * dt);
        }
        float wl = w.magnitude();
        if (wl > b.maxAngularVelocity) {
            w *= b.maxAngularVelocity / wl;
            wl = b.maxAngularVelocity;
        }

        Quaternion rot = tr.rotation();
        if (wl > 1e-6f) rot = Quaternion::AngleAxis(wl * dt * Mathf::Rad2Deg, w / wl) * rot;
        b._velocity = v;
        b._angularVelocity = w;
        b._grounded = grounded;
        if (grounded && v.sqrMagnitude() < kSleepLinear * kSleepLinear && wl < kSleepAngular) {
            b._restTime += dt;
            if (b._restTime >= kSleepDelay) b.Sleep();
        } else {
            b._restTime = 0;
        }
        tr.SetPositionAndRotation(pos, rot);
    }
    // Bodies moved: their colliders follow before the trigger pass. Only those that did
    // move: one rebuilt collider costs the trigger pass a second grid rebuild, and resting,
    // sleeping and kinematic bodies are most of them.
    for (const uint32_t i : _bodySlots) {
        if (!_slots[i].live || !_owners[i].body) continue;
        if (Changed(i)) SyncSlot(i);
    }
    EnsureGrid();
}

// The cheap rejections on the grid's own copy of the bounds and layer; only pairs whose
// boxes touch reach the slots.
inline void PhysicsWorld::TestCandidate(const GridEntry& a, const GridEntry& b) {
    if (!((_matrix[a.layer] >> b.layer) & 1u) || !(a.trigger | b.trigger)) return;
    if (a.minX > b.maxX || b.minX > a.maxX || a.minZ > b.maxZ || b.minZ > a.maxZ || a.minY > b.maxY ||
        b.minY > a.maxY)
        return;
    const Owner& oa = _owners[a.slot];
    const Owner& ob = _owners[b.slot];
    if (oa.object == ob.object) return;
    if (oa.body && oa.body == ob.body) return;
    if (!shapes::Overlap(_slots[a.slot].shape, _slots[b.slot].shape)) return;
    _current.push_back(Key(a.slot, b.slot));
}

void PhysicsWorld::FindPairs() {
    EnsureGrid();
    _current.clear();
    // Two volumes sharing several cells meet in each; the pair belongs to the one cell where
    // their rectangles' intersection begins, the corner (max x0, max z0), so it is tested once.
    // (Cells grow with the bound they are taken of, so the column of the larger of two left
    // edges is the larger of their columns: the corner's column is this cell's when one of
    // the two starts its column here; the same for rows.)
    const uint32_t nb = _grid.bucketCount();
    for (uint32_t bk = 0; bk < nb; ++bk) {
        const std::span<const GridEntry> cell = _grid.bucket(bk);
        const size_t n = cell.size();
        if (n < 2) continue;
        // Past the cheap rejections: the corner rule, then the slots.
        auto owned = [&](const GridEntry& a, const GridEntry& b) {
            if ((a.edges | b.edges) != (GridEntry::kFirstColumn | GridEntry::kFirstRow)) return;
            TestCandidate(a, b);
        };
        // A crowded bucket is tested column by column, four entries at a time; a small one
        // one by one, where loading the columns would cost more than it saves.
        const bool columns = n >= kScanMinEntries;
        bool loaded = false;
        auto scan = [&](size_t p, size_t q0, size_t q1) {
            const GridEntry& a = cell[p];
            if (columns) {
                if (!loaded) {
                    _scan.Load(cell);
                    loaded = true;
                }
                _scan.ForEachNear(a, q0, q1, [&](size_t q) { owned(a, cell[q]); });
                return;
            }
            for (size_t q = q0; q < q1; ++q) {
                const GridEntry& b = cell[q];
                // All of the cheap rejections at once, without a branch each: most
                // candidates fail one of them at random.
                const bool near = ((a.trigger | b.trigger) != 0) & (b.cx == a.cx) & (b.cz == a.cz) &
                                  !(a.minX > b.maxX) & !(b.minX > a.maxX) & !(a.minZ > b.maxZ) &
                                  !(b.minZ > a.maxZ) & !(a.minY > b.maxY) & !(b.minY > a.maxY);
                if (near) owned(a, b);
            }
        };
        if (cell[0].layer == cell[n - 1].layer) {  // one layer only (the list is by layer)
            if (!((_matrix[cell[0].layer] >> cell[0].layer) & 1u)) continue;
            for (size_t p = 0; p + 1 < n; ++p) scan(p, p + 1, n);
            continue;
        }
        // The cell lists its volumes by layer: pairs of groups whose layers never meet are
        // passed over whole, so a crowd of shots that ignore each other costs its length and
        // not its square.
        // The groups' bounds are found once: group g is [bounds[g], bounds[g + 1]).
        uint32_t bounds[33];
        size_t groups = 0;
        for (size_t g = 0; g < n; ++g)
            if (g == 0 || cell[g].layer != cell[g - 1].layer) bounds[groups++] = uint32_t(g);
        bounds[groups] = uint32_t(n);
        for (size_t a = 0; a < groups; ++a) {
            const uint32_t mask = _matrix[cell[bounds[a]].layer];
            for (size_t b = a; b < groups; ++b) {
                if (!((mask >> cell[bounds[b]].layer) & 1u)) continue;
                for (size_t p = bounds[a]; p < bounds[a + 1]; ++p) scan(p, std::max<size_t>(p + 1, bounds[b]), bounds[b + 1]);
            }
        }
    }
    // Large volumes against everything else, and against each other.
    const std::span<const GridEntry> large = _grid.large(), small = _grid.small();
    for (size_t p = 0; p < large.size(); ++p) {
        for (const GridEntry& b : small) TestCandidate(large[p], b);
        for (size_t q = p + 1; q < large.size(); ++q) TestCandidate(large[p], large[q]);
    }
    SortKeys(_current, _sortScratch, uint32_t(_slots.size()));
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());

    // Diff against the last step: leaves first, then enters, both in key order.
    _events.clear();
    _enters.clear();
    _nextPairs.clear();
    size_t p = 0, c = 0;
    auto collider = [&](uint32_t slot) { return _owners[slot].collider; };
    while (p < _pairs.size() || c < _current.size()) {
        if (p < _pairs.size() && _pairs[p].dead) {  // ended when a collider left; reported then
            ++p;
            continue;
        }
        if (c == _current.size() || (p < _pairs.size() && _pairs[p].key < _current[c])) {
            const Pair& old = _pairs[p++];
            if (old.notified) {
                uint32_t a = uint32_t(old.key >> 32), b = uint32_t(old.key & 0xffffffffu);
                _events.push_back({collider(a), collider(b), old.key, false});
            }
        } else if (p == _pairs.size() || _current[c] < _pairs[p].key) {
            uint64_t k = _current[c++];
            _nextPairs.push_back({k, false});
            uint32_t a = uint32_t(k >> 32), b = uint32_t(k & 0xffffffffu);
            _enters.push_back({collider(a), collider(b), k, true});
        } else {
            _nextPairs.push_back(_pairs[p]);
            if (!_pairs[p].notified) {  // never reported (its enter was cut short): report now
                uint32_t a = uint32_t(_pairs[p].key >> 32), b = uint32_t(_pairs[p].key & 0xffffffffu);
                _enters.push_back({collider(a), collider(b), _pairs[p].key, true});
            }
            ++p;
            ++c;
        }
    }
    _events.insert(_events.end(), _enters.begin(), _enters.end());
    _pairs.swap(_nextPairs);
    _deadPairs = 0;
    IndexPairs();
}

// The pair keys hold two slot numbers, each below `slots`: a least-significant-digit radix
// sort over just the bits those use is linear where a comparison sort of a step's thousand
// pairs is not, and allocation-free once the scratch has grown.
void PhysicsWorld::SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch, uint32_t slots) {
    if (keys.size() < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    constexpr int kDigitBits = 8;
    constexpr size_t kBuckets = size_t(1) << kDigitBits;
    const int bits = std::max(1, int(std::bit_width(slots)));
    scratch.resize(keys.size());
    std::vector<uint64_t>* from = &keys;
    std::vector<uint64_t>* to = &scratch;
    for (const int base : {0, 32})
        for (int shift = base; shift < base + bits; shift += kDigitBits) {
            size_t count[kBuckets + 1] = {};
            for (const uint64_t k : *from) ++count[((k >> shift) & (kBuckets - 1)) + 1];
            for (size_t b = 1; b <= kBuckets; ++b) count[b] += count[b - 1];
            for (const uint64_t k : *from) (*to)[count[(k >> shift) & (kBuckets - 1)]++] = k;
            std::swap(from, to);
        }
    if (from != &keys) keys.swap(scratch);
}

void PhysicsWorld::IndexPairs() {
    // A counting sort of the pairs by slot; each slot's list keeps the pairs' key order.
    _pairFirst.assign(_slots.size() + 1, 0);
    for (const Pair& p : _pairs) {
        ++_pairFirst[size_t(p.key >> 32) + 1];
        ++_pairFirst[size_t(p.key & 0xffffffffu) + 1];
    }
    for (size_t k = 1; k < _pairFirst.size(); ++k) _pairFirst[k] += _pairFirst[k - 1];
    _pairRefs.resize(_pairs.size() * 2);
    for (uint32_t n = 0; n < _pairs.size(); ++n) {
        const uint64_t key = _pairs[n].key;
        _pairRefs[_pairFirst[size_t(key >> 32)]++] = n;
        _pairRefs[_pairFirst[size_t(key & 0xffffffffu)]++] = n;
    }
    // The fill moved every start to the next slot's; shift them back.
    for (size_t k = _pairFirst.size() - 1; k > 0; --k) _pairFirst[k] = _pairFirst[k - 1];
    _pairFirst[0] = 0;
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
    GameObject* go = self.gameObject();
    if (!go || go->isDestroying() || !go->activeInHierarchy()) return;
    const auto& comps = go->components();
    for (size_t k = 0; k < comps.size(); ++k) {
        Behaviour* b = comps[k].get();
        if (b->isDestroying()) continue;
        if (enter)
            b->OnTriggerEnter(other);
        else
            b->OnTriggerExit(other);
        if (!go->activeInHierarchy()) break;
    }
}

void PhysicsWorld::Deliver() {
    ++_delivering;
    for (size_t k = 0; k < _events.size(); ++k) {
        const Event e = _events[k];
        if (e.enter) {
            // Skip pairs that ended since the step found them (a collider was switched off).
            auto it = std::lower_bound(_pairs.begin(), _pairs.end(), Pair{e.key, false});
            if (it == _pairs.end() || it->key != e.key || it->dead) continue;
            it->notified = true;
        }
        Notify(*e.a, *e.b, e.enter);
        Notify(*e.b, *e.a, e.enter);
        DrainLeaves();
    }
    --_delivering;
    _events.clear();
    DrainLeaves();
}

void PhysicsWorld::DrainLeaves() {
    if (_leaves.empty()) return;
    ++_delivering;
    for (size_t k = 0; k < _leaves.size(); ++k) {
        const Event e = _leaves[k];
        Notify(*e.a, *e.b, false);
        Notify(*e.b, *e.a, false);
    }
    _leaves.clear();
    --_delivering;
}

// ---------------------------------------------------------------- queries

int PhysicsWorld::OverlapSphere(Vector3 c, float r, std::span<Collider*> out, int mask, QueryTriggers triggers) {
    SyncForQuery();
    // Each slot is found once at most (its stamp), so room for every slot is room enough, and
    // a find is stored without a capacity check.
    if (_queryIds.size() < _slots.size()) _queryIds.resize(_slots.size() + _slots.size() / 2);
    _queryCount = 0;
    GridRect rect = _grid.RectOf(c.x - r, c.z - r, c.x + r, c.z + r);
    uint32_t stamp = NextStamp();
    WorldShape ball;  // the query as a volume, once (shapes::OverlapsSphere's own form)
    ball.kind = WorldShape::Round;
    ball.c = c;
    ball.y0 = ball.y1 = c.y;
    ball.r = r;
    auto consider = [&](uint32_t j) SW_FORCE_INLINE {
        if (_stamp[j] == stamp) return;
        _stamp[j] = stamp;
        const Slot& s = _slots[j];
        if (!PassesQuery(s, mask, triggers)) return;
        if (shapes::Overlap(s.shape, ball)) _queryIds[_queryCount++] = j;
    };
    // Most volumes near a hit are of other layers (the shots themselves): the grid passes
    // over their groups without reading their slots.
    _grid.ForEachEntryInRect(rect, uint32_t(mask), [&](const GridEntry& e) SW_FORCE_INLINE {
        if ((uint32_t(mask) >> e.layer) & 1u) consider(e.slot);
    });
    if (_hasStrays) _strays.ForEachInRect(rect, consider);
    SortQueryIds();
    size_t n = std::min(out.size(), _queryCount);
    for (size_t k = 0; k < n; ++k) out[k] = _owners[_queryIds[k]].collider;
    return int(n);
}

void PhysicsWorld::SortQueryIds() {
    const size_t n = _queryCount;
    if (n < 2) return;
    const std::span<uint32_t> ids(_queryIds.data(), n);
    uint32_t lo = ids[0], hi = ids[0];
    for (const uint32_t id : ids) {
        lo = std::min(lo, id);
        hi = std::max(hi, id);
    }
    const size_t w0 = lo / 64, w1 = hi / 64;
    if (n < 16 || w1 - w0 + 1 > 2 * n) {
        std::sort(ids.begin(), ids.end());
        return;
    }
    // Dense enough (a hit among a crowd): the ids as bits, read back in order, beat a sort.
    if (_idBits.size() <= w1) _idBits.resize(w1 + 1, 0);
    for (const uint32_t id : ids) _idBits[id / 64] |= uint64_t(1) << (id % 64);
    size_t k = 0;
    for (size_t w = w0; w <= w1; ++w) {
        for (uint64_t bits = _idBits[w]; bits; bits &= bits - 1)
            ids[k++] = uint32_t(w * 64 + size_t(std::countr_zero(bits)));
        _idBits[w] = 0;
    }
}

void PhysicsWorld::OverlapSphere(Vector3 c, float r, std::vector<Collider*>& out, int mask, QueryTriggers triggers) {
    out.clear();
    OverlapSphere(c, r, std::span<Collider*>(), mask, triggers);
    for (size_t k = 0; k < _queryCount; ++k) out.push_back(_owners[_queryIds[k]].collider);
}

int PhysicsWorld::Raycast(Vector3 o, Vector3 d, float maxDist, int mask, QueryTriggers triggers,
                          std::span<RaycastHit> out, bool firstOnly) {
    SyncForQuery();
    float len = d.magnitude();
    if (len < 1e-9f || out.empty() || !(maxDist >= 0)) return 0;
    d /= len;
    int count = 0;
    const int capacity = int(out.size());
    uint32_t stamp = NextStamp();
    auto consider = [&](uint32_t j) SW_FORCE_INLINE {
        if (_stamp[j] == stamp) return;
        _stamp[j] = stamp;
        const Slot& s = _slots[j];
        if (!PassesQuery(s, mask, triggers)) return;
        float t;
        Vector3 n;
        if (!shapes::Raycast(s.shape, o, d, maxDist, t, n)) return;
        RaycastHit hit{_owners[j].collider, o + d * t, n, t};
        // Keep the nearest `capacity` hits, sorted; ties by slot, so the order the cells and
        // the strays are visited in never shows.
        int at = count;
        while (at > 0 && (out[size_t(at - 1)].distance > t ||
                          (out[size_t(at - 1)].distance == t && uint32_t(out[size_t(at - 1)].collider->_slot) > j)))
            --at;
        if (at >= capacity) return;
        int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) out[size_t(k)] = out[size_t(k - 1)];
        out[size_t(at)] = hit;
        if (count < capacity) ++count;
    };
    _grid.ForEachLarge(consider);
    if (_hasStrays) _strays.ForEachLarge(consider);

    // Walk the cells under the ray (X/Z), clipped to the extent of the small items.
    if (_hasWalkExtent) {
        float t0 = 0, t1 = maxDist;
        const float lo[2] = {_walkExtent.min.x, _walkExtent.min.z}, hi[2] = {_walkExtent.max.x, _walkExtent.max.z};
        const float oo[2] = {o.x, o.z}, dd[2] = {d.x, d.z};
        bool inside = true;
        for (int a = 0; a < 2 && inside; ++a) {
            if (std::abs(dd[a]) < 1e-9f) {
                if (oo[a] < lo[a] || oo[a] > hi[a]) inside = false;
                continue;
            }
            float ta = (lo[a] - oo[a]) / dd[a], tb = (hi[a] - oo[a]) / dd[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) inside = false;
        }
        if (inside) {
            const float cs = _grid.cellSize();
            Vector3 p = o + d * t0;
            GridRect start = _grid.RectOf(p.x, p.z, p.x, p.z);
            int32_t cx = start.x0, cz = start.z0;
            int32_t sx = d.x > 0 ? 1 : -1, sz = d.z > 0 ? 1 : -1;
            const float inf = Physics::Infinity;
            float tdx = std::abs(d.x) > 1e-9f ? cs / std::abs(d.x) : inf;
            float tdz = std::abs(d.z) > 1e-9f ? cs / std::abs(d.z) : inf;
            float tmx = std::abs(d.x) > 1e-9f ? t0 + ((sx > 0 ? float(cx + 1) * cs - p.x : p.x - float(cx) * cs) / std::abs(d.x)) : inf;
            float tmz = std::abs(d.z) > 1e-9f ? t0 + ((sz > 0 ? float(cz + 1) * cs - p.z : p.z - float(cz) * cs) / std::abs(d.z)) : inf;
            for (int guard = 0; guard < 1 << 20; ++guard) {
                _grid.ForEachInCell(cx, cz, consider);
                if (_hasStrays) _strays.ForEachInCell(cx, cz, consider);
                float tnext = std::min(tmx, tmz);
                // Strictly nearer: a hit just on the next cell's edge could tie with one there.
                if (firstOnly && count > 0 && out[0].distance < tnext) break;
                if (tnext > t1) break;
                if (tmx < tmz) {
                    cx += sx;
                    tmx += tdx;
                } else {
                    cz += sz;
                    tmz += tdz;
                }
            }
        }
    }
    return count;
}

}  // namespace engine
