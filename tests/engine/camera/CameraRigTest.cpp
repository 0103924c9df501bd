/*
 * Drives a camera rig one frame at a time and reads the resulting transform, covering shake, aim,
 * follow, field of view and orbit. The rig and the camera sit on one object, and the rig writes
 * its pose when frames are stepped, so each change to its fields needs at least one step before it
 * can be checked. The tests also move the transform themselves, which the rig has to accept as a
 * new resting pose.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CameraRigTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tower = GameObject::Create("tower");
        GameObject* go = GameObject::Create("camera");
        cam = go->AddComponent<Camera>();
        rig = go->AddComponent<CameraRig>();
        go->transform().SetPosition({0, 12, -14});
        // The tower stays at the origin, which is why the aim checks compare the forward vector
        // with the direction to {0, 0, 0}.
        rig->lookAt = tower;
    }
    Transform& T() { return *rig->transform(); }
    GameObject* tower = nullptr;
    Camera* cam = nullptr;
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, ShakeMovesTheCameraAndItComesBackToRestExactly) {
    StepFrames(2);
    const Vector3 restPos = T().position();
    const Vector3 restFwd = T().forward();
    EXPECT_NEAR(Vector3::Dot(restFwd, (Vector3{0, 0, 0} - restPos).normalized()), 1.0f, 1e-5f) << "aims at the tower";

    Time::SetTimeScale(0);  // the shake runs on real time
    rig->amplitudeGain = 1;
    float moved = 0;
    // Keeps the largest offset of 30 frames, since a single frame may catch the shake close to its
    // centre.
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        moved = std::max(moved, (T().position() - restPos).magnitude());
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_LT(moved, 0.5f);

    rig->amplitudeGain = 0;
    StepFrames(1);
    // One frame without gain must bring back the resting pose. If the offset were added to the
    // current position instead of a kept rest, some of it would stay behind and build up over the
    // following frames.
    EXPECT_LT((T().position() - restPos).magnitude(), 1e-4f);
    EXPECT_GT(Vector3::Dot(T().forward(), restFwd), 1.0f - 1e-6f);
    StepFrames(10);
    EXPECT_LT((T().position() - restPos).magnitude(), 1e-4f) << "no drift at rest";
}

TEST_F(CameraRigTest, PoseSetDuringAShakeBecomesTheNewRestAndAimCanBeRemovedAndRestored) {
    rig->amplitudeGain = 1;
    StepFrames(5);
    // The aim goes first; while it is on, the rig turns the camera to the tower and the rotation
    // set on the next line would be lost.
    rig->RemoveAim();
    T().SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(10, 20, 0));  // what a restore would do
    rig->amplitudeGain = 0;
    StepFrames(3);
    EXPECT_LT((T().position() - Vector3{3, 4, 5}).magnitude(), 1e-4f);
    EXPECT_NEAR(T().eulerAngles().y, 20, 1e-2f) << "free look keeps the given rotation";

    rig->AddAim();
    StepFrames(1);
    EXPECT_NEAR(Vector3::Dot(T().forward(), (Vector3{0, 0, 0} - T().position()).normalized()), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, FollowOrbitAndLens) {
    GameObject* hero = GameObject::Create("hero");
    rig->follow = hero;
    rig->followOffset = {0, 5, -5};
    rig->fieldOfView = 70;
    hero->transform().SetPosition({2, 0, 3});
    StepFrames(1);
    // Hero at (2, 0, 3) plus offset (0, 5, -5) gives (2, 5, -2).
    EXPECT_LT((T().position() - Vector3{2, 5, -2}).magnitude(), 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);

    // Follow and aim are both switched off so that the orbit alone decides the pose.
    rig->follow = nullptr;
    rig->RemoveAim();
    T().SetPosition({10, 5, 0});
    T().LookAt(Vector3{0, 5, 0});
    rig->StartOrbit({0, 0, 0}, 90);  // degrees per real second
    // 100 frames of 0.9 degrees each. At radius 10 one frame covers about 0.157 units, so the 0.05
    // tolerance below also catches a frame too many or too few.
    StepSeconds(1.0, 0.01);
    rig->StopOrbit();
    Vector3 p = T().position();
    EXPECT_NEAR(p.x, 0, 0.05f);
    EXPECT_NEAR(p.z, -10, 0.05f) << "a quarter turn, +90 degrees turning +X to -Z";
    EXPECT_NEAR(T().forward().z, 1, 1e-3f) << "still facing the centre";
}

}  // namespace
