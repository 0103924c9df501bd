// World placement of nested transforms turned about different axes: the world rotation, the
// directions and moves in local space, and the world matrix must all tell the same story; and the
// cached world matrices, versions and watchers keep up with every move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

namespace {
// Notes which transforms it was told about, by their tag.
struct PoseWatcher final : TransformWatcher {
    std::vector<bool> told;
    void OnTransformChanged(Transform& t) override { told[size_t(t.watchTag())] = true; }
};

// The world matrix composed afresh from the locals, root first, as the cache composes it.
Matrix4x4 ComposedWorld(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? ComposedWorld(*t.parent()) * local : local;
}

Quaternion ComposedRotation(const Transform& t) {
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > 1e-4f) return false;
    return true;
}
}  // namespace

TEST_F(TransformTest, CachedPosesVersionsAndWatchersFollowEveryMoveWhateverWasReadBetween) {
    // A small forest moved, read and re-parented in a fixed pseudo-random order: reads of some
    // nodes and not others leave stale and fresh transforms mixed in every pattern. After each
    // step every cached world matrix equals one composed afresh, every watcher whose transform
    // moved since it was armed has been told, and every version read before a move differs now.
    constexpr int kNodes = 9;
    std::vector<Transform*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Transform* parent = i == 0 || i == 5 ? nullptr : nodes[size_t(i < 5 ? i - 1 : (i % 2 ? 5 : i - 1))];
        nodes.push_back(&GameObject::Create("n" + std::to_string(i), parent)->transform());
    }
    PoseWatcher watcher;
    watcher.told.assign(kNodes, false);
    std::vector<Matrix4x4> armedPose(kNodes), versionPose(kNodes);
    std::vector<uint32_t> seenVersion(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        nodes[size_t(i)]->SetWatcher(&watcher, i);
        armedPose[size_t(i)] = versionPose[size_t(i)] = ComposedWorld(*nodes[size_t(i)]);
        seenVersion[size_t(i)] = nodes[size_t(i)]->version();
    }

    uint32_t rng = 12345;
    auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    auto value = [&next] { return float(int(next(9)) - 4) * 0.5f; };
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const size_t i = next(kNodes);
        Transform& t = *nodes[i];
        switch (next(10)) {
            case 0: t.SetLocalPosition({value(), value(), value()}); break;
            case 1: t.SetLocalEulerAngles({value() * 40, value() * 40, value() * 40}); break;
            case 2: t.SetLocalScale({1 + value() * 0.1f, 1, 1}); break;
            case 3: t.SetPositionAndRotation({value(), value(), value()}, Quaternion::Euler(0, value() * 40, 0)); break;
            case 4: t.SetParent(next(3) ? nodes[next(kNodes)] : nullptr, next(2) == 0); break;
            case 5:  // the watcher catches up
                if (watcher.told[i]) {
                    watcher.told[i] = false;
                    t.RearmWatcher();
                    armedPose[i] = ComposedWorld(t);
                }
                break;
            case 6:  // a cache elsewhere checks its copy
                if (!SameMatrix(ComposedWorld(t), versionPose[i]))
                    ASSERT_NE(t.version(), seenVersion[i]) << "n" << i << " moved with its version kept";
                seenVersion[i] = t.version();
                versionPose[i] = ComposedWorld(t);
                break;
            case 7: ASSERT_NEAR(Quaternion::Angle(t.rotation(), ComposedRotation(t)), 0.0f, 0.05f) << "rotation of n" << i; break;
            default:
                ASSERT_TRUE(SameMatrix(t.localToWorldMatrix(), ComposedWorld(t))) << "cached pose of n" << i;
                break;
        }
        for (size_t k = 0; k < size_t(kNodes); ++k)
            if (!watcher.told[k])
                ASSERT_TRUE(SameMatrix(ComposedWorld(*nodes[k]), armedPose[k])) << "n" << k << " moved unheard";
    }
}
