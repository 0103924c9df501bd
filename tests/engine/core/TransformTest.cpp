// World placement of nested transforms turned about different axes: the world rotation, the
// directions and moves in local space, and the world matrix must all tell the same story.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
class TransformTest : public testing_support::EngineTest {};

void ExpectNearPoint(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
void ExpectSameRotation(const Quaternion& got, const Quaternion& want, const char* what) {
    EXPECT_NEAR(Quaternion::Angle(got, want), 0.0f, 0.05f) << what;
}
}  // namespace

TEST_F(TransformTest, AChildTurnedUnderAParentTurnedAboutAnotherAxisUsesParentThenLocal) {
    // A turret yawed a quarter turn, its barrel pitched a quarter turn inside it: the barrel's
    // up, which its pitch turns to the turret's forward, ends on world +X.
    Transform& turret = GameObject::Create("turret")->transform();
    Transform& barrel = GameObject::Create("barrel", &turret)->transform();
    turret.SetEulerAngles({0, 90, 0});
    barrel.SetLocalEulerAngles({90, 0, 0});
    ExpectNearPoint(barrel.up(), {1, 0, 0}, "up");
    ExpectNearPoint(barrel.forward(), {0, -1, 0}, "forward");
    ExpectNearPoint(barrel.right(), {0, 0, -1}, "right");
}

TEST_F(TransformTest, DirectionsMovesAndWorldRotationsOfAGrandchildAgreeWithItsWorldMatrix) {
    struct Case {
        const char* what;
        Vector3 parent, child, grandchild;  // Euler angles
    };
    const Case cases[] = {
        {"yaw, pitch, roll", {0, 90, 0}, {90, 0, 0}, {0, 0, 45}},
        {"pitch, roll, yaw", {30, 0, 0}, {0, 0, 60}, {0, 45, 0}},
        {"roll, yaw, pitch", {0, 0, 90}, {0, 90, 0}, {90, 0, 0}},
        {"all three at each level", {10, 20, 30}, {-40, 50, 60}, {70, -80, 15}},
    };
    const Vector3 axes[] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        Transform& p = GameObject::Create("p")->transform();
        Transform& ch = GameObject::Create("c", &p)->transform();
        Transform& g = GameObject::Create("g", &ch)->transform();
        p.SetPosition({3, 1, -2});
        p.SetEulerAngles(c.parent);
        ch.SetLocalPosition({0, 2, 1});
        ch.SetLocalEulerAngles(c.child);
        g.SetLocalPosition({1, 0, 0.5f});
        g.SetLocalEulerAngles(c.grandchild);

        const Quaternion qp = Quaternion::Euler(c.parent), qc = Quaternion::Euler(c.child),
                         qg = Quaternion::Euler(c.grandchild);
        ExpectSameRotation(ch.rotation(), qp * qc, "child rotation");
        ExpectSameRotation(g.rotation(), qp * qc * qg, "grandchild rotation");
        for (Vector3 axis : axes) ExpectNearPoint(g.TransformDirection(axis), g.localToWorldMatrix().MultiplyVector(axis), "direction");

        // Stepping along its own forward moves it where its matrix says forward is.
        const Vector3 before = g.position();
        const Vector3 step = g.localToWorldMatrix().MultiplyVector({0, 0, 2});
        g.Translate({0, 0, 2});
        ExpectNearPoint(g.position(), before + step, "local-space move");
        ExpectNearPoint(g.position(), ch.TransformPoint(g.localPosition()), "moved position through the child");

        // Aimed in world space: it faces there and stays put.
        const Quaternion aim = Quaternion::Euler(25, -130, 10);
        const Vector3 at = g.position();
        g.SetRotation(aim);
        ExpectSameRotation(g.rotation(), aim, "world rotation set");
        for (Vector3 axis : axes) ExpectNearPoint(g.localToWorldMatrix().MultiplyVector(axis), aim * axis, "matrix after aim");
        ExpectNearPoint(g.position(), at, "aiming does not move it");
    }
}
