/*
 * Walks agents around, up to and in a crowd about one round tower at the origin, and checks where
 * they end up. The fixture builds the tower as a capsule marked as a navigation obstacle; the
 * tests then add agents, give them destinations and step the world, which is what moves them.
 * Distances are measured on the ground plane from body centres, so an agent of radius 0.5 touches
 * the tower of radius 2 at 2.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Drops the height, so a difference in y between an agent and its goal doesn't count as distance.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAgentTest : public testing_support::EngineTest {
protected:
    static constexpr float kTowerRadius = 2.0f;
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* tower = GameObject::Create("tower");
        auto* body = tower->AddComponent<CapsuleCollider>();
        body->radius = kTowerRadius;
        body->height = 6;
        body->navObstacle = true;
    }
    NavAgent* Agent(Vector3 at, float speed = 3) {
        GameObject* go = GameObject::Create("agent");
        go->transform().SetPosition(at);
        auto* a = go->AddComponent<NavAgent>();
        a->speed = speed;
        a->radius = 0.5f;
        return a;
    }
};

TEST_F(NavAgentTest, WalksAroundTheTowerToItsStoppingDistance) {
    // The straight line to the goal runs through the tower, so a detour is needed; starting 0.3
    // off the axis makes one side slightly shorter.
    NavAgent* a = Agent({0.3f, 0, -10});
    a->stoppingDistance = 0.5f;
    a->SetDestination({0, 0, 10});
    float closest = 100;
    for (int f = 0; f < 60 * 15; ++f) {
        StepFrames(1);
        // Sampled after every frame, because a walk through the tower would not show in the final
        // position.
        closest = std::min(closest, Flat(a->transform()->position(), {0, 0, 0}));
    }
    Vector3 p = a->transform()->position();
    EXPECT_LE(Flat(p, {0, 0, 10}), 0.5f + 0.05f);
    EXPECT_GE(closest, kTowerRadius + a->radius - 0.01f) << "never walked through the tower";
    EXPECT_LT(a->velocity().magnitude(), 0.05f);
    // A forward z above 0.5 means facing within 60 degrees of +Z, the overall direction of travel.
    EXPECT_GT(a->transform()->forward().z, 0.5f) << "faces where it walked";
}

TEST_F(NavAgentTest, AgentSentToTheTowerStopsAtItsWallAndDisablingFreezesIt) {
    NavAgent* a = Agent({12, 0, 0});
    a->SetDestination({0, 0, 0});
    StepSeconds(1.0);
    float after1s = Flat(a->transform()->position(), {12, 0, 0});
    EXPECT_GT(after1s, 2.0f);
    // At speed 3 one second covers at most 3 units; the lower bound of 2 leaves room for getting
    // up to speed.
    EXPECT_LE(after1s, 3.0f + 1e-3f) << "no faster than its speed";
    StepSeconds(5.0);
    // The goal is the tower's centre, which can't be reached, so the agent has to settle at
    // contact, 2 + 0.5. The 9.5 units to get there take a little over three seconds of the six.
    EXPECT_NEAR(Flat(a->transform()->position(), {0, 0, 0}), kTowerRadius + 0.5f, 0.02f);

    NavAgent* b = Agent({-12, 0, 0});
    b->SetDestination({0, 0, 0});
    StepSeconds(1.0);
    b->SetEnabled(false);
    // Read after disabling, then compared exactly: a disabled agent may not drift at all, and it
    // drops its velocity and its path.
    Vector3 held = b->transform()->position();
    StepSeconds(1.0);
    EXPECT_EQ(b->transform()->position(), held);
    EXPECT_EQ(b->velocity(), Vector3::zero());
    EXPECT_FALSE(b->hasPath());
}

TEST_F(NavAgentTest, CrowdOfThreeHundredConvergesOnTheTowerWithoutOverlapping) {
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 300; ++i) {
        float ang = float(i) * 2.3999632f;  // golden angle: an even, deterministic spread
        // Start radii run from 14 to 27.5 and speeds from 2.5 to 3.5. The longest way in, 25
        // units, takes a slow agent 10 s of the 15 when nothing blocks it.
        float r = 14.0f + float(i % 10) * 1.5f;
        NavAgent* a = Agent({std::cos(ang) * r, 0, std::sin(ang) * r}, 2.5f + float(i % 3) * 0.5f);
        a->SetDestination({0, 0, 0});
        crowd.push_back(a);
    }
    StepSeconds(15.0);
    float worstOverlap = 0, nearestTower = 100, farthest = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        Vector3 p = crowd[i]->transform()->position();
        nearestTower = std::min(nearestTower, Flat(p, {0, 0, 0}));
        farthest = std::max(farthest, Flat(p, {0, 0, 0}));
        for (size_t j = i + 1; j < crowd.size(); ++j)
            worstOverlap = std::max(worstOverlap, 1.0f - Flat(p, crowd[j]->transform()->position()) / 1.0f);
    }
    // Two bodies of radius 0.5 touch at a distance of 1, so the overlap is 1 minus their distance,
    // and the limit of 0.1 allows centres as close as 0.9.
    EXPECT_LT(worstOverlap, 0.1f) << "agents kept (nearly) a body's width apart";
    EXPECT_GE(nearestTower, kTowerRadius + 0.5f - 0.01f);
    // The innermost agents began at 14, so even the last one is now nearer than where the first
    // started.
    EXPECT_LT(farthest, 14.0f) << "the whole crowd closed in";
}

}  // namespace
