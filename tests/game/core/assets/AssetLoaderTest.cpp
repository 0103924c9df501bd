/*
 * Checks that asset loads finish on a later frame, and what they give back when something is
 * missing. The tests make their requests, run frames with StepFrames and then look at what the
 * callbacks stored; several also check that nothing ran inside the call. The fixture points the
 * Catalogue at small test prefabs and silences the log, and TearDown undoes both because they
 * outlive a test. Callbacks write to locals, so the frames must run before those locals go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/assets/AssetLoader.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using game::AssetLoader;
using game::MergeMode;

namespace asset_loader_test {
// The fixtures' Probe, with only what Arrow.lvobj sets.
class Probe : public Behaviour {
public:
    int32_t mCount = 0;
    GameObject* mArm = nullptr;
    bool awoke = false;
    void Awake() override { awoke = true; }
    // Ties the names in the file to the members. The awoke flag is left out, since Awake sets it
    // at run time.
    static void Reflect(Reflector<Probe>& r) { r.Field("mCount", &Probe::mCount).Field("mArm", &Probe::mArm); }
};
// Asked for but carried by no instance here, so looking it up finds nothing.
class Absent : public Behaviour {};
}  // namespace asset_loader_test

SW_COMPONENT(asset_loader_test::Probe)

using namespace asset_loader_test;

namespace {
class AssetLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Catalogue::Get().SetRoots({std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "prefabs"});
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override {
        // Listeners capture a test's locals by reference, so a later scene load would call them
        // with dangling ones.
        AssetLoader::OnSceneLoaded.Clear();
        Log::SetSink(nullptr);
        Catalogue::Get().ResetToDefaults();
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(AssetLoaderTest, InstancesArriveOnALaterFrameWithTheAskedComponent) {
    GameObject* plain = nullptr;
    Probe* probe = nullptr;
    bool absentCalled = false, missingCalled = false;
    // A non-null start value that is never dereferenced: nullptr afterwards proves that the
    // callback wrote it.
    Absent* absent = reinterpret_cast<Absent*>(1);
    GameObject* missing = reinterpret_cast<GameObject*>(1);
    AssetLoader::LoadObjectAndInit("Assets/Arrow.lvobj", [&](GameObject* go) { plain = go; });
    AssetLoader::LoadObjectAndInit<Probe>("Assets/Arrow.lvobj", [&](Probe* p) { probe = p; });
    AssetLoader::LoadObjectAndInit<Absent>("Assets/Arrow.lvobj", [&](Absent* a) {
        absentCalled = true;
        absent = a;
    });
    AssetLoader::LoadObjectAndInit("Assets/Nope.lvobj", [&](GameObject* go) {
        missingCalled = true;
        missing = go;
    });
    EXPECT_FALSE(plain || probe || absentCalled || missingCalled);
    StepFrames(1);
    ASSERT_TRUE(plain && probe);
    EXPECT_NE(plain, probe->gameObject()) << "each call makes its own instance";
    EXPECT_EQ(probe->mCount, 1);
    // The reference must lead to the Tip of this instance, not to that of another copy.
    EXPECT_EQ(probe->mArm, probe->transform()->Find("Tip")->gameObject());
    EXPECT_TRUE(absentCalled);
    EXPECT_EQ(absent, nullptr) << "an instance without the component reports nullptr";
    EXPECT_TRUE(missingCalled);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(AssetLoaderTest, PlacedInstancesGoUnderTheParentAtLocalZeroActiveAsAsked) {
    GameObject* parent = GameObject::Create("Parent");
    // Away from the origin, so that local zero and world zero can be told apart.
    parent->transform().SetPosition({5, 0, 0});
    Probe* hidden = nullptr;
    Probe* shown = nullptr;
    AssetLoader::LoadObjectAndInit<Probe>("Assets/Quiver.lvobj", &parent->transform(), false,
                                          [&](Probe* p) { hidden = p; });
    AssetLoader::LoadObjectAndInit<Probe>("Assets/Arrow.lvobj", &parent->transform(), true,
                                          [&](Probe* p) { shown = p; });
    StepFrames(1);
    EXPECT_EQ(hidden, nullptr) << "the quiver's root has no Probe";
    ASSERT_EQ(parent->transform().childCount(), 2);
    // The instance is kept and placed even though its callback got nullptr. It is child 0 because
    // it was asked for first.
    GameObject* quiver = parent->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(quiver->activeSelf());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->transform()->parent(), &parent->transform());
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_TRUE(shown->awoke);
    EXPECT_EQ(shown->transform()->localPosition(), Vector3{});
    EXPECT_EQ(shown->transform()->position(), (Vector3{5, 0, 0}));
}

TEST_F(AssetLoaderTest, LoadsSeveralAssetsPerMergeModeAndReportsNothingWhenOneIsMissing) {
    struct Case {
        std::vector<std::string> keys;
        MergeMode mode;
        size_t callbacks;
        // Length of the final list, which is empty as soon as one key is missing: Note.txt with
        // Missing.txt gives one callback but no list.
        size_t listed;
    };
    // Union drops repeats, so three keys with two different assets give 2. None gives 1 here, like
    // UseFirst. Intersection keeps what all keys share, so two different assets give 0. No keys at
    // all still complete, on a later frame, with an empty list.
    const std::vector<Case> cases = {
        {{"Assets/Note.txt", "Assets/Note.txt", "Assets/Arrow.lvobj"}, MergeMode::Union, 2, 2},
        {{"Assets/Note.txt", "Assets/Arrow.lvobj"}, MergeMode::UseFirst, 1, 1},
        {{"Assets/Note.txt", "Assets/Arrow.lvobj"}, MergeMode::None, 1, 1},
        {{"Assets/Note.txt", "Assets/Note.txt"}, MergeMode::Intersection, 1, 1},
        {{"Assets/Note.txt", "Assets/Arrow.lvobj"}, MergeMode::Intersection, 0, 0},
        {{"Assets/Note.txt", "Assets/Missing.txt"}, MergeMode::Union, 1, 0},
        {{}, MergeMode::Union, 0, 0},
    };
    for (const Case& c : cases) {
        size_t callbacks = 0;
        bool completed = false;
        std::vector<AssetLoader::Asset<std::string>> listed;
        AssetLoader::LoadAssetsAsync<std::string>(
            c.keys, [&](AssetLoader::Asset<std::string> a) { callbacks += a ? 1 : 0; }, c.mode,
            [&](std::vector<AssetLoader::Asset<std::string>> all) {
                completed = true;
                listed = std::move(all);
            });
        EXPECT_FALSE(completed);
        StepFrames(1);
        EXPECT_TRUE(completed) << c.keys.size() << " keys, mode " << static_cast<int>(c.mode);
        EXPECT_EQ(callbacks, c.callbacks) << c.keys.size() << " keys, mode " << static_cast<int>(c.mode);
        EXPECT_EQ(listed.size(), c.listed) << c.keys.size() << " keys, mode " << static_cast<int>(c.mode);
    }
}

// The template argument picks how a file is read: Arrow.lvobj gives a JSON document in one call
// and a prefab in another.
TEST_F(AssetLoaderTest, LoadsTextJsonAndPrefabKinds) {
    AssetLoader::Asset<std::string> text;
    AssetLoader::Asset<nlohmann::json> doc;
    AssetLoader::Asset<Prefab> prefab;
    bool missingReported = false;
    AssetLoader::LoadAssetAsync<std::string>("Assets/Note.txt", [&](AssetLoader::Asset<std::string> t) { text = t; });
    AssetLoader::LoadAssetAsync<nlohmann::json>("Assets/Arrow.lvobj", [&](AssetLoader::Asset<nlohmann::json> d) { doc = d; });
    AssetLoader::LoadAssetAsync<Prefab>("Assets/Arrow.lvobj", [&](AssetLoader::Asset<Prefab> p) { prefab = p; });
    // The flag turns true only if the callback ran and brought nothing, so a callback that never
    // comes fails the test too.
    AssetLoader::LoadAssetAsync<nlohmann::json>("Assets/NotJson.lvobj",
                                                [&](AssetLoader::Asset<nlohmann::json> d) { missingReported = !d; });
    StepFrames(1);
    ASSERT_TRUE(text && doc && prefab);
    EXPECT_EQ(*text, "hello\n");
    EXPECT_EQ((*doc)["name"], "Arrow");
    EXPECT_EQ(prefab->name(), "Arrow");
    EXPECT_TRUE(missingReported);
}

TEST_F(AssetLoaderTest, SceneLoadsRaiseTheCompletionEventForScreensToFollow) {
    std::vector<Scene*> raised;
    AssetLoader::OnSceneLoaded.Add([&](Scene* s) { raised.push_back(s); });
    Scene* completed = nullptr;
    AssetLoader::LoadScene("Assets/Scenes/Level.lvscene", [&](Scene* s) { completed = s; });
    // Asked for second and without a callback; the event is raised for it all the same, with
    // nullptr.
    AssetLoader::LoadScene("Assets/Scenes/Nope.lvscene");
    EXPECT_TRUE(raised.empty());
    // Three frames leave room for the real scene, which finishes after the missing one although it
    // was asked for first.
    StepFrames(3);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], nullptr) << "the missing one completes first, on the next frame";
    ASSERT_TRUE(completed);
    EXPECT_EQ(raised[1], completed);
    EXPECT_EQ(world().activeScene(), completed);
}

TEST_F(AssetLoaderTest, SpritesLandOnTheirImageAtNativeSizeOnALaterFrameAndTexturesLoadByAddress) {
    Catalogue::Get().ResetToDefaults();  // the built atlas
    const std::string coin = "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas[icon_coin]";
    // The part in brackets is the sprite's name within the atlas. This lookup is immediate and
    // supplies the expected size.
    const engine::Sprite* sprite = engine::SpriteAtlas::FindByAddress(coin);
    ASSERT_NE(sprite, nullptr) << "the atlas is built with the program";

    engine::ui::RectTransform* rt = engine::ui::RectTransform::Create("Icon", nullptr);
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    // Starting from 1 by 1 makes the change to the sprite's own size visible.
    rt->SetSizeDelta({1, 1});
    game::AssetLoader::LoadSpriteAsync(image, coin);
    EXPECT_EQ(image->spriteAddress(), "") << "nothing happens inside the call";
    StepFrames(1);
    EXPECT_EQ(image->spriteAddress(), coin);
    EXPECT_EQ(rt->sizeDelta(), sprite->size);

    // A missing sprite leaves the image alone; so does an image destroyed on the way.
    game::AssetLoader::LoadSpriteAsync(image, "Assets/UIKit/Res/UIDesign/MainUI.spriteatlas[no_such]");
    engine::ui::RectTransform* gone = engine::ui::RectTransform::Create("Gone", nullptr);
    game::AssetLoader::LoadSpriteAsync(gone->gameObject()->AddComponent<engine::ui::Image>(), coin);
    // Destroyed while its load is pending, so the loader must notice that the image is gone before
    // it writes to it.
    GameObject::Destroy(gone->gameObject());
    StepFrames(2);
    EXPECT_EQ(image->spriteAddress(), coin);

    std::shared_ptr<engine::Texture> texture;
    // Kept apart from the pointer, because a failed load and a callback that never ran would both
    // leave texture null.
    bool called = false;
    game::AssetLoader::LoadTextureAsync("Assets/UIKit/Res/UIDesign/MainUI.png", [&](std::shared_ptr<engine::Texture> t) {
        texture = std::move(t);
        called = true;
    });
    EXPECT_FALSE(called);
    StepFrames(1);
    ASSERT_TRUE(called);
    EXPECT_NE(texture, nullptr);
}
