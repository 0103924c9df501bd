/*
 * Pins down when components wake, start, update and go, and how objects, scenes and references
 * behave around deferred destruction. A recording component writes every hook call to one global
 * log; tests clear it, act, step frames of a chosen length and compare. Frame length matters
 * throughout: the fixed step is 0.02 s, so frames of 0.01 s keep FixedUpdate out of most expected
 * lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Global because hooks run inside the engine's loop; it outlives each test, so the fixture empties
// it in SetUp.
std::vector<std::string> g_lifecycleLog;

// The tag is read at each call, so one set after AddComponent on an active object comes too late
// for Awake and OnEnable, which are then logged under "r".
class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Awake() override { g_lifecycleLog.push_back(tag + ":Awake"); }
    void OnEnable() override { g_lifecycleLog.push_back(tag + ":OnEnable"); }
    void Start() override { g_lifecycleLog.push_back(tag + ":Start"); }
    void Update() override { g_lifecycleLog.push_back(tag + ":Update"); }
    void FixedUpdate() override { g_lifecycleLog.push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { g_lifecycleLog.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_lifecycleLog.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_lifecycleLog.push_back(tag + ":OnDestroy"); }
};

// Logs nothing, which makes it usable beside a Recorder or as a distinct type to look up.
class Quiet : public Behaviour {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_lifecycleLog.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderThroughALife) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent on an active object; Start waits for the next frame.
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_lifecycleLog.clear();

    StepFrames(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    g_lifecycleLog.clear();

    go->SetActive(false);
    go->SetActive(true);
    // Switching off and on again repeats neither Awake nor Start.
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
    g_lifecycleLog.clear();

    GameObject::Destroy(go);
    EXPECT_TRUE(g_lifecycleLog.empty()) << "destruction waits for the end of the frame";
    StepFrames(1, 0.01);
    // The object still gets its updates in the frame after Destroy was called, and is disabled
    // before it is destroyed. At 0.01 s the frame is too short for a fixed step.
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndSubtreesFollowTheirParent) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    // The parent is inactive, so Awake has not run yet and the tag "c" is in place before the
    // first hook.
    child->AddComponent<Recorder>()->tag = "c";
    EXPECT_TRUE(g_lifecycleLog.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch is still on; only the hierarchy keeps it inactive.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    g_lifecycleLog.clear();

    // A child switched off stays off when its parent comes back.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // The single entry comes from switching off the child itself. Toggling the parent afterwards
    // adds nothing.
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Disabled before its first frame, so Start is still owed. The log is then cleared of the
    // hooks run so far.
    r->SetEnabled(false);
    g_lifecycleLog.clear();
    // Together the two frames use up one fixed step while the component is disabled, which leaves
    // none for the single frame after it is enabled.
    StepFrames(2, 0.01);
    EXPECT_TRUE(g_lifecycleLog.empty());
    r->SetEnabled(true);
    StepFrames(1, 0.01);
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void Update() override {
            // Without this flag each frame would add another Recorder.
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>()->tag = "late";
        }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    StepFrames(1, 0.01);
    // The search is for Update alone, because Awake and OnEnable did run during this frame, inside
    // AddComponent.
    EXPECT_EQ(std::find(g_lifecycleLog.begin(), g_lifecycleLog.end(), "late:Update"), g_lifecycleLog.end()) << "no Update before Start";
    g_lifecycleLog.clear();
    StepFrames(1, 0.01);
    ASSERT_FALSE(g_lifecycleLog.empty());
    EXPECT_EQ(g_lifecycleLog[0], "late:Start");
    EXPECT_NE(std::find(g_lifecycleLog.begin(), g_lifecycleLog.end(), "late:Update"), g_lifecycleLog.end());
}

TEST_F(LifecycleTest, ObjectRefGoesNullOnlyAfterTheDeferredDestruction) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    auto* comp = child->AddComponent<Quiet>();
    ObjectRef<GameObject> refChild(child);
    ObjectRef<Quiet> refComp(comp);
    GameObject::Destroy(parent);
    EXPECT_TRUE(refChild);
    // Destroying the parent flags the child at once, though the child's own Destroy was never
    // called.
    EXPECT_TRUE(child->isDestroying());
    StepFrames(1);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    // A fresh object reusing the slot does not revive the old reference.
    GameObject* again = GameObject::Create("again");
    // The old reference has to tell the new object from the one it was made for, even if both had
    // the same slot.
    EXPECT_FALSE(refChild);
    EXPECT_EQ(ObjectRef<GameObject>(again).Get(), again);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    go->AddComponent<Quiet>();
    GameObject::Destroy(r);
    StepFrames(1, 0.01);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Quiet>(), nullptr);
    // OnDestroy is the last entry of the frame, after that frame's final updates.
    EXPECT_EQ(g_lifecycleLog.back(), "r:OnDestroy");
}

// GetComponent remembers what it found: a found component that is destroyed (flagged now,
// removed at the frame's end) must hand over to the next match of the type, whether it was
// asked for by its own type or by a base, and a removed one must never come back.
TEST_F(LifecycleTest, ALookupAfterTheFoundComponentIsDestroyedFindsTheNextOne) {
    GameObject* go = GameObject::Create("a");
    auto* first = go->AddComponent<Recorder>();
    auto* second = go->AddComponent<Recorder>();
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    // Both lookups are made before the destruction so that each has a remembered result that must
    // be given up.
    EXPECT_EQ(go->GetComponent<Behaviour>(), first);
    GameObject::Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), second) << "a flagged component is passed over at once";
    StepFrames(1, 0.01);
    EXPECT_EQ(go->GetComponent<Behaviour>(), second);
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    GameObject::Destroy(second);
    StepFrames(1, 0.01);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    auto* later = go->AddComponent<Recorder>();
    // The lookup before this one found nothing; that result must not hide a component added later.
    EXPECT_EQ(go->GetComponent<Recorder>(), later);
}

TEST_F(LifecycleTest, FindsComponentsInChildrenAndScenesWithOrWithoutInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &a->transform());
    auto* qb = b->AddComponent<Quiet>();
    // Only the middle object is switched off, yet its child counts as inactive too, since the
    // lookups go by activity in the hierarchy.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(true), qb);
    std::vector<Quiet*> all;
    world().FindObjectsOfType(all, true);
    EXPECT_EQ(all, std::vector<Quiet*>{qb});
    EXPECT_EQ(world().FindObjectOfType<Quiet>(), nullptr);
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
    // The search starts at the object itself and finds the component although the object is
    // inactive here.
    EXPECT_EQ(b->GetComponentInParent<Quiet>(), qb);
}

TEST_F(LifecycleTest, SurvivorsOutliveTheirSceneWhileTheRestGoes) {
    Scene* first = world().CreateScene("first");
    world().SetActiveScene(first);
    GameObject* keep = GameObject::Create("keep");
    GameObject* drop = GameObject::Create("drop");
    // Moves the object out of its scene, so it has to happen before the unload.
    GameObject::DontDestroyOnLoad(keep);
    ObjectRef<GameObject> keepRef(keep), dropRef(drop);

    world().UnloadScene(first);
    world().SetActiveScene(world().CreateScene("second"));
    // Unloading destroys through the same deferred path, so the references are checked only after
    // a frame.
    StepFrames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(keep->scene(), world().dontDestroyOnLoadScene());
    // With the second scene just made, a count of 1 leaves no room in the list for the survivors'
    // scene.
    EXPECT_EQ(world().scenes().size(), 1u);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementAndFollowsTheNewParentsActivity) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({10, 0, 5});
    b->AddComponent<Recorder>();
    g_lifecycleLog.clear();
    // The new parent is already inactive when b is attached, so the reparenting itself is what
    // triggers OnDisable.
    a->SetActive(false);
    b->transform().SetParent(&a->transform());
    EXPECT_EQ(g_lifecycleLog, (std::vector<std::string>{"r:OnDisable"}));
    // The world position is unchanged: from a parent at (10, 0, 0), b lies 5 units along world +Z.
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // The parent's +90 yaw turns its forward to world +X, so world +Z is its local -X.
    Vector3 local = b->transform().localPosition();
    EXPECT_NEAR(local.x, -5, 1e-4);
    EXPECT_NEAR(local.z, 0, 1e-4);
}

TEST_F(LifecycleTest, FixedStepsCatchUpOnGameTimeAndStopWhenTimeStops) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    StepFrames(1, 0.1);
    // 0.1 s holds five steps of 0.02 s, all run within one frame.
    EXPECT_EQ(c->fixed, 5);
    Time::SetTimeScale(2.0f);
    StepFrames(1, 0.05);
    // 0.05 s of real time at scale 2 is 0.1 s of game time, five more steps. At scale 0 no game
    // time passes, so the ten frames below add none.
    EXPECT_EQ(c->fixed, 10);
    Time::SetTimeScale(0.0f);
    StepFrames(10, 0.1);
    EXPECT_EQ(c->fixed, 10);
}
