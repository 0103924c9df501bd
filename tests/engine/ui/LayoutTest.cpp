// Rectangles from anchors, pivots and the canvas scaler on several screens, and the rect
// transform keeping its Transform in step.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using engine::UiRect;

void ExpectRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

struct ScreenCase {
    Vector2 screen;
    float factor;   // width / 1080 with match 0
    float canvasH;  // the canvas's height in reference units
};

class LayoutOnScreens : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutOnScreens, AnchorsAndPivotsPlaceElementsOnTheScreen) {
    const ScreenCase c = GetParam();
    RectTransform* root = MakeRootCanvas(c.screen);
    // Top-right corner badge: 100 x 50, pivot at its own top-right, 20 in and 30 down.
    RectTransform* badge = MakeRect(root, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
    // A bottom bar stretched across the width, 40 in from each side, 200 tall, lifted 10.
    RectTransform* bar = MakeRect(root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-80, 200});
    // Inside the bar: a centred 60 x 60 icon offset right by 100, pivot at its bottom-left.
    RectTransform* icon = MakeRect(bar, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 0}, {60, 60});
    // A panel covering the upper half, inset by 10 on every side.
    RectTransform* half = MakeRect(root, "Half", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    half->SetOffsetMin({10, 10});
    half->SetOffsetMax({-10, -10});

    UiSystem::Get().Refresh();
    const float s = c.factor, H = c.canvasH;
    EXPECT_NEAR(root->size().x, 1080, 0.01f);
    EXPECT_NEAR(root->size().y, H, 0.01f);
    ExpectRect(root->screenRect(), 0, 0, c.screen.x, c.screen.y, "root");
    ExpectRect(badge->screenRect(), (1080 - 20 - 100) * s, (H - 30 - 50) * s, 100 * s, 50 * s, "badge");
    ExpectRect(bar->screenRect(), 40 * s, 10 * s, 1000 * s, 200 * s, "bar");
    ExpectRect(icon->screenRect(), (540 + 100) * s, (10 + 100) * s, 60 * s, 60 * s, "icon");
    ExpectRect(half->screenRect(), 10 * s, (H / 2 + 10) * s, 1060 * s, (H / 2 - 20) * s, "half");
    EXPECT_NEAR(half->sizeDelta().x, -20, 1e-4f);
    EXPECT_NEAR(half->anchoredPosition().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnScreens,
                         ::testing::Values(ScreenCase{{1080, 1920}, 1.0f, 1920},     // reference
                                           ScreenCase{{540, 960}, 0.5f, 1920},       // same shape, half size
                                           ScreenCase{{1080, 2400}, 1.0f, 2400},     // taller phone
                                           ScreenCase{{1536, 2048}, 1536.0f / 1080, 2048 * 1080.0f / 1536}));  // tablet

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightOnALogScale) {
    CanvasScaler scaler;
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1920}), 0.5f, 1e-5f);  // match 0: width alone
    scaler.SetMatchWidthOrHeight(1);
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1920}), 1.0f, 1e-5f);
    scaler.SetMatchWidthOrHeight(0.5f);
    // Half the width and twice the height cancel out half way.
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 3840}), 1.0f, 1e-5f);
    scaler.SetUiScaleMode(ScaleMode::ConstantPixelSize);
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 3840}), 1.0f, 1e-5f);
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayInStep) {
    RectTransform* root = MakeRootCanvas({1080, 1920});
    RectTransform* panel = MakeRect(root, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400});
    // Root pivot is the screen centre; the panel's pivot is its bottom-left corner.
    UiSystem::Get().Refresh();
    engine::Vector3 lp = panel->transform()->localPosition();
    EXPECT_FLOAT_EQ(lp.x, 100 - 540);
    EXPECT_FLOAT_EQ(lp.y, 200 - 960);

    // A move tween or a toast writes the Transform: the anchored position follows at once.
    panel->transform()->SetLocalPosition({0, 0, 5});
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 540);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 960);

    // And the other way round, keeping z.
    panel->SetAnchoredPosition({0, -1920});
    lp = panel->transform()->localPosition();
    EXPECT_FLOAT_EQ(lp.x, -540);
    EXPECT_FLOAT_EQ(lp.y, -960 - 1920);
    EXPECT_FLOAT_EQ(lp.z, 5);
}

TEST_F(RectTransformTest, ResizingAParentKeepsAnchoredPositionsAndStretchesChildren) {
    RectTransform* root = MakeRootCanvas({1080, 1920});
    RectTransform* box = MakeRect(root, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform* fill = MakeRect(box, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* corner = MakeRect(box, "Corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {20, 20});
    UiSystem::Get().Refresh();
    EXPECT_NEAR(fill->size().x, 190, 1e-4f);

    box->SetSizeDelta({400, 300});
    // Read without a pass: the rectangles are brought up to date on demand.
    EXPECT_NEAR(fill->size().x, 390, 1e-4f);
    EXPECT_NEAR(fill->size().y, 290, 1e-4f);
    EXPECT_NEAR(corner->anchoredPosition().x, -5, 1e-4f);
    EXPECT_NEAR(corner->transform()->localPosition().x, 200 - 5, 1e-4f);
    UiSystem::Get().Refresh();
    ExpectRect(corner->screenRect(), 540 + 200 - 5 - 20, 960 + 150 - 5 - 20, 20, 20, "corner");

    box->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 120);
    EXPECT_NEAR(box->size().x, 120, 1e-4f);
    fill->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, 50);
    EXPECT_NEAR(fill->sizeDelta().y, 50 - 300, 1e-4f);
}

TEST_F(RectTransformTest, ScaleFromTheTransformShrinksTheScreenRectAroundThePivot) {
    RectTransform* root = MakeRootCanvas({540, 960});
    RectTransform* button = MakeRect(root, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform* label = MakeRect(button, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    button->transform()->SetLocalScale({0.5f, 0.5f, 1});
    UiSystem::Get().Refresh();
    // 200 x 100 canvas units, halved by the scaler and again by the scale, around the centre.
    ExpectRect(button->screenRect(), 270 - 25, 480 - 12.5f, 50, 25, "button");
    ExpectRect(label->screenRect(), 270 - 25, 480 - 12.5f, 50, 25, "label");
    EXPECT_NEAR(label->pixelScale().x, 0.25f, 1e-6f);
    const Vector2 local = label->ScreenToLocal({270 + 25, 480});
    EXPECT_NEAR(local.x, 100, 1e-3f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheTransformAndRederivesTheAnchoredPosition) {
    RectTransform* root = MakeRootCanvas({1080, 1920});
    RectTransform* a = MakeRect(root, "A", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    RectTransform* b = MakeRect(root, "B", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    RectTransform* item = MakeRect(a, "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {10, 10});
    UiSystem::Get().Refresh();
    item->transform()->SetParent(b->transform(), false);
    item->transform()->SetLocalPosition({0, 0, 0});
    UiSystem::Get().Refresh();
    // Put at B's pivot (its top-right corner): 50 left and down of B's centre anchor point.
    EXPECT_NEAR(item->anchoredPosition().x, 50, 1e-4f);
    EXPECT_NEAR(item->anchoredPosition().y, 50, 1e-4f);
    EXPECT_NEAR(item->screenRect().center().x, 1080, 1e-3f);
}

}  // namespace
}  // namespace ui_test
