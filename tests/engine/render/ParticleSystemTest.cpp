// Particle systems and trails run in the world's frame loop without any renderer, as they
// do in headless runs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vector2;
using engine::Vector3;

// Makes systems that stay idle until a test calls Play or Emit, so each count comes from what that
// test asked for.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // A system whose particles outlive the test unless it says otherwise.
    ParticleSystem* Make(void (*setup)(ParticleSystem&)) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);  // wakes once set up, as a prefab's components do
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startLifetime = {100, 100};
        // With no speed and no radius a particle starts at the emitter and stays there, so
        // movement in a test comes from what its setup added.
        ps->startSpeed = {0, 0};
        ps->shapeRadius = 0;
        ps->rateOverTime = 0;
        // Activation below would otherwise start the system before the test has chosen its values.
        ps->playOnAwake = false;
        // Runs after the defaults so that it can override them. It is a plain function pointer, so
        // the lambdas passed in cannot capture; values that vary by case are set on the returned
        // system instead.
        setup(*ps);
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsByRateBurstsAndDelayWithinItsCycle) {
    struct Case {
        const char* name;
        float delay, duration, rate;
        bool looping;
        std::vector<Vector2> bursts;
        double seconds;
        int expected;
    };
    // Counts are rate times emitting time plus bursts. The delayed case emits for 1.0 - 0.5 s at
    // 30 a second, giving 15; the looping burst fires at 0.5, 1.5 and 2.5 s, giving 3 * 4 = 12;
    // the one-shot gives 20 * 1 + 5 = 25.
    const Case cases[] = {
        {"rate over one second", 0, 5, 30, true, {}, 1.0, 30},
        {"start delay holds emission back", 0.5f, 5, 30, true, {}, 1.0, 15},
        {"burst at the start", 0, 5, 0, true, {{0, 12}}, 0.1, 12},
        {"burst later in the cycle", 0, 5, 0, true, {{1, 7}}, 0.9, 0},
        {"looping bursts every cycle", 0, 1, 0, true, {{0.5f, 4}}, 3.0, 12},
        {"one-shot system stops after its duration", 0, 1, 20, false, {{0, 5}}, 3.0, 25},
        {"the cap holds", 0, 5, 1000, true, {}, 1.0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case clears the world itself and makes its
        // system only afterwards.
        testing_support::ResetEverything();
        // Just the last case reaches this cap: it asks for 1000 particles in its second and must
        // stop at 50.
        ParticleSystem* ps = Make([](ParticleSystem& p) { p.maxParticles = 50; });
        ps->startDelay = c.delay;
        ps->duration = c.duration;
        ps->rateOverTime = c.rate;
        ps->looping = c.looping;
        ps->bursts = c.bursts;
        ps->Play();
        StepSeconds(c.seconds);
        // One particle either way is allowed, since emission is spread over frames and may fall
        // just before or after the end.
        EXPECT_NEAR(ps->particleCount(), c.expected, 1);
        if (!c.looping) {
            EXPECT_FALSE(ps->isPlaying());
        }
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeShrinkAndDie) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.startLifetime = {1, 1};
        p.startSpeed = {2, 2};
        p.shapeAngle = 0;  // straight up
        p.shapeRadius = 0;
        p.startSize = {1, 1};
        p.sizeOverLife = {1, 0};
        p.startColor = {1, 1, 1, 1};
        p.endColor = {1, 0, 0, 0};
    });
    ps->transform()->SetPosition({3, 0, 0});
    // Emit works on a system that was never played, so exactly one particle exists and no emission
    // adds to it.
    ps->Emit(1);
    // Half of the one-second life: 2 m/s * 0.5 s is 1 m up, and size, green and alpha are halfway
    // from 1 to 0. The tolerances cover about one frame of drift.
    StepSeconds(0.5);
    ASSERT_EQ(ps->particleCount(), 1);
    Vector3 p = ps->WorldPosition(0);
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 0.05f);
    EXPECT_NEAR(ps->sizes()[0], 0.5f, 0.05f);
    EXPECT_NEAR(ps->colors()[0].g, 0.5f, 0.05f);
    EXPECT_NEAR(ps->colors()[0].a, 0.5f, 0.05f);
    // Brings the age to 1.1 s, past the life of 1 s. With no particle left and nothing playing,
    // the system no longer counts as alive.
    StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsAndWorldSpaceParticlesStayBehind) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.gravity = 1; });
    ps->Emit(1);
    ParticleSystem* local = Make([](ParticleSystem& p) { p.worldSpace = false; });
    local->Emit(1);
    StepSeconds(1.0);
    // Free fall from rest for one second is half of 9.81 m; the tolerance leaves room for adding
    // up the fall frame by frame.
    EXPECT_NEAR(ps->WorldPosition(0).y, -0.5f * 9.81f, 0.3f);
    // No frame runs after these moves, so the local particle's place must be worked out from the
    // emitter's transform at the time of asking.
    ps->transform()->SetPosition({10, 0, 0});
    local->transform()->SetPosition({10, 0, 0});
    EXPECT_NEAR(ps->WorldPosition(0).x, 0.0f, 1e-4f) << "world-space particles do not follow the emitter";
    EXPECT_NEAR(local->WorldPosition(0).x, 10.0f, 1e-4f) << "local particles do";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearEmpties) {
    ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = 10; });
    ps->Play();
    StepSeconds(1.0);
    ps->Stop();
    int before = ps->particleCount();
    StepSeconds(1.0);
    // Particles here live 100 s, so an unchanged count means that emission ended and not that
    // births balanced deaths.
    EXPECT_EQ(ps->particleCount(), before) << "stopped systems keep their particles";
    EXPECT_TRUE(ps->IsAlive());
    // The argument asks for the living particles to be dropped as well.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PrewarmedLoopStartsFull) {
    // Built by hand because Make switches playOnAwake off, and here activation itself has to start
    // the system.
    GameObject* go = GameObject::Create("Fire");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->duration = 1;
    ps->startLifetime = {2, 2};
    ps->prewarm = true;
    go->SetActive(true);
    // Read before any frame has run: a cycle of 1 s at 20 a second is already there, and with
    // lives of 2 s none of it has died.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, TrailLaysPointsAgesThemOutAndClears) {
    GameObject* go = GameObject::Create("Arrow");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    // Ten frames last about 0.17 s, well inside the 0.5 s a point lives, so all ten points remain,
    // with index 0 the newest.
    for (int i = 1; i <= 10; ++i) {  // 1 m a frame
        go->transform().SetPosition({0, 0, static_cast<float>(i)});
        StepFrames(1);
    }
    EXPECT_EQ(trail->pointCount(), 10);
    EXPECT_EQ(trail->PointPosition(0), (Vector3{0, 0, 10}));
    EXPECT_EQ(trail->PointPosition(9), (Vector3{0, 0, 1}));

    // Moves shorter than the spacing lay nothing.
    go->transform().SetPosition({0, 0, 10.2f});
    StepFrames(1);
    EXPECT_EQ(trail->pointCount(), 10);
    EXPECT_EQ(trail->PointPosition(0), (Vector3{0, 0, 10}));

    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0);
    go->transform().SetPosition({0, 0, 20});
    StepFrames(1);
    EXPECT_EQ(trail->pointCount(), 1) << "no streak from where the object was before the clear";

    trail->emitting = false;
    // Twice a point's life, and with emitting off nothing new is laid to replace the one that ages
    // out.
    StepSeconds(1.0);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(ParticleSystemTest, TrailRingKeepsTheNewestPointsInOrderAndDropsThemByAge) {
    // A trail on a child follows where its parent carries it, turned and scaled as it may be.
    GameObject* shot = GameObject::Create("Shot");
    shot->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    shot->transform().SetLocalScale({2, 2, 2});
    GameObject* tail = GameObject::Create("Trail", &shot->transform());
    // The parent's scale of 2 and its quarter turn put the tail 2 m behind along x, so with the
    // shot at x = i the tail stands at i - 2.
    tail->transform().SetLocalPosition({0, 0, -1});
    auto* trail = tail->AddComponent<TrailRenderer>();
    trail->maxPoints = 4;
    // A little over five frames of 1/60 s, so after seven frames it is the ring's size of 4 that
    // limits the trail and not age.
    trail->time = 0.09f;
    trail->minVertexDistance = 0.01f;
    for (int i = 1; i <= 7; ++i) {  // past the ring's size
        shot->transform().SetPosition({static_cast<float>(i), 0, 0});
        StepFrames(1);
        EXPECT_LT(Vector3::Distance(trail->PointPosition(0), tail->transform().position()), 1e-5f) << "frame " << i;
    }
    ASSERT_EQ(trail->pointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // The newest point was laid with the shot at 7, so the points run 5, 4, 3, 2.
        EXPECT_NEAR(trail->PointPosition(i).x, -2.0f + static_cast<float>(7 - i), 1e-4f) << "point " << i;
        EXPECT_NEAR(trail->PointAge(i), static_cast<float>(i) / 60.0f, 1e-5f) << "point " << i;
    }

    // Standing still lays nothing; the points age out oldest first, and once all are gone the
    // ribbon starts again where the trail stands.
    StepFrames(3);
    // The ages are now 3 to 6 frames. The oldest, at 0.1 s, is past 0.09 s and goes, while the one
    // at 5 frames, about 0.083 s, stays.
    EXPECT_EQ(trail->pointCount(), 3);
    EXPECT_NEAR(trail->PointPosition(2).x, 3.0f, 1e-4f);
    StepFrames(3);
    // The last old point reaches 6 frames in this very frame, and its replacement is laid in the
    // same one, hence an age of exactly 0.
    ASSERT_EQ(trail->pointCount(), 1);
    EXPECT_EQ(trail->PointAge(0), 0.0f);
    EXPECT_NEAR(trail->PointPosition(0).x, 5.0f, 1e-4f);
}

}  // namespace

// Systems made after a world reset play as they did after the one before: the effects a
// battle shows, and when they end, do not depend on how many effects the last world made.
TEST_F(ParticleSystemTest, AResetWorldsSystemsDrawTheSameParticlesAsBefore) {
    auto spray = [this] {
        ParticleSystem* ps = Make([](ParticleSystem& p) {
            p.startSpeed = {1, 3};
            p.shape = engine::ParticleShape::Sphere;
            p.shapeRadius = 1;
            p.maxParticles = 8;
        });
        ps->Emit(8);
        std::vector<float> xs;
        // Read straight after Emit, before any frame, so these are the drawn starting places
        // within the sphere.
        for (int i = 0; i < ps->particleCount(); ++i) xs.push_back(ps->WorldPosition(i).x);
        return xs;
    };
    const std::vector<float> first = spray();
    ASSERT_EQ(first.size(), 8u);
    // The last world made a few more systems before it ended.
    spray();
    spray();
    engine::World::Reset();
    // Compared without tolerance: the same draws give the same floats, and the two extra sprays
    // before the reset must leave no trace.
    EXPECT_EQ(spray(), first);
}
