// The battle's worst case for collision and steering, through our grid and side by side
// through Bullet's collision world and DetourCrowd:
//   2 000 moving trigger spheres (shots), 300 moving enemy capsules, 40 static triggers
//   (plus the tower and its range volume), one fixed step (0.02 s) per iteration;
//   300 agents walking to the tower, sent back to the edge once they reach it.
// Every variant sees the same positions from the same generator. Counters: us_per_step,
// allocs_per_step, pairs (touching trigger pairs after the step); the query row reports
// us_per_query and allocs_per_query.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr int kShots = 2000, kEnemies = 300, kStatics = 40;
constexpr float kHalf = 30.0f;  // the field is 60 m square
constexpr float kDt = 0.02f;
// The Bullet variant uses these numbers as bit positions, so layer 10 becomes 1 << 10 = 1024. Each
// has to stay below 31 to fit a positive int.
constexpr int kLayerDefault = 0, kLayerPlayer = 8, kLayerEnemy = 9, kLayerItem = 10;
// Together 2.5 m, the closest an agent's centre can come to the tower's axis without overlap.
// Arrived tests for 3.3 m, which must stay larger or no agent would ever be sent back.
constexpr float kTowerRadius = 2.0f, kAgentRadius = 0.5f;

// A linear congruential generator whose 32-bit wraparound is part of the sequence. Equal seeds
// give equal numbers with any standard library, which the std distributions do not promise.
struct Rng {
    uint32_t s;
    float Next() {  // 0..1
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat soonest, so the top 24 are used. They fit a
        // float exactly, and the largest gives 16777215 / 16777216, so the result stays below 1.
        return float(s >> 8) / float(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Positions of every mover, advanced identically for each variant.
struct Movers {
    std::vector<Vector3> pos, vel;
    void Init(int n, float speed, float y, uint32_t seed) {
        Rng r{seed};
        pos.resize(size_t(n));
        vel.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            // A braced list is evaluated left to right, so x is always drawn before z. As plain
            // function arguments the order would be up to the compiler, and the scene could
            // differ.
            pos[size_t(i)] = {r.Range(-kHalf, kHalf), y, r.Range(-kHalf, kHalf)};
            float a = r.Range(0, 6.2831853f);
            vel[size_t(i)] = {std::cos(a) * speed, 0, std::sin(a) * speed};
        }
    }
    // The velocity flips after the mover has crossed the edge, so it can be outside by up to one
    // step: 10 * 0.02 = 0.2 m for a shot. Code that uses the positions must accept values slightly
    // beyond kHalf.
    void Step() {
        for (size_t i = 0; i < pos.size(); ++i) {
            Vector3& p = pos[i];
            Vector3& v = vel[i];
            p += v * kDt;
            if (p.x < -kHalf || p.x > kHalf) v.x = -v.x;
            if (p.z < -kHalf || p.z > kHalf) v.z = -v.z;
        }
    }
};

// Fixed seeds make each instance identical, so each benchmark can build its own and still see the
// same scene. Shots, enemies and statics share the height of 1 m, so they meet in one plane.
struct Workload {
    Movers shots, enemies;
    std::vector<Vector3> statics;
    Workload() {
        shots.Init(kShots, 10.0f, 1.0f, 1);
        enemies.Init(kEnemies, 3.0f, 1.0f, 2);
        Rng r{3};
        for (int i = 0; i < kStatics; ++i) statics.push_back({r.Range(-kHalf, kHalf), 1.0f, r.Range(-kHalf, kHalf)});
    }
};

using Clock = std::chrono::steady_clock;

// Times one step per benchmark iteration and reports time and allocations per step; `pairs`
// is read once the steps are done (-1: not reported).
template <class Step, class Pairs>
void TimeSteps(benchmark::State& state, Step& step, Pairs&& pairs) {
    // Timed by hand next to the library's own timer so the counters are per step: 0.5 s over 1000
    // steps gives 500 us. The allocation counter is read outside the clocked span, and pairs() is
    // called after the loop, so neither adds to the time.
    double seconds = 0;
    uint64_t allocs = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        uint64_t a0 = bench::AllocationCount();
        auto t0 = Clock::now();
        step();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        allocs += bench::AllocationCount() - a0;
        ++steps;
    }
    state.counters["us_per_step"] = seconds * 1e6 / double(steps);
    state.counters["allocs_per_step"] = double(allocs) / double(steps);
    if (int n = pairs(); n >= 0) state.counters["pairs"] = n;
}

// ------------------------------------------------------------------ ours: collision

// The battle's colliders in our world, moved each step to the workload's positions.
struct OurBattle {
    Workload w;
    // Index i here follows index i of the matching Movers in w. The world holds the objects, so
    // these pointers end with the reset in the destructor.
    std::vector<Transform*> shots, enemies;

