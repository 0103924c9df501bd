/*
 * Checks the physics queries (overlaps, rays, rays through the camera) and then bodies that fall,
 * bounce, rest and pass through things. The query fixture creates colliders by type, name, place
 * and layer, and the body fixture extends it with a ground slab and coins. Queries are asked
 * directly, without stepping the world, while bodies move only as frames are stepped. Physics
 * settings are shared between tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"
#include "tests/engine/physics/TestLayers.h"

using namespace engine;

namespace {
using physics_test::kGround;
using physics_test::kEnemy;
using physics_test::kItem;

class PhysicsQueryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // After the base setup and, in TearDown, before the base teardown, so a layer pair ignored
        // by one test can't leak into the next.
        Physics::ResetSettings();
    }
    void TearDown() override {
        Physics::ResetSettings();
        EngineTest::TearDown();
    }
    template <class C>
    C* Make(const char* name, Vector3 at, int layer, bool trigger = false) {
        // Layer and position are set before the collider is added, while the trigger flag and
        // anything the caller changes through the returned pointer, such as a size, come after.
        // Queries and bodies therefore have to use the collider's current values.
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    // Keeps the order of the results, so comparing names also checks the order in which colliders
    // are reported.
    static std::vector<std::string> Names(std::span<Collider* const> cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        return out;
    }
};

TEST_F(PhysicsQueryTest, OverlapSphereFiltersByLayerAndTriggerAndFillsTheCallersBuffer) {
    Make<CapsuleCollider>("e1", {2, 0, 0}, kEnemy);
    Make<CapsuleCollider>("e2", {-2.5f, 0, 0}, kEnemy);
    Make<CapsuleCollider>("far", {9, 0, 0}, kEnemy);
    Make<SphereCollider>("item", {0, 0, 1}, kItem, true);
    Make<BoxCollider>("ground", {0, -0.5f, 0}, kGround)->size = {100, 1, 100};
    // Moved after creation and before any step: queries see the current transforms.
    world().Find("e2")->transform().SetPosition({-2.4f, 0, 0});

    std::vector<Collider*> found;
    // e2's centre is now 2.4 away, beyond the radius of 2, so it is found by its volume and not
    // its centre. `found` is reused by the next call, whose expected names show that old results
    // are replaced, not added to.
    Physics::OverlapSphere({0, 0, 0}, 2.0f, found, 1 << kEnemy);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"e1", "e2"}));
    // With all layers allowed, only the trigger rule keeps the item out.
    Physics::OverlapSphere({0, 0, 0}, 2.0f, found, Physics::AllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"e1", "e2", "ground"}));

    std::array<Collider*, 2> buffer{};
    // More colliders overlap than the buffer holds, so the count stops at its size. Names then
    // reads both slots, which start as null, so both must have been filled.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.0f, buffer, Physics::AllLayers), 2);
    EXPECT_EQ(Names(buffer), (std::vector<std::string>{"e1", "e2"}));
}

TEST_F(PhysicsQueryTest, RaysFindTheNearestByLayerAndPassOutOfVolumesTheyStartIn) {
    auto* wall = Make<BoxCollider>("wall", {0, 1, 10}, kGround);
    wall->size = {20, 2, 1};
    // The wall is 20 wide, so turned by 30 degrees it still crosses the z axis, where the rays
    // run.
    wall->transform()->SetEulerAngles({0, 30, 0});
    Make<SphereCollider>("enemy", {0, 1, 5}, kEnemy);
    Make<CapsuleCollider>("shell", {0, 1, 0}, kItem);  // the ray starts inside it
    Make<BoxCollider>("ground", {0, -0.5f, 0}, kGround)->size = {200, 1, 200};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "enemy");
    // The sphere's centre is 5 away and its surface half a unit nearer; the normal points back at
    // the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::Infinity, 1 << kGround));
    // The ground box shares this layer, but its top is at y = 0 and the ray runs level at y = 1.
    EXPECT_EQ(hit.collider->gameObject()->name(), "wall");
    // The same sphere, whose surface at 4.5 is past the limit of 4.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.0f, 1 << kEnemy)) << "beyond the maximum distance";

    std::array<RaycastHit, 8> hits{};
    int n = Physics::RaycastAll({0, 1, -3}, {0, 0, 1}, hits);
    // Starting at z = -3 puts the ray outside the shell, so this time the shell counts. Hits come
    // nearest first, and the return value says how many of the eight slots are filled.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "shell");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "enemy");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "wall");
    std::array<RaycastHit, 2> two{};
    // The shell and the enemy fill both slots; the wall, the farthest, is the one dropped.
    EXPECT_EQ(Physics::RaycastAll({0, 1, -3}, {0, 0, 1}, two), 2);
    EXPECT_EQ(two[1].collider->gameObject()->name(), "enemy") << "a short buffer keeps the nearest";

    // Straight down onto the ground from high above the tallest thing.
    ASSERT_TRUE(Physics::Raycast({40, 50, -40}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ground");
    // The box is 1 high and centred at -0.5, which puts its top at 0.
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsQueryTest, ScreenPointRayFromTheCameraHitsWhatIsDrawnThere) {
    GameObject* camGo = GameObject::Create("camera");
    camGo->SetTag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    camGo->transform().SetPosition({0, 10, -10});
    camGo->transform().LookAt(Vector3{0, 0, 0});
    Make<SphereCollider>("target", {3, 0, 2}, kEnemy);
    // Camera::main() finds the camera by its tag, so the tag has to be on the object before this
    // check.
    ASSERT_EQ(Camera::main(), cam);

    Vector3 screen = cam->WorldToScreenPoint({3, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(screen), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "target");
    // The screen point carries depth in z; without it the way back could give only a direction,
    // not the point (3, 0, 2).
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 3, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
    EXPECT_NEAR(back.z, 2, 1e-3f);
    // This scene has no ground, so a ray through a spot near the screen's corner meets nothing.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({10, 10, 0}), hit));
}

class RigidbodyTest : public PhysicsQueryTest {
protected:
    void SetUp() override {
        PhysicsQueryTest::SetUp();
        // The slab's top lies at y = 0, so a resting body's height is simply half its own
        // thickness.
        Make<BoxCollider>("ground", {0, -0.5f, 0}, kGround)->size = {100, 1, 100};
    }
    // A coin: a thin box with a body, as the drops use.
    Rigidbody* Coin(Vector3 at) {
        auto* box = Make<BoxCollider>("coin", at, kItem);
        box->size = {0.4f, 0.1f, 0.4f};
        box->bounciness = 0.3f;
        return box->gameObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, ThrownCoinLandsSpinsDownAndRests) {
    Rigidbody* coin = Coin({0, 1, 0});
    coin->AddForce({1, 3, 0.5f}, ForceMode::Impulse);
    coin->AddTorque({200, 150, 100}, ForceMode::Impulse);
    EXPECT_GT(coin->angularVelocity().magnitude(), 0);
    // The torque is far more than the coin may spin with, so the speed has to be capped at once:
    // no frame has been stepped yet.
    EXPECT_LE(coin->angularVelocity().magnitude(), coin->maxAngularVelocity + 1e-4f);

    float highest = 0, lowest = 10;
    // At most 300 steps of 0.02 s, 6 s in all; falling asleep ends the loop early, and the later
    // ASSERT fails if the coin never did.
    for (int i = 0; i < 300 && !coin->IsSleeping(); ++i) {
        StepFrames(1, 0.02);
        float y = coin->transform()->position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_GT(highest, 1.3f) << "the impulse threw it up";
    EXPECT_GT(lowest, 0.0f) << "never sank into the ground";
    ASSERT_TRUE(coin->IsSleeping());
    // Half the coin's thickness of 0.1, so it lies flat and not on its edge.
    EXPECT_NEAR(coin->transform()->position().y, 0.05f, 0.01f);
    EXPECT_GT(coin->transform()->position().x, 0.3f) << "it flew sideways before resting";
    EXPECT_EQ(coin->angularVelocity(), Vector3::zero());

    // Asleep it stays put; a new impulse wakes it.
    Vector3 rest = coin->transform()->position();
    StepSeconds(1.0);
    // Exact equality: a sleeping body must not be moved even by rounding.
    EXPECT_EQ(coin->transform()->position(), rest);
    coin->AddForce({0, 2, 0}, ForceMode::Impulse);
    StepFrames(5, 0.02);
    EXPECT_GT(coin->transform()->position().y, rest.y + 0.1f);
}

TEST_F(RigidbodyTest, BouncinessBouncesAndTriggerBodiesPassThrough) {
    auto* ball = Make<SphereCollider>("ball", {0, 3, 0}, kItem);
    ball->radius = 0.5f;
    ball->bounciness = 0.9f;
    Rigidbody* body = ball->gameObject()->AddComponent<Rigidbody>();
    bool bounced = false;
    for (int i = 0; i < 100 && !bounced; ++i) {
        StepFrames(1, 0.02);
        // The ball is dropped from rest, so upward speed can only come from the rebound.
        bounced = body->velocity().y > 1.0f;
    }
    EXPECT_TRUE(bounced);

    // A body whose collider is a trigger ignores the ground; with gravity off it holds still.
    Rigidbody* coin = Coin({5, 1, 0});
    // Switched on after the body was added, so the flag has to be read while stepping and not just
    // at creation.
    coin->gameObject()->GetComponent<BoxCollider>()->isTrigger = true;
    StepSeconds(1.0);
    // The ground fills y from -1 to 0, so a centre below -1 has passed right through it.
    EXPECT_LT(coin->transform()->position().y, -1.0f);
    coin->useGravity = false;
    // Turning gravity off stops the acceleration but not the speed gained so far, so the fall has
    // to be cancelled too.
    coin->SetVelocity(Vector3::zero());
    Vector3 p = coin->transform()->position();
    StepSeconds(0.5);
    EXPECT_EQ(coin->transform()->position(), p);

    // Layers that do not collide do not hold the body up either.
    Physics::IgnoreLayerCollision(kItem, kGround);
    Rigidbody* ghost = Coin({-5, 1, 0});
    StepSeconds(1.0);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
}

}  // namespace
