/*
 * Plays a controller written as JSON on a three-level tree of objects and checks its state
 * changes, its normalised time and the values its clips write. The fixture parses the controller
 * and attaches the animator to the root; tests then set parameters or call Play, step frames, and
 * read the state or the child objects. A change requested through a parameter shows only after a
 * step. Clip paths such as Body/Blade name objects below the root, so the tree and the JSON must
 * agree. The last test uses the parser alone and checks the reasons it gives for refusing bad
 * input.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// An enemy-like controller: Run loops; the Attack flag or the Shoot trigger start Attack,
// which goes back to Run at its end; Dead goes to Death from anywhere.
const char* kController = R"({
  "parameters": {"Attack": "bool", "Shoot": "trigger", "Dead": "bool"},
  "clips": {
    "Run": {"length": 1.0, "loop": true, "curves": [
      {"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]},
    "Attack": {"length": 0.8, "curves": [
      {"path": "Body/Blade", "property": "active", "keys": [[0, false], [0.4, true]]}]},
    "Death": {"length": 1.5}
  },
  "layers": [{
    "name": "Base Layer", "default": "Run",
    "states": [{"name": "Run", "clip": "Run"}, {"name": "Attack", "clip": "Attack", "speed": 1}, {"name": "Death", "clip": "Death"}],
    "transitions": [
      {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
      {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Shoot", "mode": "if"}]},
      {"from": "Attack", "to": "Run", "exitTime": 1.0, "conditions": [{"parameter": "Attack", "mode": "ifNot"}]},
      {"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "if"}]}
    ]
  }]
})";

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, and parents are created before children because Create takes the
    // parent's transform. The whole tree stands before the controller is set, so every clip path
    // has its object by then.
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        controller = AnimatorController::FromJson(nlohmann::json::parse(kController), "enemy", &error);
        ASSERT_TRUE(controller) << error;
        root = GameObject::Create("enemy");
        body = GameObject::Create("Body", &root->transform());
        blade = GameObject::Create("Blade", &body->transform());
        anim = root->AddComponent<Animator>();
        anim->SetController(controller);
    }
    // Returns an empty string when there is no current state, so a comparison fails cleanly
    // instead of following a null pointer.
    std::string State() const {
        auto info = anim->GetCurrentAnimatorStateInfo(0);
        return info.state ? info.state->name : "";
    }
    std::shared_ptr<const AnimatorController> controller;
    GameObject *root = nullptr, *body = nullptr, *blade = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeReachesOneAtClipLengthOverSpeed) {
    struct Case {
        float animatorSpeed;
        bool unscaled;
        float timeScale;
        float secondsToEnd;  // 0.8 s clip
    };
    // The time to the end is 0.8 / (speed * time scale), so speed 2 or scale 2 both give 0.4 s.
    // The last case ignores the scale: 0.8 / 0.5 = 1.6 s even though game time stands still at 0.
    const Case cases[] = {{1, false, 1, 0.8f}, {2, false, 1, 0.4f}, {1, false, 2, 0.4f}, {0.5f, true, 0, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.animatorSpeed << " scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        anim->speed = c.animatorSpeed;
        anim->updateMode = c.unscaled ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
        // Starts again from 0, since all cases share one animator and the previous one left it
        // past the end.
        anim->Play("Attack", 0, 0);
        anim->SetBool("Attack", true);  // hold it in Attack past its end
        // Stopping 0.03 s short and then stepping 0.06 s brackets the end without relying on an
        // exact frame. At speed 1 that is 0.77 / 0.8 = 0.96, then 0.83 / 0.8 = 1.04.
        StepSeconds(c.secondsToEnd - 0.03, 0.01);
        auto info = anim->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Attack"));
        EXPECT_TRUE(info.IsName("Base Layer.Attack"));
        EXPECT_LT(info.normalizedTime, 1.0f);
        // The reported length stays that of the clip, whatever the animator's speed or the time
        // scale.
        EXPECT_FLOAT_EQ(info.length, 0.8f);
        StepSeconds(0.06, 0.01);
        EXPECT_GE(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack")) << "a clip that doesn't loop runs on past 1";
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndTransitionsFollowConditionsAndExitTime) {
    StepFrames(1);
    anim->SetTrigger("Shoot");
    anim->SetTrigger("Shoot");  // twice before an update still means one shot
    StepFrames(1);
    EXPECT_EQ(State(), "Attack");
    // A trigger can be read like a flag, and taking the transition has cleared it.
    EXPECT_FALSE(anim->GetBool("Shoot"));
    // 0.9 s outlasts the 0.8 s clip, and with the Attack flag unset the exit transition is free to
    // return to Run.
    StepSeconds(0.9);  // Attack ends, back to Run, and the spent trigger starts nothing
    EXPECT_EQ(State(), "Run");
    StepSeconds(0.5);
    EXPECT_EQ(State(), "Run");

    // A trigger no transition of the current state uses waits until one does.
    anim->SetBool("Attack", true);
    StepFrames(1);
    anim->SetTrigger("Shoot");
    // Clearing the flag lets Attack leave at its end. Left set, it would hold the state there and
    // the check below would pass without the trigger doing anything.
    anim->SetBool("Attack", false);
    StepSeconds(0.85);
    EXPECT_EQ(State(), "Attack") << "Shoot was still set when Attack ended into Run";

    anim->SetBool("Dead", true);
    StepFrames(1);
    EXPECT_EQ(State(), "Death");
    StepSeconds(1.0);
    EXPECT_EQ(State(), "Death") << "an any-state transition does not restart its own target";
    // Dead stays set all along, so a transition that restarted its target would keep the time near
    // 0. Undisturbed, 1.0 s of the 1.5 s clip gives about 0.67.
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f);
}

TEST_F(AnimatorTest, ClipsDriveChildrenAndSwitchingOffRestoresDefaults) {
    // A quarter of the 1 s clip lies midway between the keys at 0 and 0.5, so the height is
    // blended to 0.5.
    anim->Play("Run", 0, 0.25f);
    // The step is tiny so that the clip is applied while the time hardly moves from the value
    // given to Play.
    StepFrames(1, 0.0001);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 0.01f);
    anim->Play("Run", 0, 1.5f);  // looping: the middle of the second pass
    StepFrames(1, 0.0001);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 0.01f);

    // Play takes a fraction of the clip, not seconds: 0.25 * 0.8 = 0.2 s is before the key at 0.4
    // s, so the blade is off. Below, 0.6 * 0.8 = 0.48 s is past it and the blade is on.
    anim->Play("Attack", 0, 0.25f);
    StepFrames(1, 0.0001);
    EXPECT_FALSE(blade->activeSelf());
    anim->Play("Attack", -1, 0.6f);
    StepFrames(1, 0.0001);
    EXPECT_TRUE(blade->activeSelf());

    // No frame is stepped after this, so the jump to Death is never taken. Switching the object
    // off and on must itself clear the parameter and return to the default state at time 0.
    anim->SetBool("Dead", true);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(State(), "Run");
    EXPECT_FALSE(anim->GetBool("Dead"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, BadControllersAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each text breaks one thing: no layers, an unknown clip, an unknown target state, an
    // unsupported parameter type, an unsupported property. The second field is the word the
    // message must contain, so that an author can find the spot.
    const Case cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "Nope"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]}]})", "B"},
        {R"({"parameters": {"X": "float"}, "layers": [{"states": [{"name": "A"}]}]})", "float"},
        {R"({"clips": {"C": {"curves": [{"path": "", "property": "colour", "keys": [[0, [1, 1, 1]]]}]}},
            "layers": [{"states": [{"name": "A", "clip": "C"}]}]})", "colour"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that one case's message cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), "bad", &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
