/*
 * Checks when trigger notifications fire, to whom and in what order. A test places colliders with
 * the fixture's helpers, moves or switches them, steps the world, and compares what the log
 * components wrote with the expected lines. The components write to one shared log, and reading it
 * through Take empties it, so an expectation covers just what happened since the last read.
 * Placing colliders and stepping once before the change under test matters in many tests, because
 * that step sets the touching pairs the change is measured against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"
#include "tests/engine/physics/TestLayers.h"

using namespace engine;

namespace {
// Shared by all TriggerLog components, so the order of its lines is the order of the callbacks
// across objects, not just within one.
std::vector<std::string> g_triggerLog;

// Writes "<self> enter <other>" / "<self> exit <other>" for every notification.
class TriggerLog : public Behaviour {
public:
    // The line is built as a new string during the callback, so it stays readable after either
    // object is destroyed.
    void OnTriggerEnter(Collider& other) override {
        g_triggerLog.push_back(gameObject()->name() + " enter " + other.gameObject()->name());
    }
    // May run while the other collider is already disabled or its object is being destroyed, so
    // the name is read here and not kept by pointer.
    void OnTriggerExit(Collider& other) override {
        g_triggerLog.push_back(gameObject()->name() + " exit " + other.gameObject()->name());
    }
};

// Switches its own object off on its first enter, as a pooled projectile does on a hit.
class RecycleOnHit : public Behaviour {
public:
    // The deactivation happens inside the callback, while the step may still have further enters
    // to deliver for the same collider.
    void OnTriggerEnter(Collider&) override { gameObject()->SetActive(false); }
};

using physics_test::kEnemy;
using physics_test::kItem;

class TriggerTest : public testing_support::EngineTest {
protected:
    // Layer ignores and other physics settings outlive a single test, so they are reset on both
    // sides of it, after the base set-up and before the base tear-down.
    void SetUp() override {
        EngineTest::SetUp();
        Physics::ResetSettings();
        g_triggerLog.clear();
    }
    void TearDown() override {
        Physics::ResetSettings();
        EngineTest::TearDown();
    }
    // The object gets its layer, place and log before its collider, so the collider never
    // registers at the wrong spot. Calls to the helpers also fix the registration order that
    // several expected logs depend on. Spheres are triggers unless told otherwise.
    SphereCollider* Sphere(const char* name, Vector3 at, float radius, bool trigger = true, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<TriggerLog>();
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    // Solid by default, unlike Sphere, so a default sphere and a default box make a reporting
    // pair. The size is the full extent: {1, 4, 4} reaches 0.5 m either side along x.
    BoxCollider* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<TriggerLog>();
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    void Step() { StepFrames(1, 0.02); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with the fresh vector returns the lines and leaves the shared log empty in one
        // move.
        out.swap(g_triggerLog);
        return out;
    }
    using Log = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterOnceWhileTouchingThenLeaveToBothObjects) {
    SphereCollider* shot = Sphere("shot", {-5, 0, 0}, 0.5f);
    Box("wall", {0, 0, 0}, {1, 4, 4});
    Step();
    EXPECT_TRUE(Take().empty());

    // The sphere now reaches x = -0.8 + 0.5 = -0.3, past the wall's face at -0.5.
    shot->transform()->SetPosition({-0.8f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"shot enter wall", "wall enter shot"}));
    // Still inside the wall, which spans z from -2 to 2, so the pair persists through all five
    // steps although the sphere moved.
    shot->transform()->SetPosition({0, 0, 1});
    StepFrames(5, 0.02);
    EXPECT_TRUE(Take().empty()) << "touching on doesn't repeat the enter";

    shot->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"shot exit wall", "wall exit shot"}));
}

// Disabling or deactivating must report the leave inside the call itself, so those two cases read
// the log without stepping. Destruction is deferred and needs a step first.
TEST_F(TriggerTest, SwitchingOffReportsTheLeaveAtOnce) {
    enum class How { DisableCollider, DeactivateObject, DestroyObject };
    for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject}) {
        SCOPED_TRACE(int(how));
        Sphere("zone", {0, 0, 0}, 3);
        SphereCollider* enemy = Sphere("enemy", {1, 0, 0}, 0.5f, false, kEnemy);
        Step();
        EXPECT_EQ(Take().size(), 2u);

        switch (how) {
            case How::DisableCollider: enemy->SetEnabled(false); break;
            case How::DeactivateObject: enemy->gameObject()->SetActive(false); break;
            case How::DestroyObject: GameObject::Destroy(enemy->gameObject()); break;
        }
        if (how == How::DestroyObject) Step();  // destruction happens at the end of the frame
        Log log = Take();
        // The switched-off side hears of it only while its object is still active and alive.
        Log expected = how == How::DisableCollider ? Log{"zone exit enemy", "enemy exit zone"} : Log{"zone exit enemy"};
        EXPECT_EQ(log, expected);
        // Stepping on shows that the pair was forgotten when the leave was sent, and isn't found
        // missing and reported again.
        StepFrames(3, 0.02);
        EXPECT_TRUE(Take().empty()) << "no second leave";

        if (how == How::DisableCollider) {
            // The enemy hasn't moved, yet it enters anew, because switching off ended the old
            // pair.
            enemy->SetEnabled(true);
            Step();
            EXPECT_EQ(Take(), (Log{"zone enter enemy", "enemy enter zone"}));
        }
        World::Reset();
        // Drops any lines written while the world was reset, so they can't count in the next
        // round.
        g_triggerLog.clear();
    }
}

TEST_F(TriggerTest, InAndOutWithinOneStepReportsNothing) {
    SphereCollider* shot = Sphere("shot", {-5, 0, 0}, 0.5f);
    Box("wall", {0, 0, 0}, {1, 1, 1});
    Step();
    shot->transform()->SetPosition({0, 0, 0});
    // Only the position at the step counts. The path from -5 to 5 passes through the wall, but
    // neither end touches it and nothing is swept between them.
    shot->transform()->SetPosition({5, 0, 0});
    Step();
    // And a collider switched on and off again before any step.
    SphereCollider* blink = Sphere("blink", {0, 0, 0}, 1);
    // Overlaps the wall while enabled, so just the switch-off before the step keeps it silent.
    blink->SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, RadiusChangeTakesEffectInTheNextStep) {
    SphereCollider* range = Sphere("range", {0, 0, 0}, 1);
    Sphere("enemy", {3, 0, 0}, 0.5f, false, kEnemy);
    Step();
    // The enemy's near side is at 3 - 0.5 = 2.5 m, so radius 1 misses it, 4 takes it in and 2
    // loses it again. Writing the field sends nothing by itself, hence the empty log before the
    // step.
    range->radius = 4;
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (Log{"range enter enemy", "enemy enter range"}));
    range->radius = 2;
    Step();
    EXPECT_EQ(Take(), (Log{"range exit enemy", "enemy exit range"}));
}

TEST_F(TriggerTest, LayerMatrixAndSolidPairsAreSilent) {
    Physics::IgnoreLayerCollision(kItem, kItem);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kItem, kItem));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kItem, kEnemy));
    // Both are triggers and 0.5 m apart, so the layer rule alone silences them. The solid pair
    // stands 20 m away so that it can't meet these two.
    Sphere("a", {0, 0, 0}, 1, true, kItem);
    Sphere("b", {0.5f, 0, 0}, 1, true, kItem);       // ignored layer pair
    Sphere("c", {20, 0, 0}, 1, false, kEnemy);       // two solids never report
    Sphere("d", {20.5f, 0, 0}, 1, false, kEnemy);
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, EntersOfOneStepComeInRegistrationOrder) {
    Sphere("field", {0, 0, 0}, 5);
    Sphere("e1", {10, 0, 0}, 0.5f, false, kEnemy);
    Sphere("e2", {-10, 0, 0}, 0.5f, false, kEnemy);
    Sphere("e3", {0, 0, 10}, 0.5f, false, kEnemy);
    Step();
    // Moved in an order different from their creation, so a log in order of movement would fail.
    // The three enemies end up on the same spot, but solids don't report each other.
    for (const char* n : {"e3", "e1", "e2"}) world().Find(n)->transform().SetPosition({1, 0, 1});
    Step();
    EXPECT_EQ(Take(), (Log{"field enter e1", "e1 enter field", "field enter e2", "e2 enter field", "field enter e3",
                           "e3 enter field"}));
}

// The shot's enter with e1 is delivered to both sides, then the shot deactivates itself. That ends
// the pair at once: e1 hears the exit, the inactive shot doesn't, and the pair with e2 is never
// announced.
TEST_F(TriggerTest, ShotSwitchedOffByItsFirstHitEntersNothingElse) {
    Sphere("e1", {0, 0, 0}, 0.5f, false, kEnemy);
    Sphere("e2", {0.6f, 0, 0}, 0.5f, false, kEnemy);
    SphereCollider* shot = Sphere("shot", {-10, 0, 0}, 0.5f);
    shot->gameObject()->AddComponent<RecycleOnHit>();
    Step();
    shot->transform()->SetPosition({0.3f, 0, 0});  // touches both enemies in one step
    Step();
    EXPECT_EQ(Take(), (Log{"e1 enter shot", "shot enter e1", "e1 exit shot"}));
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(TriggerTest, VolumesMeetByTheirTrueShapes) {
    struct Case {
        const char* what;
        Vector3 boxSize;
        float boxYaw;
        Vector3 spherePos;
        bool touches;
    };
    // The ball's radius is 0.5. Off the unturned corner, the gap is sqrt(0.4² + 0.4²) = 0.57, a
    // miss although the bounds overlap. Turned 45 degrees, the box's corner reaches x = 1.41, so a
    // ball at 1.8 touches.
    const Case cases[] = {
        {"near a face", {2, 2, 2}, 0, {1.4f, 0, 0}, true},
        {"off a corner of the bounds", {2, 2, 2}, 0, {1.4f, 0, 1.4f}, false},
        {"turned box reaches further diagonally", {2, 2, 2}, 45, {1.4f, 0, 1.4f}, false},
        {"turned box, corner towards the sphere", {2, 2, 2}, 45, {1.8f, 0, 0}, true},
        {"long box turned 90 degrees", {6, 1, 1}, 90, {0, 0, 3.2f}, true},
        {"long box turned 90 degrees, side", {6, 1, 1}, 90, {1.2f, 0, 0}, false},
        {"above the top face", {2, 2, 2}, 0, {0, 1.6f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider* box = Box("box", {0, 0, 0}, c.boxSize);
        box->transform()->SetEulerAngles({0, c.boxYaw, 0});
        Sphere("ball", c.spherePos, 0.5f);
        Step();
        EXPECT_EQ(!Take().empty(), c.touches);
        World::Reset();
    }
}

TEST_F(TriggerTest, UprightCapsulesUseTheirWholeHeight) {
    // The capsule's inner segment runs from y = 0.5 to 3.5, and a ball touches within 0.5 + 0.5 =
    // 1 m of it. At y = 4.4 the distance is 0.9, at 4.6 it is 1.1, and off the bottom cap
    // sqrt(0.8² + 0.8²) = 1.13.
    struct Case {
        const char* what;
        Vector3 spherePos;
        bool touches;
    };
    // Capsule 4 m tall, radius 0.5, centred at y = 2.
    const Case cases[] = {
        {"beside the middle", {0.9f, 2, 0}, true},
        {"beside near the top", {0.9f, 3.4f, 0}, true},
        {"over the top cap", {0, 4.4f, 0}, true},
        {"above the top cap", {0, 4.6f, 0}, false},
        {"diagonally off the bottom cap", {0.8f, -0.3f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("capsule");
        go->AddComponent<TriggerLog>();
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->height = 4;
        cap->radius = 0.5f;
        cap->isTrigger = true;
        go->transform().SetPosition({0, 2, 0});
        // If the capsule did tip over, it would reach only y = 2.5 and the balls near its top
        // would miss.
        go->transform().SetEulerAngles({90, 0, 0});  // capsules stay upright whatever the rotation
        Sphere("ball", c.spherePos, 0.5f, false);
        Step();
        EXPECT_EQ(!Take().empty(), c.touches);
        World::Reset();
    }
}

TEST_F(TriggerTest, AnIgnoredLayerPairIsSilentInEitherArgumentOrderWhicheverRegisteredFirst) {
    struct Case {
        const char* what;
        int ignoreA, ignoreB;  // the pair handed to IgnoreLayerCollision (-1: none)
        bool itemFirst;        // the item's collider registers before the enemy's
        bool reports;
    };
    const Case cases[] = {
        {"nothing ignored", -1, -1, true, true},
        {"item, enemy; item registered first", kItem, kEnemy, true, false},
        {"item, enemy; enemy registered first", kItem, kEnemy, false, false},
        {"enemy, item; item registered first", kEnemy, kItem, true, false},
        {"enemy, item; enemy registered first", kEnemy, kItem, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        // An ignored pair stays set until reset, so without this the earlier cases would silence
        // the later ones. The first case, with nothing ignored, proves that the two spheres do
        // report.
        Physics::ResetSettings();
        g_triggerLog.clear();
        if (c.ignoreA >= 0) {
            Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kItem, kEnemy));
            EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kEnemy, kItem));
        }
        auto item = [&] { Sphere("coin", {0, 0, 0}, 1, true, kItem); };
        auto enemy = [&] { Sphere("enemy", {0.5f, 0, 0}, 1, false, kEnemy); };
        // Registration order decides which collider comes first in the pair, so both orders are
        // tried against both argument orders.
        if (c.itemFirst) {
            item();
            enemy();
        } else {
            enemy();
            item();
        }
        Step();
        EXPECT_EQ(!Take().empty(), c.reports);
    }
}

TEST_F(TriggerTest, MovingFromOneZoneIntoAnotherInOneStepLeavesTheFirstBeforeEnteringTheSecond) {
    // Both registration orders: the leave comes first whichever zone holds the lower slot.
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "zone A registered first" : "zone B registered first");
        World::Reset();
        g_triggerLog.clear();
        if (aFirst) Sphere("A", {0, 0, 0}, 1);
        Sphere("B", {10, 0, 0}, 1);
        // With B registered first, plain slot order would put B's enter ahead of A's exit, so this
        // round shows that leaves go first.
        if (!aFirst) Sphere("A", {0, 0, 0}, 1);
        SphereCollider* hero = Sphere("hero", {0, 0, 0}, 0.5f, false);
        Step();
        EXPECT_EQ(Take(), (Log{"A enter hero", "hero enter A"}));
        hero->transform()->SetPosition({10, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Log{"A exit hero", "hero exit A", "B enter hero", "hero enter B"}));
    }
}

TEST_F(TriggerTest, BoxesMeetOnlyWhatReachesTheirHeightInPairsAndSphereQueries) {
    struct Case {
        const char* what;
        bool otherIsBox;
        Vector3 otherAt;  // a 1 m ball (radius 0.5) or a 1 m cube, over a 2 m cube at the origin
        bool touches;
    };
    // At y = 1.4 the ball or cube reaches down to 0.9, which is 0.1 m into the tower's top face at
    // 1. The others share the tower's footprint and differ only in height.
    const Case cases[] = {
        {"ball 5 m above", false, {0, 5, 0}, false},
        {"ball resting on the top face", false, {0, 1.4f, 0}, true},
        {"ball 5 m below", false, {0, -5, 0}, false},
        {"cube 5 m above", true, {0, 5, 0}, false},
        {"cube resting on the top face", true, {0, 1.4f, 0}, true},
        {"cube 5 m below, off to the side within the footprint", true, {0.5f, -5, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        g_triggerLog.clear();
        BoxCollider* tower = Box("tower", {0, 0, 0}, {2, 2, 2}, true);
        if (c.otherIsBox)
            Box("crate", c.otherAt, {1, 1, 1});
        else
            Sphere("ball", c.otherAt, 0.5f, false);
        Step();
        EXPECT_EQ(!Take().empty(), c.touches) << "trigger pair";
        if (!c.otherIsBox) {
            std::vector<Collider*> found;
            // Repeats the ball's own centre and radius, so the query must agree with the pair
            // test. The ball itself may be found too, so the check looks for the tower alone.
            Physics::OverlapSphere(c.otherAt, 0.5f, found);
            const bool hitsTower = std::find(found.begin(), found.end(), tower) != found.end();
            EXPECT_EQ(hitsTower, c.touches) << "sphere query";
        }
    }
}

}  // namespace

// A switched-off collider's pairs end at once; the slot it leaves may be taken again before
// the next step, and the newcomer starts with no pairs of its own.
TEST_F(TriggerTest, ASlotLeftAndRetakenBetweenStepsCarriesNoOldPairs) {
    Sphere("e1", {0, 0, 0}, 0.5f, false, kEnemy);
    Sphere("e2", {0.6f, 0, 0}, 0.5f, false, kEnemy);
    SphereCollider* zone = Sphere("zone", {0.3f, 0, 0}, 1);
    Step();
    EXPECT_EQ(Take().size(), 4u);
    // Counts pairs, not notifications: the four lines above come from two pairs, each told to both
    // sides.
    EXPECT_EQ(Physics::touchingPairCount(), 2);

    zone->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"e1 exit zone", "zone exit e1", "e2 exit zone", "zone exit e2"}));
    EXPECT_EQ(Physics::touchingPairCount(), 0);
    Sphere("far", {30, 0, 0}, 1)->SetEnabled(false);  // took the zone's slot and left it again
    EXPECT_TRUE(Take().empty()) << "the zone's pairs were not the newcomer's to leave";
    Sphere("near", {0.6f, 0, 0}, 1);  // takes it once more, touching both enemies
    Step();
    EXPECT_EQ(Take(), (Log{"e1 enter near", "near enter e1", "e2 enter near", "near enter e2"}));
    EXPECT_EQ(Physics::touchingPairCount(), 2);
    // Deactivating the object silences its own side, so two lines come out here where disabling
    // the collider gave four.
    world().Find("near")->SetActive(false);
    EXPECT_EQ(Take(), (Log{"e1 exit near", "e2 exit near"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Physics::touchingPairCount(), 0);
}

// A crowd packed into a few cells (shots, enemies and zones of three layers, some ignoring
// each other) finds exactly the touching pairs a test of every pair by distance finds: the
// crowded cells' search takes its candidates in groups, and a lost or invented pair at the
// edge of a group would show here.
TEST_F(TriggerTest, ACrowdedCellFindsExactlyThePairsThatTouch) {
    Physics::IgnoreLayerCollision(kItem, kItem);
    struct Ball {
        std::string name;
        Vector3 at;
        float r;
        bool trigger;
        int layer;
    };
    std::vector<Ball> balls;
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned overflow wraps, and the seed is fixed, so each run builds the same crowd. The
        // top 24 bits fit a float exactly, which keeps the result below 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    // A rejected ball leaves the size unchanged, so the next try has the same kind and name at a
    // new place. The crowd ends with 25 of each kind.
    while (balls.size() < 75) {
        const int kind = int(balls.size() % 3);  // shot, enemy, zone
        Ball b{"b" + std::to_string(balls.size()),
               {next() * 7.0f - 1.5f, next() * 2.0f, next() * 7.0f - 1.5f},
               kind == 0 ? 0.25f : kind == 1 ? 0.5f : 0.9f,
               kind != 1,
               kind == 0 ? kItem : kind == 1 ? kEnemy : 0};
        // No pair just on the touching distance, where rounding may go either way.
        bool clear = true;
        for (const Ball& o : balls) {
            const float d = (o.at - b.at).magnitude() - (o.r + b.r);
            clear &= std::abs(d) > 1e-3f;
        }
        if (clear) balls.push_back(b);
    }
    for (const Ball& b : balls) Sphere(b.name.c_str(), b.at, b.r, b.trigger, b.layer);
    Step();
    Log expected;
    // Visits ordered pairs, so a touching pair yields two lines, one per side, as the log does.
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = 0; j < balls.size(); ++j) {
            const Ball &a = balls[i], &b = balls[j];
            if (i == j || !(a.trigger || b.trigger) || (a.layer == kItem && b.layer == kItem)) continue;
            if ((a.at - b.at).magnitude() < a.r + b.r) expected.push_back(a.name + " enter " + b.name);
        }
    Log got = Take();
    // Sorting removes the order of delivery from the comparison but keeps duplicates, so a pair
    // reported twice would still fail.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_GT(expected.size(), 40u);  // a crowd, not a scatter
    EXPECT_EQ(got, expected);
}
