/*
 * Checks that loading a scene replaces the active one on a later frame and that a failed load
 * leaves it alone. Witness components write their Awake and OnDestroy calls into one global list,
 * and its order shows that the old scene is torn down before the new one wakes. Frames are stepped
 * by hand, so a test can look at the state between the request and the callback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace scene_test {
// Global, because components that the loader creates have no way to reach the fixture; SetUp
// empties it for each test.
std::vector<std::string> g_events;

class Witness : public Behaviour {
public:
    GameObject* mPeer = nullptr;
    void Awake() override {
        // Records the peer as seen in Awake, so a reference wired too late would appear as "none".
        g_events.push_back("Awake " + gameObject()->name() + " peer " + (mPeer ? mPeer->name() : "none"));
    }
    void OnDestroy() override { g_events.push_back("OnDestroy " + gameObject()->name()); }
    static void Reflect(Reflector<Witness>& r) { r.Field("mPeer", &Witness::mPeer); }
};
}  // namespace scene_test

SW_COMPONENT(scene_test::Witness)

using namespace scene_test;

namespace {
class SceneLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        Catalogue::Get().SetRoots({std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "prefabs"});
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Catalogue::Get().ResetToDefaults();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(SceneLoaderTest, ReplacesTheCurrentSceneKeepsSurvivorsAndReportsOnALaterFrame) {
    // Kept to compare addresses and not to be dereferenced once the load has replaced the scene.
    Scene* old = world().activeScene();
    GameObject* stale = GameObject::Create("Stale");
    stale->AddComponent<Witness>();
    GameObject* survivor = GameObject::Create("Survivor");
    survivor->AddComponent<Witness>();
    GameObject::DontDestroyOnLoad(survivor);
    // An ObjectRef turns false once its object is destroyed, so it can be tested after the load,
    // where a raw pointer to Stale would dangle.
    ObjectRef<GameObject> staleRef(stale), survivorRef(survivor);
    // Drops the Awake lines written while the two objects were set up.
    g_events.clear();

    Scene* loaded = nullptr;
    int calls = 0;
    SceneLoader::LoadScene("Assets/Scenes/Level.lvscene", [&](Scene* s) {
        ++calls;
        loaded = s;
    });
    EXPECT_EQ(calls, 0) << "never inside the call";
    // Allows up to three frames and stops at the first callback, so the test does not fix the
    // exact frame.
    for (int i = 0; i < 3 && calls == 0; ++i) StepFrames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(loaded);

    EXPECT_EQ(loaded->name(), "Level");
    EXPECT_EQ(loaded->address(), "Assets/Scenes/Level.lvscene");
    EXPECT_EQ(world().activeScene(), loaded);
    ASSERT_EQ(world().scenes().size(), 1u) << "the old scene is gone";
    EXPECT_NE(world().scenes()[0].get(), old);
    EXPECT_FALSE(staleRef);
    EXPECT_TRUE(survivorRef);
    EXPECT_EQ(survivor->scene(), world().dontDestroyOnLoadScene());

    ASSERT_EQ(loaded->rootObjects().size(), 2u);
    // Survivor does not appear, since it was neither destroyed nor woken again. Spawner can name
    // Arm before Arm wakes, so both roots were built and wired before the first Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"OnDestroy Stale", "Awake Spawner peer Arm", "Awake Arm peer Spawner"}))
        << "the old scene is torn down before the new one wakes, and references cross roots";
}

TEST_F(SceneLoaderTest, AMissingSceneReportsNothingLoadedAndKeepsTheCurrentOne) {
    GameObject* stays = GameObject::Create("Stays");
    ObjectRef<GameObject> ref(stays);
    // Three ways to fail: no such file, an existing file that is a prefab and not a scene, and an
    // address with "..".
    for (const char* address : {"Assets/Scenes/Nope.lvscene", "Assets/Arrow.lvobj", "Assets/../Scenes/Level.lvscene"}) {
        int calls = 0;
        // Starts as a live scene, so the null check shows that the callback passed null.
        Scene* loaded = world().activeScene();
        SceneLoader::LoadScene(address, [&](Scene* s) {
            ++calls;
            loaded = s;
        });
        // Goes on for three frames whatever happens, so a second callback would be counted.
        StepFrames(3);
        EXPECT_EQ(calls, 1) << address;
        EXPECT_EQ(loaded, nullptr) << address;
        EXPECT_TRUE(ref) << address;
    }
}
