/*
 * Checks how Instance() settles on one component: it creates an object when there is none, keeps
 * one when several exist, and starts again after the world is emptied. The tests run on the engine
 * fixture, whose frames must be stepped before destroyed objects are gone.
 */
#include "game/core/util/SingleBehaviour.h"

#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace {
class Registry : public game::SingleBehaviour<Registry> {
public:
    bool sawItselfInAwake = false;
    // Instance() must already return this object while its Awake runs, or a read from Awake could
    // try to create a second one.
    void Awake() override { sawItselfInAwake = Instance() == this; }
};

class Quiet : public game::SingleBehaviour<Quiet> {};

using SingleBehaviourTest = testing_support::EngineTest;
}  // namespace

TEST_F(SingleBehaviourTest, NoneFoundMakesAnObjectNamedAfterTheClassThatSurvivesSceneLoads) {
    Registry* r = Registry::Instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gameObject()->name(), "Registry");
    EXPECT_TRUE(r->sawItselfInAwake);
    EXPECT_EQ(Registry::Instance(), r);
    EXPECT_EQ(r->gameObject()->scene(), world().dontDestroyOnLoadScene());
}

TEST_F(SingleBehaviourTest, TheFirstFoundIsKeptAndTheOthersObjectsAreDestroyed) {
    GameObject* a = GameObject::Create("a");
    Quiet* first = a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Quiet>();
    // An ObjectRef turns false once its object is destroyed, which a raw pointer could not show.
    engine::ObjectRef<GameObject> bRef(b);
    EXPECT_EQ(Quiet::Instance(), first);
    StepFrames(1);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(Quiet::Instance(), first);
}

TEST_F(SingleBehaviourTest, AnEmptiedWorldGivesAFreshInstanceOnTheNextRead) {
    Registry* r = Registry::Instance();
    engine::ObjectRef<Registry> ref(r);
    testing_support::ResetEverything();
    EXPECT_FALSE(ref);
    // Compared with null and not with r, because a new object may reuse the old address.
    EXPECT_NE(Registry::Instance(), nullptr);
}
