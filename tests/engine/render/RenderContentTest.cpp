// Render components as prefabs describe them, the shipped battlefield loading cleanly, and
// the screenshot command's rules in a run without a renderer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/support/EngineTest.h"

namespace {
using namespace engine;

class RenderContentTest : public testing_support::EngineTest {};

TEST_F(RenderContentTest, PrefabFieldsReachTheComponents) {
    // The node mixes the forms a field can take: names for enums, a hex string and a number list
    // for colours, pairs for bursts and a nested object for the material.
    Json node = Json::parse(R"({"name":"Crystal","components":[
        {"type":"MeshRenderer","fields":{"mesh":"Cone","material":{"color":"#336699","emissive":[0.5,0.25,0],
                                                                     "variation":0.2,"unlit":true}}},
        {"type":"ParticleSystem","fields":{"shape":"Sphere","blend":"Alpha","bursts":[[0,5],[1.5,2]],
                                            "startSize":[0.1,0.3]}},
        {"type":"BlobShadow","fields":{"radius":1.5}}]})");
    std::vector<std::string> errors;
    InstantiateOptions options;
    options.errors = &errors;
    GameObject* go = InstantiateNode(node, "test.lvobj", nullptr, options);
    ASSERT_TRUE(go);
    // The message is only evaluated when the expectation fails, and then the list has a first
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* mr = go->GetComponent<MeshRenderer>();
    ASSERT_TRUE(mr);
    EXPECT_EQ(mr->mesh, PrimitiveType::Cone);
    // The blue part of #336699 is 0x99, which is 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(mr->material.color.b, 0.6f, 1e-3f);
    // Three numbers are enough for a colour; alpha is filled in as 1.
    EXPECT_EQ(mr->material.emissive, (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_TRUE(mr->material.unlit);
    // Comparing addresses shows that the renderer uses the one shared cone and not a copy with
    // equal contents.
    EXPECT_EQ(&mr->sharedMesh(), &Mesh::Primitive(PrimitiveType::Cone));
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->blend, ParticleBlend::Alpha);
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1], (Vector2{1.5f, 2}));
    EXPECT_EQ(go->GetComponent<BlobShadow>()->radius, 1.5f);

    // Enabled renderers are listed for the renderer; disabled ones leave the list.
    auto listed = [&] { return std::count(MeshRenderer::All().begin(), MeshRenderer::All().end(), mr); };
    // This counts entries instead of asking for presence, so a renderer listed twice would fail
    // too.
    EXPECT_EQ(listed(), 1);
    go->SetActive(false);
    EXPECT_EQ(listed(), 0);

    // The options still point at this list, so it has to be empty before the next node is read.
    errors.clear();
    // The node has two mistakes, an unknown mesh name and an unknown material key. Both must be
    // reported, so the first may not end the reading of the node.
    Json bad = Json::parse(R"({"components":[{"type":"MeshRenderer","fields":{"mesh":"Teapot",
                                                                             "material":{"shine":1}}}]})");
    InstantiateNode(bad, "bad.lvobj", nullptr, options);
    ASSERT_EQ(errors.size(), 2u);
    // The messages are joined so that the test does not depend on their order.
    const std::string both = errors[0] + "\n" + errors[1];
    EXPECT_NE(both.find("'Teapot'"), std::string::npos) << both;
    EXPECT_NE(both.find("'shine'"), std::string::npos) << both;
}

TEST_F(RenderContentTest, TheFirstBattlefieldLoadsWithoutErrors) {
    auto scene = Catalogue::Get().GetPrefab("Assets/UIKit/Res/Scenes/Scene1.lvscene");
    ASSERT_TRUE(scene);
    ASSERT_TRUE(scene->isScene());
    std::vector<std::string> errors;
    InstantiateOptions options;
    options.errors = &errors;
    InstantiateScene(*scene, options);
    // Each load error becomes a failure of its own, so one run lists them all.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(Light::Main());
    // A lower bound shows that the scene is really filled while leaving room for it to be edited.
    EXPECT_GT(MeshRenderer::All().size(), 50u);
    EXPECT_FALSE(ParticleSystem::All().empty());
    // Effects that emit over time have no particles until frames have run. The sum below needs
    // only one system to have some.
    StepFrames(10);
    int particles = 0;
    for (ParticleSystem* ps : ParticleSystem::All()) particles += ps->particleCount();
    EXPECT_GT(particles, 0) << "the effects run headless too";
}

TEST(ScreenshotTest, PathsStayInTheCurrentFolderTmpOrTheDataFolder) {
    Application::SetPersistentDataPath("/home/player/.local/share/spirewarden");
    struct Case {
        // A std::string can hold the embedded null of one case, which a plain C string could not.
        std::string path;
        bool allowed;
    };
    // A shared beginning is not enough: /tmpfoo and spirewarden-other start like allowed folders
    // but are others. Parent steps count by where they lead, so shots/../../shot.png ends up above
    // the current folder and is refused. The length 9 in one case keeps the text after the null,
    // which the constructor would otherwise cut to "sh".
    const Case cases[] = {
        {"shot.png", true},
        {"shots/today/shot.png", true},
        {"/tmp/shot.png", true},
        {"/tmp/a/b.png", true},
        {"/home/player/.local/share/spirewarden/shot.png", true},
        {"../shot.png", false},
        {"shots/../../shot.png", false},
        {"/tmp/../etc/shot.png", false},
        {"/etc/shot.png", false},
        {"/tmpfoo/shot.png", false},
        {"/tmp", false},
        {"/home/player/.local/share/spirewarden-other/shot.png", false},
        {"shot.jpg", false},
        {"shot", false},
        {"", false},
        {std::string("sh\0ot.png", 9), false},
        {"sh\not.png", false},
        {"shots\\shot.png", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsAllowedScreenshotPath(c.path, &why), c.allowed) << "'" << c.path << "'";
        if (!c.allowed) {
            // A refusal has to come with a reason for the caller to show.
            EXPECT_FALSE(why.empty());
        }
    }
    // The path is process-wide and this test has no fixture to restore it, so it is cleared by
    // hand.
    Application::SetPersistentDataPath("");
}

TEST(ScreenshotTest, HeadlessRunsSayThereIsNothingToCapture) {
    // The file name is one the path rules accept, so the refusal can only come from the missing
    // renderer.
    auto answer = Console::Get().ExecuteJson({{"cmd", "screenshot"}, {"file", "shot.png"}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], "no renderer in a headless run");
}

}  // namespace
