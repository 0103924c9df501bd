#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"
#include "tests/engine/physics/TestLayers.h"

using namespace engine;

// Queries between physics steps only rebuild what changed since; these pin that they still
// answer as a full sync would.
namespace {
using physics_test::kEnemy;
using physics_test::kItem;

class QueryBetweenStepsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics::ResetSettings();
    }
    void TearDown() override {
        Physics::ResetSettings();
        EngineTest::TearDown();
    }
    SphereCollider* Ball(const char* name, Vector3 at, float radius = 0.5f, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    static std::vector<std::string> Around(Vector3 at, float radius = 1.0f, int mask = Physics::AllLayers) {
        std::vector<Collider*> found;
        Physics::OverlapSphere(at, radius, found, mask);
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->gameObject()->name());
        return names;
    }
    // The first thing a ray straight down onto `at` from 10 m up hits ("" for nothing).
    static std::string Below(Vector3 at) {
        RaycastHit hit;
        if (!Physics::Raycast(at + Vector3{0, 10, 0}, {0, -1, 0}, hit)) return "";
        return hit.collider->gameObject()->name();
    }
    using Names = std::vector<std::string>;
};

TEST_F(QueryBetweenStepsTest, MovedCollidersAreFoundWhereTheyAreNow) {
    SphereCollider* a = Ball("a", {0, 0, 0});
    Ball("b", {20, 0, 0});
    Physics::Simulate(0.02f);

    // Within its cell, and far across the field (out of the cells the grid filed it under).
    for (Vector3 to : {Vector3{0.4f, 0, 0}, Vector3{-37, 0, 41}, Vector3{20.5f, 0, 0}}) {
        SCOPED_TRACE(to.x);
        const Vector3 from = a->transform()->position();
        a->transform()->SetPosition(to);
        EXPECT_EQ(Around(to, 0.2f), (to.x == 20.5f ? Names{"a", "b"} : Names{"a"}));
        if ((from - to).magnitude() > 2) {
            EXPECT_EQ(Around(from, 0.2f), Names{}) << "not at its old place";
            EXPECT_EQ(Below(from), "");
        }
        EXPECT_EQ(Below(to), "a");
    }
    // Moved again and again between two queries, and back where the last step saw it.
    a->transform()->SetPosition({5, 0, 5});
    EXPECT_EQ(Around({5, 0, 5}), Names{"a"});
    a->transform()->SetPosition({6, 0, 5});
    a->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Around({0, 0, 0}), Names{"a"});
    EXPECT_EQ(Around({5, 0, 5}, 0.4f), Names{});
    EXPECT_EQ(a->bounds().center(), (Vector3{0, 0, 0}));
}

TEST_F(QueryBetweenStepsTest, MovingAParentMovesTheCollidersBelowIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* arm = GameObject::Create("arm", &root->transform());
    arm->transform().SetLocalPosition({2, 0, 0});
    Ball("hand", {2, 0, 0}, 0.5f, &arm->transform());
    // Two colliders on one object move together.
    auto* second = arm->AddComponent<BoxCollider>();
    second->size = {0.2f, 0.2f, 0.2f};
    Physics::Simulate(0.02f);
    ASSERT_EQ(Around({2, 0, 0}, 0.1f), (Names{"hand", "arm"}));

    root->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Around({32, 0, 0}, 0.1f), (Names{"hand", "arm"}));
    EXPECT_EQ(Around({2, 0, 0}, 0.1f), Names{});
    // The parent moves twice before anyone reads the child; then it turns.
    root->transform().SetPosition({0, 0, 30});
    root->transform().SetPosition({0, 0, -30});
    EXPECT_EQ(Below({2, 0, -30}), "hand");
    root->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(Around({0, 0, -32}, 0.1f), (Names{"hand", "arm"}));
    EXPECT_EQ(Around({2, 0, -30}, 0.1f), Names{});
    // Moved under another parent, keeping its place, and then that parent moves.
    GameObject* other = GameObject::Create("other");
    arm->transform().SetParent(&other->transform());
    other->transform().SetPosition({-10, 0, 0});
    EXPECT_EQ(Around({-10, 0, -32}, 0.1f), (Names{"hand", "arm"}));
    root->transform().SetPosition({50, 0, 50});
    EXPECT_EQ(Around({-10, 0, -32}, 0.1f), (Names{"hand", "arm"})) << "no longer follows its old parent";
}

