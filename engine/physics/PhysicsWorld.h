#pragma once
// The physics server: flat arrays of collider slots and bodies, the shared grid, the trigger
// pair lists. Components register with it; game code uses Physics.h.
//
// A step brings every collider up to date and rebuilds the grid. Queries between steps only
// rebuild the colliders that changed since: the world watches each collider's transform,
// which tells it once when its pose (or its object's layer) changes, and registration queues
// the new ones. A rebuilt collider that left the cells it is filed under in the grid is kept
// on a stray list that queries test one by one until the next grid rebuild (a crowd's moves
// between two steps leave few of them: rebuilding from a query measured dearer than reading
// them). (A collider that changed layer is a stray too: a query skips grid entries of layers
// it does not ask for.)
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/CellScan.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/SortedGrid.h"

namespace engine {

class GameObject;

class PhysicsWorld final : public FrameSystem, private TransformWatcher {
public:
    /// The one physics world; registers itself with the engine world on first use.
    static PhysicsWorld& Get();

    int order() const override { return -100; }
    void OnFixedStep(float dt) override { Step(dt); }
    void OnWorldReset() override;

    void Step(float dt);
    /// Everything up to date: poses, layers, the colliders' own fields, bodies, obstacles.
    void Sync();

    void Register(Collider& c);
    /// `notify`: report the leave of every touching pair now.
    void Unregister(Collider& c, bool notify);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    // Settings.
    uint32_t layerMask(int layer) const { return _matrix[layer & 31]; }
    void SetIgnore(int a, int b, bool ignore);
    Vector3 gravity = {0, -9.81f, 0};
    float cellSize() const { return _grid.cellSize(); }
    void SetCellSize(float size);
    void ResetSettings();

    // Queries.
    int OverlapSphere(Vector3 c, float r, std::span<Collider*> out, int mask, QueryTriggers triggers);
    void OverlapSphere(Vector3 c, float r, std::vector<Collider*>& out, int mask, QueryTriggers triggers);
    int Raycast(Vector3 o, Vector3 d, float maxDist, int mask, QueryTriggers triggers, std::span<RaycastHit> out,
                bool firstOnly);

    /// The world volume of a registered collider as of the last sync or query.
    const WorldShape* shapeOf(const Collider& c) const {
        return c._slot >= 0 ? &_slots[size_t(c._slot)].shape : nullptr;
    }
    /// Registered colliders marked as navigation obstacles (slot order), as of the last sync.
    const std::vector<uint32_t>& navObstacleSlots() const { return _obstacles; }
    const WorldShape& slotShape(uint32_t slot) const { return _slots[slot].shape; }
    Collider* slotCollider(uint32_t slot) const { return _owners[slot].collider; }

    int colliderCount() const { return _liveCount; }
    int touchingPairCount() const { return int(_pairs.size()) - _deadPairs; }

private:
    PhysicsWorld();

    // What a collider's world volume was built from, so an unmoved, unchanged collider is
    // not rebuilt: its transform's version and the fields of the collider that shape it (its
    // layer and trigger flag are compared with the slot's own).
    struct Source {
        uint32_t version = 0;
        Vector3 center{};
        Vector3 size{};  // sphere: (radius, 0, 0); capsule: (radius, height, 0); box: size
        bool operator==(const Source&) const = default;
    };
    // A slot's fields are split by the passes that read them, so that each pass over a
    // crowd of thousands of colliders streams through only what it needs: the arrays
    // together outgrow the core's cache, and one 256-byte slot each used to cost a miss per
    // field group per step.
    //
    // Slot: what queries, the grid rebuild and the pair tests read on every candidate.
    struct Slot {
        WorldShape shape;
        GridRect rect;
        int32_t layer = 0;
        bool live = false;
        bool built = false;  // shape, rect and source are valid
        bool trigger = false;
        bool large = false;
    };
    // Owner: where a slot's volume comes from, read by the sync of every step.
    struct alignas(64) Owner {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        GameObject* object = nullptr;
        Transform* transform = nullptr;
        Source source;
    };
    // Filing: where the grids list a slot, written by each grid rebuild and read by queries.
    struct Filing {
        GridRect filed;      // the cells the grid lists this slot under, while inGrid
        GridRect strayRect;  // the cells the stray grid lists it under, while stray
        int32_t filedLayer = 0;  // the layer its grid entries carry, while inGrid
        bool inGrid = false;  // the grid has entries for this slot (perhaps of a collider since gone)
        bool stray = false;   // in the stray grid
    };
    // Watch: what a moving transform's notice touches, kept apart so a crowd's moves do not
    // pull the slots into the cache.
    struct Watch {
        int32_t nextOnTransform = -1;  // the next slot on the same transform (its watch tag is the first)
        bool queued = false;    // in _queued
        bool obstacle = false;  // in _obstacles
    };
    struct Pair {
        uint64_t key;
        bool notified;
        bool dead = false;  // one of its colliders left since the step; dropped at the next
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Event {
        Collider* a;
        Collider* b;
        uint64_t key;
        bool enter;
    };

