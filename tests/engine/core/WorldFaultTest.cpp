// A component, a frame system or a posted function that throws costs only its own call: the log
// names where the exception came from and the rest of the frame, and every later frame, runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {
using namespace engine;

// Healthy neighbour of the faulty component: its counts show whether a throw elsewhere cost it a
// call.
struct Counter : Behaviour {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};

// Throws from the one hook that `where` names; the empty default matches no hook, so nothing
// throws until a test sets it. The test assigns `where` after AddComponent has returned, so the
// "Start" case depends on Start running later, inside a frame.
struct Faulty : Behaviour {
    const char* where = "";
    void Start() override {
        if (std::string(where) == "Start") throw std::runtime_error("broken start");
    }
    void Update() override {
        if (std::string(where) == "Update") throw std::runtime_error("broken update");
    }
    void FixedUpdate() override {
        // An int slips past a handler for std::exception and needs a catch-all; there is no what()
        // to log, so the test looks for "not a std::exception" instead.
        if (std::string(where) == "FixedUpdate") throw 42;  // not even a std::exception
    }
    void LateUpdate() override {
        if (std::string(where) == "LateUpdate") throw std::logic_error("broken late update");
    }
};

struct FaultySystem : FrameSystem {
    void OnUpdate() override { throw std::runtime_error("broken system"); }
};

class WorldFaultTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink captures this fixture and keeps error lines only, in the order they were
        // logged, which lets the tests read errors[0] as the first fault.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Unhooked before the base teardown, so the lambda holding `this` can't be called once the
        // fixture is gone.
        Log::SetSink(nullptr);
        EngineTest::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(WorldFaultTest, AThrowingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
    struct Case {
        const char* where;
        const char* mentions;
    };
    for (Case c : {Case{"Start", "broken start"}, Case{"Update", "broken update"}, Case{"FixedUpdate", "not a std::exception"},
                   Case{"LateUpdate", "broken late update"}}) {
        // The cases share one fixture, so old lines must go or errors[0] would still describe the
        // previous case.
        errors.clear();
        GameObject* bad = GameObject::Create(std::string("Bad") + c.where);
        bad->AddComponent<Faulty>()->where = c.where;
        auto* counter = GameObject::Create("Good")->AddComponent<Counter>();
        // Three frames of 0.02 s make 0.06 s, which has to include at least one fixed step or the
        // FixedUpdate case would log nothing.
        StepFrames(3, 0.02);
        EXPECT_EQ(counter->updates, 3) << c.where;
        EXPECT_EQ(counter->lates, 3) << c.where;
        ASSERT_FALSE(errors.empty()) << c.where;
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string("Bad") + c.where), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];

        // The world still tidies up after a throw inside its lists.
        GameObject::Destroy(bad);
        StepFrames(1);
        GameObject::Create("Late")->AddComponent<Counter>();
        StepFrames(1);
        // Three frames, one after the destroy and one after the late creation: 3 + 1 + 1 = 5.
        EXPECT_EQ(counter->updates, 5) << c.where;
        GameObject::Destroy(counter->gameObject());
        StepFrames(1);
    }
}

TEST_F(WorldFaultTest, AThrowingSystemOrPostedFunctionIsLoggedAndTheOthersRun) {
    // Lives on the stack and is registered by address, so it must be removed before the test
    // returns.
    FaultySystem system;
    world().AddSystem(&system);
    auto* counter = GameObject::Create("Good")->AddComponent<Counter>();
    int posted = 0;
    // Queued ahead of the counting function, so `posted` reaches 1 only if the throw doesn't drop
    // the rest of the queue. It stays 1 over two frames because a posted function runs once.
    world().Post([] { throw std::runtime_error("broken posted"); });
    world().Post([&] { ++posted; });
    StepFrames(2);
    world().RemoveSystem(&system);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(counter->lates, 2);
    // One line from the posted function and one from OnUpdate in each of two frames make three.
    // The checks below also fix the order: the posted function fails before the system does.
    ASSERT_GE(errors.size(), 3u);
    EXPECT_NE(errors[0].find("broken posted"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("FaultySystem"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("OnUpdate"), std::string::npos) << errors[1];
}

}  // namespace