TEST_F(QueryBetweenStepsTest, CollidersSwitchedOnOffAddedAndRelayeredBetweenStepsAreHonoured) {
    SphereCollider* a = Ball("a", {0, 0, 0});
    SphereCollider* b = Ball("b", {0, 0, 0});
    Physics::Simulate(0.02f);

    a->SetEnabled(false);
    EXPECT_EQ(Around({0, 0, 0}), Names{"b"});
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Around({0, 0, 0}), Names{});
    EXPECT_EQ(Below({0, 0, 0}), "");
    b->gameObject()->SetActive(true);
    a->SetEnabled(true);
    EXPECT_EQ(Around({0, 0, 0}), (Names{"a", "b"}));
    a->SetEnabled(false);

    // A new collider, possibly in a slot a removed one left, where the old one never was.
    Ball("c", {12, 0, -7});
    EXPECT_EQ(Around({12, 0, -7}), Names{"c"});
    EXPECT_EQ(Below({12, 0, -7}), "c");
    GameObject::Destroy(b->gameObject());
    world().StepFrames(1, 0);  // frees it
    EXPECT_EQ(Around({0, 0, 0}), Names{});

    // A layer change counts at once in the masks.
    GameObject* c = world().Find("c");
    c->SetLayer(kEnemy);
    EXPECT_EQ(Around({12, 0, -7}, 1.0f, 1 << kEnemy), Names{"c"});
    c->SetLayer(kItem);
    EXPECT_EQ(Around({12, 0, -7}, 1.0f, 1 << kEnemy), Names{});
    EXPECT_EQ(Around({12, 0, -7}, 1.0f, 1 << kItem), Names{"c"});

    // A new cell size between steps.
    Physics::SetCellSize(1.5f);
    EXPECT_EQ(Around({12, 0, -7}), Names{"c"});
    c->transform().SetPosition({-3, 0, 3});
    EXPECT_EQ(Below({-3, 0, 3}), "c");
}