    static uint64_t Key(uint32_t a, uint32_t b) {
        return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
    }
    /// What the collider's fields that shape its volume are now (see Source::size).
    static Vector3 SizeOf(const Collider& c) {
        switch (c.shape()) {
            case ColliderShape::Sphere: return {static_cast<const SphereCollider&>(c).radius, 0, 0};
            case ColliderShape::Capsule: {
                auto& cc = static_cast<const CapsuleCollider&>(c);
                return {cc.radius, cc.height, 0};
            }
            case ColliderShape::Box: break;
        }
        return static_cast<const BoxCollider&>(c).size;
    }
    /// Whether slot i must be rebuilt: its transform, the collider's shaping fields, its
    /// owner's layer or trigger flag differ from what the slot was built from. Read straight
    /// from the owner, with no copy of a Source made first: that copy, stored field by field
    /// and read back whole, stalled every slot of a step.
    bool Changed(uint32_t i) const {
        const Slot& s = _slots[i];
        const Owner& o = _owners[i];
        const Collider& c = *o.collider;
        return !s.built || o.transform->version() != o.source.version || !(c.center == o.source.center) ||
               !(SizeOf(c) == o.source.size) || s.layer != o.object->layer() || s.trigger != c.isTrigger;
    }
    /// Rebuilds slot i from its owner (and records what it was built from).
    void SyncSlot(uint32_t i);
    /// Asks the cache for what syncing slot i will read (a no-op for a free slot).
    void Prefetch(uint32_t i) const;
    void OnTransformChanged(Transform& t) override;
    void Queue(uint32_t i) {
        Watch& w = _watch[i];
        if (w.queued) return;
        w.queued = true;
        _queued.push_back(i);
    }
    /// Rebuilds the queued slots and re-arms their transforms.
    void SyncQueued();
    /// What a query needs: the queued slots rebuilt, and the grid or the strays covering them.
    void SyncForQuery();
    // A filed slot's grid entries hold its cells and layer as they are now, so queries may
    // reject on an entry's layer without reading the slot; any other slot is on the strays.
    bool Filed(uint32_t i) const {
        const Slot& s = _slots[i];
        const Filing& f = _filing[i];
        return !_gridStale && f.inGrid && s.rect == f.filed && s.layer == f.filedLayer;
    }
    void GrowWalkExtent(const Aabb& b);
    void RebuildGrid();
    void EnsureGrid() {
        if (_gridDirty) RebuildGrid();
    }
    void StepBodies(float dt);
    void FindPairs();
    void TestCandidate(const GridEntry& a, const GridEntry& b);
    void Deliver();
    void DrainLeaves();
    void Notify(Collider& self, Collider& other, bool enter);
    bool Collides(int layerA, int layerB) const { return (_matrix[layerA & 31] >> (layerB & 31)) & 1u; }
    bool PassesQuery(const Slot& s, int mask, QueryTriggers triggers) const {
        return s.live && s.built && ((uint32_t(mask) >> (s.layer & 31)) & 1u) &&
               !(triggers == QueryTriggers::Ignore && s.trigger);
    }
    uint32_t NextStamp();

    SortedGrid _grid;
    bool _gridDirty = true;   // differs from the slots (the step rebuilds it)
    bool _gridStale = true;   // its cells cannot be trusted at all (cell size changed)
    std::vector<uint32_t> _queued;  // slots to rebuild before the next query
    // Slots rebuilt since the grid was that the grid does not list where they are now; the
    // next grid rebuild empties it. Queries read both grids.
    SpatialGrid _strays;
    bool _hasStrays = false;
    Aabb _walkExtent;  // the rays' cell walk: _extent grown by every volume rebuilt since
    bool _hasWalkExtent = false;
    // One entry per slot each (see Slot).
    std::vector<Slot> _slots;
    std::vector<Owner> _owners;
    std::vector<Filing> _filing;
    std::vector<Watch> _watch;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _stamp;

    uint32_t _stampValue = 0;
    int _liveCount = 0;
    std::vector<Rigidbody*> _bodies;
    bool _bodiesChanged = false;
    std::vector<uint32_t> _obstacles;
    std::vector<uint32_t> _bodySlots;  // slots on an object with a rigid body, as of the last sync
    Aabb _extent;  // of every grid item not in the large list
    bool _hasExtent = false;

    CellScan _scan;  // the bucket the pair search is in, when it is crowded
    std::vector<uint64_t> _current;
    std::vector<Pair> _pairs;
    int _deadPairs = 0;
    // The pairs of each slot as of the last step, as indices into _pairs in key order (slot
    // s has _pairRefs[_pairFirst[s], _pairFirst[s + 1])), so a collider that leaves finds its
    // own pairs without a pass over all of them.
    std::vector<uint32_t> _pairFirst;
    std::vector<uint32_t> _pairRefs;
    void IndexPairs();
    static void SortKeys(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch, uint32_t slots);
    std::vector<uint64_t> _sortScratch;
    std::vector<Pair> _nextPairs;
    std::vector<Event> _events;
    std::vector<Event> _enters;
    std::vector<Event> _leaves;
    int _delivering = 0;

    std::vector<uint32_t> _queryIds;  // a query's finds (the first _queryCount), unique; SortQueryIds puts them in slot order
    size_t _queryCount = 0;
    std::vector<uint64_t> _idBits;    // all zero between queries
    void SortQueryIds();
    std::vector<uint32_t> _cellScratch;  // one cell's slots, for the bodies' contacts
    std::vector<RaycastHit> _hitScratch;

    uint32_t _matrix[32];
};

}  // namespace engine
