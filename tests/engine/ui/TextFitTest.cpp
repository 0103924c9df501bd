// Best fit: a text drawn at the largest size (from its minimum to its own) at which it fits its
// rectangle, wrapped or on one line.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

class TextFitTest : public testing_support::EngineTest {};

TEST_F(TextFitTest, BestFitShrinksToTheLargestSizeThatFitsAndNoFurther) {
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        bool wrap;
        bool bestFit;
        bool fitsAtOwnSize;  // expected of the text at 40
        bool fitsAfter;      // expected of the text as drawn
    };
    const std::string longLine = "A burning field of radius 4 around the tower deals 50% of attack every 2 s";
    const Case cases[] = {
        {"short: its own size", "Damage", {400, 60}, false, true, true, true},
        {"one line too wide: shrinks", "Master Fletcher", {200, 60}, false, true, false, true},
        {"wrapped too tall: shrinks", longLine, {280, 170}, true, true, false, true},
        {"without best fit it overflows", "Master Fletcher", {200, 60}, false, false, false, false},
        {"not even the minimum fits", longLine, {60, 20}, true, true, false, false},
    };
    RectTransform* root = MakeRootCanvas({1080, 1920});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = MakeRect(root, "T", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.box);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText(c.text);
        text->SetHorizontalOverflow(c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
        text->SetResizeTextMinSize(20);
        text->SetResizeTextForBestFit(false);
        EXPECT_EQ(text->FitsRect(), c.fitsAtOwnSize);
        text->SetResizeTextForBestFit(c.bestFit);
        const int size = text->FittedFontSize(c.box);
        EXPECT_EQ(text->FitsRect(), c.fitsAfter) << size;
        if (!c.bestFit || c.fitsAtOwnSize) EXPECT_EQ(size, 40);
        else if (c.fitsAfter) {
            EXPECT_LT(size, 40);
            EXPECT_GE(size, 20);
            // The largest that fits: one size up no longer does.
            text->SetResizeTextForBestFit(false);
            text->SetFontSize(size + 1);
            EXPECT_FALSE(text->FitsRect()) << size;
        } else {
            EXPECT_EQ(size, 20) << "never below the minimum";
        }
        engine::GameObject::Destroy(rt->gameObject());
    }
}

}  // namespace
