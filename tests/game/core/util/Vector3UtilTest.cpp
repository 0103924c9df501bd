/*
 * Checks the projection of a world point through a camera into canvas coordinates, whose origin is
 * the canvas centre.
 */
#include "game/core/util/Vector3Util.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"

namespace {
using Vector3UtilTest = testing_support::EngineTest;
}

TEST_F(Vector3UtilTest, CentreOfViewIsTheCanvasCentreAndRightOfItIsPositiveX) {
    engine::Camera::SetScreenSize(1080, 1920);
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    // Same size as the screen, so no scaling enters and the right edge lies at 1080 / 2 = 540.
    engine::Vector2 canvas{1080, 1920};
    engine::Vector3 centre = game::Vector3Util::WorldToUILoaclPos({0, 0, 10}, *cam, canvas);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // Depth is dropped: the point lies at z 10 and comes out at 0.
    EXPECT_EQ(centre.z, 0);
    engine::Vector3 right = game::Vector3Util::WorldToUILoaclPos({2, 1, 10}, *cam, canvas);
    EXPECT_GT(right.x, 0);
    EXPECT_GT(right.y, 0);
    EXPECT_LT(right.x, 540);
}