    // The world and the physics settings are global and would carry over from an earlier
    // benchmark. Both are reset first, and the layer rules and cell size are set afterwards
    // because the reset would undo them.
    explicit OurBattle(float cellSize) {
        World::Reset();
        Physics::ResetSettings();
        // Without this rule the shots alone could form 2000 * 1999 / 2 = 1,999,000 pairs.
        Physics::IgnoreLayerCollision(kLayerItem, kLayerItem);
        Physics::IgnoreLayerCollision(kLayerEnemy, kLayerEnemy);
        Physics::SetCellSize(cellSize);
        // No position is given to shots or enemies here; the first Move places them, so a step has
        // to run before anything is queried.
        for (int i = 0; i < kShots; ++i) {
            GameObject* go = GameObject::Create("shot");
            go->SetLayer(kLayerItem);
            auto* c = go->AddComponent<SphereCollider>();
            c->radius = 0.25f;
            c->isTrigger = true;
            shots.push_back(&go->transform());
        }
        for (int i = 0; i < kEnemies; ++i) {
            GameObject* go = GameObject::Create("enemy");
            go->SetLayer(kLayerEnemy);
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = 0.5f;
            c->height = 2.0f;
            enemies.push_back(&go->transform());
        }
        for (int i = 0; i < kStatics; ++i) {
            GameObject* go = GameObject::Create("zone");
            go->SetLayer(kLayerDefault);
            go->transform().SetPosition(w.statics[size_t(i)]);
            auto* c = go->AddComponent<SphereCollider>();
            c->radius = 1.5f;
            c->isTrigger = true;
        }
        GameObject* tower = GameObject::Create("tower");
        // Shares the shots' layer, so the rule above also rules out pairs of shot and tower. The
        // Bullet variant gets the same effect from the tower's mask.
        tower->SetLayer(kLayerItem);
        tower->AddComponent<CapsuleCollider>()->radius = kTowerRadius;
        GameObject* range = GameObject::Create("range");
        range->SetLayer(kLayerPlayer);
        auto* rc = range->AddComponent<SphereCollider>();
        rc->radius = 8;
        rc->isTrigger = true;
    }
    // Leaves no objects or layer rules behind for the benchmark that runs next in this process.
    ~OurBattle() {
        World::Reset();
        Physics::ResetSettings();
    }
    // Separate from Step so the query benchmark can shift everything again after the simulation
    // without running another one.
    void Move() {
        w.shots.Step();
        w.enemies.Step();
        for (int i = 0; i < kShots; ++i) shots[size_t(i)]->SetPosition(w.shots.pos[size_t(i)]);
        for (int i = 0; i < kEnemies; ++i) enemies[size_t(i)]->SetPosition(w.enemies.pos[size_t(i)]);
    }
    void Step() {
        Move();
        Physics::Simulate(kDt);
    }
};

void BM_Collision_Ours(benchmark::State& state) {
    OurBattle battle(float(state.range(0)));
    auto step = [&] { battle.Step(); };
    for (int i = 0; i < 50; ++i) step();  // warm: grid buckets and pair lists at their size
    TimeSteps(state, step, [] { return Physics::touchingPairCount(); });
}
BENCHMARK(BM_Collision_Ours)->ArgName("cell_m")->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ ours: queries

// What area skills and targeting ask in one frame of the same battle: every enemy looks 3 m
// around itself and casts a ray at the tower. With `moved` 0 the queries come straight after
// the step; with 1 every shot and enemy moves again first (the frame's own movement, which
// the first query must take in) and each enemy steps once more right before its own queries.
// The timed part is the queries and those last moves; us_per_query divides it by the 600.
void BM_Queries_Ours(benchmark::State& state) {
    const bool moved = state.range(0) != 0;
    OurBattle battle(4.0f);
    std::vector<Collider*> found;
    // Reused by each sphere query. The room reserved here keeps the vector's growth out of the
    // allocation count while a query finds up to 256 colliders.
    found.reserve(256);
    double seconds = 0;
    uint64_t allocs = 0;
    int64_t queries = 0, hits = 0, overlaps = 0;
    // Warm-up and measured frames do the same work; an untimed one returns before adding to
    // seconds, allocs and queries. The simulation step and the mass move lie before the clock
    // starts.
    auto frame = [&](bool timed) {
        battle.Step();
        if (moved) battle.Move();
        uint64_t a0 = bench::AllocationCount();
        auto t0 = Clock::now();
        for (int i = 0; i < kEnemies; ++i) {
            Transform& t = *battle.enemies[size_t(i)];
            // Moves and queries alternate, so the cost of taking in one changed transform at a
            // time is part of the result. The nudge does not build up, since the next Step sets
            // the position from the workload again.
            if (moved) t.SetPosition(t.position() + Vector3{0.01f, 0, 0});
            const Vector3 p = t.position();
            Physics::OverlapSphere(p, 3.0f, found);
            overlaps += int64_t(found.size());
            // Enemies are at height 1 too, so the ray is level. Its length limit is the full
            // distance, so it ends on the tower's axis, inside the collider.
            const Vector3 to = Vector3{0, 1, 0} - p;
            RaycastHit hit;
            if (Physics::Raycast(p, to, hit, to.magnitude())) ++hits;
        }
        if (!timed) return;
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        allocs += bench::AllocationCount() - a0;
        // One sphere and one ray per enemy, 600 a frame.
        queries += 2 * kEnemies;
    };
    for (int i = 0; i < 50; ++i) frame(false);
    // These two also count during warm-up frames, unlike the timed totals, so they start again
    // from zero.
    overlaps = hits = 0;
    for (auto _ : state) frame(true);
    // hits is not reported, so this keeps the compiler from dropping the work behind it.
    benchmark::DoNotOptimize(hits);
    state.counters["us_per_query"] = seconds * 1e6 / double(std::max<int64_t>(queries, 1));
    state.counters["allocs_per_query"] = double(allocs) / double(std::max<int64_t>(queries, 1));
    // Half of the queries are spheres, hence queries / 2: 300 spheres finding 1500 colliders give
    // 5.
    state.counters["found_per_sphere"] = double(overlaps) / double(std::max<int64_t>(queries / 2, 1));
}
BENCHMARK(BM_Queries_Ours)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ Bullet: collision

void BM_Collision_Bullet(benchmark::State& state) {
    Workload w;
    // The world keeps pointers to the three objects before it. Locals are destroyed in reverse
    // order, so it goes first and this order must be kept.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btSphereShape shotShape(0.25f), zoneShape(1.5f), rangeShape(8.0f);
    // Bullet measures a capsule's height between the centres of its end caps. The enemy is
    // therefore 1.0 + 2 * 0.5 = 2.0 m tall, the height our own collider is given as a whole.
    btCapsuleShape enemyShape(0.5f, 1.0f), towerShape(kTowerRadius, 2.0f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // The object is owned by objects and the caller gets a plain pointer. That pointer stays valid
    // while the vector grows, because only the unique_ptr moves.
    auto add = [&](btCollisionShape* shape, Vector3 at, bool trigger, bool isStatic, int group, int mask) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin({at.x, at.y, at.z});
        o->setWorldTransform(t);
        int flags = isStatic ? btCollisionObject::CF_STATIC_OBJECT : 0;
        // Bullet still finds contacts for an object with this flag. The step below reads it back
        // to tell triggers from solid bodies.
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        // Bullet pairs two objects only if each one's group is in the other's mask, so a mask of
        // ~gItem on the shots is enough to drop shot against shot.
        world.addCollisionObject(o.get(), group, mask);
        objects.push_back(std::move(o));
        return objects.back().get();
    };
    const int gItem = 1 << kLayerItem, gEnemy = 1 << kLayerEnemy, gDefault = 1 << kLayerDefault,
              gPlayer = 1 << kLayerPlayer;
    std::vector<btCollisionObject*> shots, enemies;
    for (int i = 0; i < kShots; ++i)
        shots.push_back(add(&shotShape, w.shots.pos[size_t(i)], true, false, gItem, ~gItem));
    for (int i = 0; i < kEnemies; ++i)
        enemies.push_back(add(&enemyShape, w.enemies.pos[size_t(i)], false, false, gEnemy, ~gEnemy));
    for (int i = 0; i < kStatics; ++i) add(&zoneShape, w.statics[size_t(i)], true, true, gDefault, ~0);
    add(&towerShape, {0, 1, 0}, false, true, gItem, ~gItem);
    add(&rangeShape, {0, 0, 0}, true, true, gPlayer, ~0);

    // Kept outside the step so their capacity is reused; once they have grown, a step need not
    // allocate for them.
    std::vector<std::pair<const void*, const void*>> prev, cur, entered, left;
    auto step = [&] {
        w.shots.Step();
        w.enemies.Step();
        for (int i = 0; i < kShots; ++i) {
            const Vector3& p = w.shots.pos[size_t(i)];
            // Edits the transform in place. The detection call below refreshes the bounding boxes
            // itself, so no separate update is needed.
            shots[size_t(i)]->getWorldTransform().setOrigin({p.x, p.y, p.z});
        }
        for (int i = 0; i < kEnemies; ++i) {
            const Vector3& p = w.enemies.pos[size_t(i)];
            enemies[size_t(i)]->getWorldTransform().setOrigin({p.x, p.y, p.z});
        }
        world.performDiscreteCollisionDetection();
        // Touching pairs (a trigger in each), then the same enter/leave diff we make.
        cur.clear();
        int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject* a = pm->getBody0();
            const btCollisionObject* b = pm->getBody1();
            // Skips pairs of two solid bodies, such as an enemy against the tower, so that only
            // pairs with a trigger are counted.
            if (!(a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
                !(b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                continue;
            // A manifold alone does not prove contact: Bullet can keep one for bodies that are
            // merely close, with points at a positive distance. One point at zero or less is
            // enough.
            bool touching = false;
            for (int c = 0; c < pm->getNumContacts() && !touching; ++c)
                touching = pm->getContactPoint(c).getDistance() <= 0;
            // Ordering the two addresses gives a pair one spelling whichever body Bullet lists
            // first; otherwise the difference below could report the same pair as both left and
            // entered.
            if (touching) cur.push_back(a < b ? std::make_pair<const void*, const void*>(a, b)
                                              : std::make_pair<const void*, const void*>(b, a));
        }
        // set_difference needs both ranges sorted; prev already is, being the cur of the step
        // before. With prev {A, B} and cur {B, C}, entered becomes {C} and left {A}.
        std::sort(cur.begin(), cur.end());
        entered.clear();
        left.clear();
        std::set_difference(cur.begin(), cur.end(), prev.begin(), prev.end(), std::back_inserter(entered));
        std::set_difference(prev.begin(), prev.end(), cur.begin(), cur.end(), std::back_inserter(left));
        // prev now holds this step's pairs, which the pairs counter reads at the end, and cur gets
        // the old buffer to refill.
        prev.swap(cur);
    };
    for (int i = 0; i < 50; ++i) step();
    TimeSteps(state, step, [&] { return int(prev.size()); });
    // objects was declared after world and so is destroyed before it. The world holds bare
    // pointers to them, so each is taken out first.
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Collision_Bullet)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ steering

// Where agents start and restart: evenly round the edge of the field.
Vector3 SpawnPoint(int i, int generation) {
    // Depends on nothing but its arguments, so both steering variants spawn agents at the same
    // places. Each generation turns the angle by 0.7 rad, which brings a returning agent in from
    // another side.
    float a = float(i) * 2.3999632f + float(generation) * 0.7f;
    // Gives 24 to 28 m, inside the 30 m half field. Agent 7 in generation 1 gets 24 + 8 % 5 = 27
    // m.
    float r = 24.0f + float((i + generation) % 5);
    return {std::cos(a) * r, 0, std::sin(a) * r};
}
// Close enough to the tower to attack: the agent goes back to the edge.
bool Arrived(float x, float z) { return x * x + z * z < 3.3f * 3.3f; }

void BM_Steering_Ours(benchmark::State& state) {
    World::Reset();
    GameObject* tower = GameObject::Create("tower");
    auto* body = tower->AddComponent<CapsuleCollider>();
    body->radius = kTowerRadius;
    body->height = 6;
    body->navObstacle = true;
    // Nothing in this benchmark calls Physics::Simulate, so the tower's collider is synchronised
    // by hand before the navigation first steps.
    Physics::SyncTransforms();
    std::vector<NavAgent*> agents;
    std::vector<int> generation(kEnemies, 0);
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* go = GameObject::Create("enemy");
        go->transform().SetPosition(SpawnPoint(i, 0));
        auto* a = go->AddComponent<NavAgent>();
        a->speed = 3;
        a->radius = kAgentRadius;
        a->SetDestination({0, 0, 0});
        agents.push_back(a);
    }
    NavSystem& nav = NavSystem::Get();
    auto step = [&] {
        nav.Step(kDt);
        for (int i = 0; i < kEnemies; ++i) {
            Vector3 p = agents[size_t(i)]->transform()->position();
            // The generation is raised before the call, so an agent's first return uses generation
            // 1, not its original place.
            if (Arrived(p.x, p.z)) agents[size_t(i)]->Warp(SpawnPoint(i, ++generation[size_t(i)]));
        }
    };
    // 200 steps are 4 s, at most 12 m at 3 m/s. Agents start at least 24 m out, so they are still
    // walking in when the timing begins.
    for (int i = 0; i < 200; ++i) step();
    TimeSteps(state, step, [] { return -1; });
    World::Reset();
}
BENCHMARK(BM_Steering_Ours)->Unit(benchmark::kMicrosecond);

// A flat 60 m field with an octagonal hole for the tower, as eight convex quads.
struct FieldNavMesh {
    // Both stay null until Build gets that far. Detour's free functions accept null, so the
    // destructor also copes with a Build that stopped early.
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    bool Build() {
        const float cs = 0.25f, ch = 0.2f;
        const float bmin[3] = {-kHalf, 0, -kHalf}, bmax[3] = {kHalf, 1, kHalf};
        // Distance to the octagon's corners, chosen so its flat sides keep 2.5 m from the centre:
        // 2.5 / cos(22.5 degrees) is about 2.71. The tower is widened by the agent's radius
        // because Detour moves agents as points on the mesh.
        const float hole = (kTowerRadius + kAgentRadius) / std::cos(3.1415927f / 8);
        std::vector<unsigned short> verts;
        auto addVert = [&](float x, float z) {
            // Detour takes vertices as whole cells counted from bmin: -30 becomes 0, 0 becomes 120
            // and 30 becomes 240. Rounding moves a corner by up to half a cell, 0.125 m, on each
            // axis.
            verts.push_back((unsigned short)std::lround((x - bmin[0]) / cs));
            verts.push_back(0);
            verts.push_back((unsigned short)std::lround((z - bmin[2]) / cs));
        };
        for (int i = 0; i < 8; ++i) {  // inner octagon, vertices 0..7
            float a = float(i) * 3.1415927f / 4;
            addVert(std::cos(a) * hole, std::sin(a) * hole);
        }
        for (int i = 0; i < 8; ++i) {  // where the same rays meet the field's edge, 8..15
            float a = float(i) * 3.1415927f / 4;
            float c = std::cos(a), s = std::sin(a);
            // Stretches the ray until its larger component reaches the edge of the square. At 45
            // degrees k is 30 / 0.7071 = 42.4, which lands on the corner (30, 30).
            float k = kHalf / std::max(std::abs(c), std::abs(s));
            addVert(c * k, s * k);
        }
        const int nvp = 6;
        // Each polygon takes 2 * nvp entries, vertices first and then neighbours. 0xffff marks an
        // unused slot, so the quads leave the last two of each half as they are.
        std::vector<unsigned short> polys(size_t(8 * nvp * 2), 0xffff);
        for (int i = 0; i < 8; ++i) {
            int j = (i + 1) % 8;
            unsigned short* p = &polys[size_t(i * nvp * 2)];
            // Clockwise seen from above (Recast's order): inner i -> outer i -> outer j -> inner j.
            p[0] = (unsigned short)i;
            p[1] = (unsigned short)(8 + i);
            p[2] = (unsigned short)(8 + j);
            p[3] = (unsigned short)j;
            // Neighbour slot k belongs to the edge from vertex k to vertex k + 1, so these four
            // must follow the vertex order above. For quad 0 the previous one is (0 + 7) % 8 = 7.
            p[nvp + 0] = (unsigned short)((i + 7) % 8);  // shared with the previous quad
            p[nvp + 1] = 0xffff;                         // field edge
            p[nvp + 2] = (unsigned short)j;              // shared with the next quad
            p[nvp + 3] = 0xffff;                         // tower wall
        }
        // The default query filter accepts a polygon only if it shares a flag bit with the filter,
        // so zeros here would leave nothing to walk on.
        std::vector<unsigned short> flags(8, 1);
        std::vector<unsigned char> areas(8, 0);
        dtNavMeshCreateParams params{};
        params.verts = verts.data();
        params.vertCount = int(verts.size() / 3);
        params.polys = polys.data();
        params.polyAreas = areas.data();
        params.polyFlags = flags.data();
        params.polyCount = 8;
        params.nvp = nvp;
        params.walkableHeight = 2.0f;
        params.walkableRadius = kAgentRadius;
        params.walkableClimb = 0.4f;
        std::copy(bmin, bmin + 3, params.bmin);
        std::copy(bmax, bmax + 3, params.bmax);
        params.cs = cs;
        params.ch = ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) return false;
        mesh = dtAllocNavMesh();
        // With this flag a successful init makes the mesh the owner of data, which is then
        // released together with it.
        if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) return false;
        query = dtAllocNavMeshQuery();
        return !dtStatusFailed(query->init(mesh, 2048));
    }
    ~FieldNavMesh() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

void SteeringDetour(benchmark::State& state, bool avoidance) {
    FieldNavMesh field;
    if (!field.Build()) {
        state.SkipWithError("navmesh build failed");
        return;
    }
    dtCrowd* crowd = dtAllocCrowd();
    // Room for exactly kEnemies agents. The 0.6 is the largest agent radius the crowd has to
    // handle and must not be below kAgentRadius.
    crowd->init(kEnemies, 0.6f, field.mesh);
    dtObstacleAvoidanceParams oap = *crowd->getObstacleAvoidanceParams(3);  // the "high" preset
    crowd->setObstacleAvoidanceParams(3, &oap);
    dtCrowdAgentParams ap{};
    ap.radius = kAgentRadius;
    ap.height = 2.0f;
    ap.maxAcceleration = 8.0f;
    ap.maxSpeed = 3.0f;
    ap.collisionQueryRange = ap.radius * 12;
    ap.pathOptimizationRange = ap.radius * 30;
    ap.separationWeight = 2.0f;
    ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // The only setting that differs between the two rows, so the gap between them is the price of
    // obstacle avoidance. The avoidance type set below has an effect only with this flag.
    if (avoidance) ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    ap.obstacleAvoidanceType = 3;
    const float ext[3] = {2, 2, 2};
    dtQueryFilter filter;
    const float towerPos[3] = {0, 0, 0};
    dtPolyRef targetRef = 0;
    float target[3];
    // The tower's centre lies in the hole, so the nearest point is on the hole's rim. All agents
    // are sent to that one point, though Arrived measures from the centre.
    field.query->findNearestPoly(towerPos, ext, &filter, &targetRef, target);
    std::vector<int> ids(kEnemies), generation(kEnemies, 0);
    auto spawn = [&](int i) {
        Vector3 p = SpawnPoint(i, generation[size_t(i)]);
        const float pos[3] = {p.x, 0, p.z};
        int id = crowd->addAgent(pos, &ap);
        // A newly added agent has no target, so the request is repeated at each spawn. The id is
        // stored again as well, since the crowd decides which slot it hands out.
        crowd->requestMoveTarget(id, targetRef, target);
        ids[size_t(i)] = id;
    };
    for (int i = 0; i < kEnemies; ++i) spawn(i);
    auto step = [&] {
        crowd->update(kDt, nullptr);
        for (int i = 0; i < kEnemies; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(ids[size_t(i)]);
            if (Arrived(a->npos[0], a->npos[2])) {
                // The crowd is full with all agents in it, so the slot has to be freed before
                // spawn can add the replacement.
                crowd->removeAgent(ids[size_t(i)]);
                ++generation[size_t(i)];
                spawn(i);
            }
        }
    };
    for (int i = 0; i < 200; ++i) step();
    TimeSteps(state, step, [] { return -1; });
    int moving = 0;
    for (int i = 0; i < kEnemies; ++i) {
        const float* v = crowd->getAgent(ids[size_t(i)])->vel;
        // Compares squares: 0.01 means faster than 0.1 m/s over the ground. A low count would show
        // that the timed crowd was mostly standing still.
        if (v[0] * v[0] + v[2] * v[2] > 0.01f) ++moving;
    }
    state.counters["moving_agents"] = moving;
    // Freed before field goes out of scope, because the crowd still refers to its mesh.
    dtFreeCrowd(crowd);
}
void BM_Steering_DetourCrowd_Separation(benchmark::State& state) { SteeringDetour(state, false); }
void BM_Steering_DetourCrowd_Avoidance(benchmark::State& state) { SteeringDetour(state, true); }
BENCHMARK(BM_Steering_DetourCrowd_Separation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Steering_DetourCrowd_Avoidance)->Unit(benchmark::kMicrosecond);

}  // namespace
