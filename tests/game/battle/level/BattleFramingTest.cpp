// The battle camera of every shipped battlefield shows the whole field the enemies cross (each
// spawn area, the hero's reach) below the HUD's top band, on a 9:16 and on a 9:21 phone held
// upright, at the lens the scene starts with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/ContentDir.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

// The array must hold at least three numbers in x, y, z order, since indexing a const json array
// does not check bounds.
engine::Vector3 Point(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The first object with the name wins, and null means none has it. The result points into `list`,
// so it is valid only while the parsed scene lives.
const json* Child(const json& list, const std::string& name) {
    for (const json& o : list)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

const json* Component(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// What the framing check needs from one scene. A fieldOfView left at 0 tells the test that the
// camera or the level root was missing.
struct Field {
    engine::Vector3 camera, focus;
    float fieldOfView = 0;
    std::vector<engine::Vector3> crossed;  // corners of the spawn areas and points of the reach
};

Field ReadField(const json& scene) {
    Field f;
    const json& objects = scene["objects"];
    const json* cam = Child(objects, "Main Camera");
    const json* level = Child(objects, "Level");
    if (!cam || !level) return f;
    f.camera = Point((*cam)["position"]);
    f.fieldOfView = (*Component(*cam, "Camera"))["fields"]["fieldOfView"].get<float>();
    const json& parts = (*level)["children"];
    if (const json* focus = Child(parts, "CameraFocus")) f.focus = Point((*focus)["position"]);
    if (const json* enemies = Child(parts, "Enemies"))
        if (const json* spawn = Child((*enemies)["children"], "Spawn"))
            for (const json& area : (*spawn)["children"]) {
                // Scale is the area's full width and depth, half on either side of the centre:
                // centre z 30 with depth 2 gives 29 and 31. Two x, two z and two heights make 8
                // points an area.
                const engine::Vector3 c = Point(area["position"]), s = Point(area["scale"]);
                // An enemy of about 1.5 units stands anywhere in the area.
                for (float dx : {-0.5f, 0.5f})
                    for (float dz : {-0.5f, 0.5f})
                        for (float h : {0.0f, 1.5f}) f.crossed.push_back({c.x + dx * s.x, h, c.z + dz * s.z});
            }
    if (const json* player = Child(parts, "Player"))
        if (const json* reach = Component(*player, "SphereCollider")) {
            // The ring lies on the ground around the world origin, one point every 10 degrees; i =
            // 9 gives (0, 0, r).
            const float r = reach->at("fields")["radius"].get<float>();
            for (int i = 0; i < 36; ++i) {
                const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / 36.0f;
                f.crossed.push_back({r * std::cos(a), 0, r * std::sin(a)});
            }
        }
    return f;
}

class BattleFramingTest : public testing_support::EngineTest {};

TEST_F(BattleFramingTest, TheFieldEnemiesCrossIsOnScreenBelowTheTopBand) {
    struct Phone {
        const char* name;
        int width, height;
        float canvasHeight;  // the reference canvas is 1080 wide
    };
    constexpr float kBand = 480;  // the HUD's top band, canvas units from the top
    // Canvas height follows from the width of 1080: 1080 x 960 / 540 = 1920 and 1080 x 1260 / 540
    // = 2520.
    const Phone phones[] = {{"9:16", 540, 960, 1920}, {"9:21", 540, 1260, 2520}};
    for (int sceneId = 1; sceneId <= 5; ++sceneId) {
        const std::string address = "UIKit/Res/Scenes/Scene" + std::to_string(sceneId) + ".lvscene";
        // With exceptions off, a missing or malformed file gives a discarded value, so the next
        // check fails with the scene's address.
        const json scene = json::parse(std::ifstream(test_support::kContent / address), nullptr, false);
        ASSERT_TRUE(scene.is_object()) << address;
        const Field field = ReadField(scene);
        ASSERT_GT(field.fieldOfView, 0) << address;
        // The reach alone supplies 36 points, so a larger count proves that at least one spawn
        // area was read.
        ASSERT_GT(field.crossed.size(), 36u) << address << ": no spawn areas found";
        for (const Phone& phone : phones) {
            engine::Camera::SetScreenSize(phone.width, phone.height);
            engine::GameObject* object = engine::GameObject::Create("Main Camera");
            object->transform().SetPosition(field.camera);
            object->transform().LookAt(field.focus);
            auto* camera = object->AddComponent<engine::Camera>();
            camera->fieldOfView = field.fieldOfView;
            // Viewport y runs from 0 at the bottom to 1 at the top: the band leaves 1 - 480 / 1920
            // = 0.75 on the 9:16 phone and about 0.81 on the 9:21 one.
            const float top = 1.0f - kBand / phone.canvasHeight;
            for (const engine::Vector3& p : field.crossed) {
                const engine::Vector3 v = camera->WorldToViewportPoint(p);
                const std::string where = address + " " + phone.name + " (" + std::to_string(p.x) + ", " +
                                          std::to_string(p.z) + ")";
                // A point behind the camera can still project into the 0 to 1 range, so depth is
                // checked too.
                EXPECT_GT(v.z, 0) << where;
                EXPECT_GE(v.x, 0.0f) << where;
                EXPECT_LE(v.x, 1.0f) << where;
                EXPECT_GE(v.y, 0.0f) << where;
                EXPECT_LE(v.y, top) << where << " lies under the top band";
            }
            engine::GameObject::Destroy(object);
        }
    }
}

}  // namespace