// Many colliders wander, some on parents, some on layers the queries mask out; after every
// round of moves the queries must answer exactly as they do once everything is synced.
TEST_F(QueryBetweenStepsTest, AnswersMatchAFullSyncWhileACrowdMoves) {
    struct Rng {
        uint32_t s = 12345;
        float Range(float a, float b) {
            s = s * 1664525u + 1013904223u;
            return a + (b - a) * float(s >> 8) / float(1 << 24);
        }
    } rng;
    std::vector<GameObject*> movers;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i) parents.push_back(GameObject::Create("parent"));
    for (int i = 0; i < 160; ++i) {
        Transform* parent = i % 5 == 0 ? &parents[size_t(i % 4)]->transform() : nullptr;
        GameObject* go = GameObject::Create("m" + std::to_string(i), parent);
        go->SetLayer(i % 3 == 0 ? kEnemy : kItem);
        go->transform().SetPosition({rng.Range(-30, 30), rng.Range(0, 2), rng.Range(-30, 30)});
        if (i % 4 == 0) {
            go->AddComponent<BoxCollider>()->size = {rng.Range(0.2f, 3), 1, rng.Range(0.2f, 3)};
        } else {
            auto* s = go->AddComponent<SphereCollider>();
            s->radius = rng.Range(0.2f, 1.5f);
            s->isTrigger = i % 7 == 0;
        }
        movers.push_back(go);
    }
    Physics::Simulate(0.02f);

    struct Query {
        Vector3 at, dir;
        float radius;
        int mask;
    };
    std::vector<Query> queries;
    for (int i = 0; i < 40; ++i) {
        Vector3 dir{rng.Range(-1, 1), rng.Range(-0.2f, 0.2f), rng.Range(-1, 1)};
        queries.push_back({{rng.Range(-32, 32), 1, rng.Range(-32, 32)}, dir, rng.Range(0.5f, 6),
                           i % 3 == 0 ? 1 << kEnemy : Physics::AllLayers});
    }
    auto answers = [&] {
        std::vector<std::string> out;
        std::vector<Collider*> found;
        std::array<RaycastHit, 6> hits{};
        for (const Query& q : queries) {
            Physics::OverlapSphere(q.at, q.radius, found, q.mask);
            std::string line = "sphere";
            for (Collider* c : found) line += " " + c->gameObject()->name();
            RaycastHit hit;
            line += " | ray";
            if (Physics::Raycast(q.at, q.dir, hit, 50, q.mask, QueryTriggers::Ignore))
                line += " " + hit.collider->gameObject()->name() + "@" + std::to_string(hit.distance);
            line += " | all";
            int n = Physics::RaycastAll(q.at, q.dir, hits, 50, q.mask);
            for (int k = 0; k < n; ++k) line += " " + hits[size_t(k)].collider->gameObject()->name();
            out.push_back(line);
        }
        return out;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Mostly small steps, some far jumps; parents drift and turn.
        for (size_t i = 0; i < movers.size(); i += size_t(1 + round % 3)) {
            Transform& t = movers[i]->transform();
            const bool jump = (i + size_t(round)) % 11 == 0;
            t.SetPosition(jump ? Vector3{rng.Range(-30, 30), rng.Range(0, 2), rng.Range(-30, 30)}
                               : t.position() + Vector3{rng.Range(-1, 1), 0, rng.Range(-1, 1)});
        }
        for (GameObject* p : parents) {
            p->transform().SetPosition(p->transform().position() + Vector3{rng.Range(-2, 2), 0, rng.Range(-2, 2)});
            p->transform().Rotate({0, rng.Range(-30, 30), 0});
        }
        if (round == 5) movers[7]->SetActive(false);
        if (round == 8) movers[7]->SetActive(true);
        const std::vector<std::string> seen = answers();
        Physics::SyncTransforms();
        EXPECT_EQ(seen, answers());
        if (round % 4 == 3) Physics::Simulate(0.02f);
    }
}

}  // namespace

// The grid lets masked queries skip the entries of other layers, so a collider that keeps its
// cells but changes layer must be found under its new layer only, and crowds of one layer
// must not hide the others in their cells.
TEST_F(QueryBetweenStepsTest, ARelayeredColliderInItsOldCellsAnswersUnderItsNewLayer) {
    for (int i = 0; i < 30; ++i) Ball("crowd", {0.1f * float(i % 6), 0, 0.1f * float(i / 6)})->gameObject()->SetLayer(kItem);
    SphereCollider* a = Ball("a", {0.2f, 0, 0.2f});
    a->gameObject()->SetLayer(kItem);
    Ball("b", {0.3f, 0, 0.1f})->gameObject()->SetLayer(kEnemy);
    Physics::Simulate(0.02f);
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kEnemy), Names{"b"});

    a->gameObject()->SetLayer(kEnemy);  // filed in the grid as an item, same cells
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kEnemy), (Names{"a", "b"}));
    a->transform()->SetPosition({0.25f, 0, 0.2f});  // and moved within its cell
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kEnemy), (Names{"a", "b"}));
    a->gameObject()->SetLayer(kItem);
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kEnemy), Names{"b"});
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kItem).size(), 31u);
    Physics::Simulate(0.02f);
    EXPECT_EQ(Around({0.2f, 0, 0.2f}, 0.05f, 1 << kEnemy), Names{"b"});
}
