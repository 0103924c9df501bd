// Toggles in groups, sliders, input fields and the horizontal layout group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

// Exercises toggles, sliders, input fields and the row layout through simulated touches, typed
// text and direct setter calls. SetUp gives each test a fresh 1080 x 1920 canvas at scale 1, so
// expected pixel values can be worked out straight from the sizes in the code. Tests that loop
// over cases reset the engine and build their own `root` again for each case. Change listeners
// write to local logs, which show both that an event came and that the silent setters raise none.
// Positions on screen are read after a layout refresh.
class WidgetsTest : public UiTest {
protected:
    RectTransform* root = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        root = MakeRootCanvas({1080, 1920});
    }
};

TEST_F(WidgetsTest, AToggleGroupKeepsExactlyOneOnAndReportsEveryChange) {
    RectTransform* bar = MakeRect(root, "Tabs", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    ToggleGroup* group = bar->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        // Three tabs of 360 fill the 1080 width without overlapping, so a tap on one centre can
        // hit only one tab. Tab 2 covers x from 720 to 1080.
        RectTransform* t = MakeRect(bar, "Tab" + std::to_string(i), {0, 0}, {0, 1}, {0, 0}, {360.0f * i, 0}, {360, 0});
        AddImage(t);
        Toggle* toggle = t->gameObject()->AddComponent<Toggle>();
        RectTransform* check = MakeRect(t, "On", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The mark is a child image filling the tab; the toggle shows or hides it by enabling or
        // disabling the image, which is what the graphic checks below read.
        toggle->SetGraphic(AddImage(check));
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(toggle);
    }
    tabs[0]->SetIsOn(true);
    Tap(CentreOf(RectTransform::Of(tabs[2]->gameObject())));
    Tap(CentreOf(RectTransform::Of(tabs[2]->gameObject())));  // the one on stays on
    // Turning tab 2 on switches tab 0 off first, so `0-` stands before `2+`. The second tap on tab
    // 2 changes nothing and so adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_FALSE(tabs[0]->graphic()->enabled());
    EXPECT_TRUE(tabs[2]->graphic()->enabled());

    group->SetAllowSwitchOff(true);
    // With switching off allowed, pressing the tab that is on turns it off and leaves the group
    // with none.
    tabs[2]->Press();
    EXPECT_FALSE(group->AnyTogglesOn());
    tabs[1]->SetIsOnWithoutNotify(true);
    // The silent setter changed tab 1 and the group knows of it, yet the log still ends with the
    // earlier `2-`.
    EXPECT_EQ(log.back(), "2-");
    EXPECT_EQ(group->FirstActiveToggle(), tabs[1]);
}

TEST_F(WidgetsTest, ASliderClampsItsValueAndStretchesItsFill) {
    RectTransform* s = MakeRect(root, "Health", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 40});
    RectTransform* area = MakeRect(s, "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretched over the fill area with no margin, so its width is exactly the slider's share of
    // 1000.
    RectTransform* fill = MakeRect(area, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(fill);
    AddImage(s);
    Slider* slider = s->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMaxValue(50);
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    slider->SetValue(37.8f);
    // 37.8 of 50 is 0.756, which makes the fill 756 wide.
    EXPECT_NEAR(fill->size().x, 1000 * 37.8f / 50, 1e-3f);
    slider->SetValue(80);  // past the maximum
    EXPECT_FLOAT_EQ(slider->value(), 50);
    slider->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Listeners get the clamped 50 and not the 80 passed in, and the silent -3 leaves no entry.
    EXPECT_EQ(seen, (std::vector<float>{37.8f, 50}));

    // Pressing a quarter of the way along sets a quarter.
    Tap({40 + 250, 960});
    // The bar is 1000 wide and centred on a 1080 screen, so it starts at x = 40; the tap at 290 is
    // 250 along it.
    EXPECT_NEAR(slider->normalizedValue(), 0.25f, 1e-3f);

    DoValue(slider, 50, 0.2f).SetUpdate(true);
    // The tween lasts 0.2 seconds, so after 0.5 it must have ended exactly on its target.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(slider->value(), 50);
}

TEST_F(WidgetsTest, AFillInsetInsideItsBarIsEmptyAtZeroNotTurnedInsideOut) {
    // The game's bars keep their fill a margin inside the frame: at zero the fill's own size is
    // negative, and it must cover nothing (no sliver, no touch) rather than the margin mirrored.
    RectTransform* bar = MakeRect(root, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60});
    // The size delta takes 12 off the span between the anchors: 600 - 12 = 588 with a full bar,
    // but 0 - 12 = -12 with an empty one.
    RectTransform* fill = MakeRect(bar, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12});
    AddImage(fill)->SetRaycastTarget(true);
    Slider* slider = bar->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetValueWithoutNotify(0);
    UiSystem::Get().Refresh();
    // Compared exactly, since even a tiny positive width would be a visible sliver.
    EXPECT_EQ(fill->screenRect().width, 0.0f);
    slider->SetValueWithoutNotify(1);
    UiSystem::Get().Refresh();
    EXPECT_GT(fill->screenRect().width, 0.0f);
}

TEST_F(WidgetsTest, InputFieldsFilterTypedTextByContentType) {
    struct Case {
        ContentType type;
        const char* typed;
        const char* expected;
    };
    // The integer field keeps the leading minus and the digits, dropping the letter, the later
    // minus and the point. The decimal field keeps only the first point, so `1.5.2x-` becomes
    // `1.52`. Standard text passes unchanged, accent and space included.
    const Case cases[] = {
        {ContentType::IntegerNumber, "-12a3-4.5", "-12345"},
        {ContentType::DecimalNumber, "1.5.2x-", "1.52"},
        {ContentType::Standard, "Hé llo", "Hé llo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testing_support::ResetEverything();
        root = MakeRootCanvas({1080, 1920});
        RectTransform* f = MakeRect(root, "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
        AddImage(f);
        InputField* field = f->gameObject()->AddComponent<InputField>();
        field->SetContentType(c.type);
        std::string ended;
        field->onEndEdit.Add([&](const std::string& s) { ended = s; });

        engine::Input::PushText(c.typed);  // typed while not focused: ignored
        StepFrames(1);
        EXPECT_EQ(field->text(), "");
        // The field is centred on the screen, so this tap lands on it and gives it focus.
        Tap({540, 960});
        EXPECT_TRUE(field->isFocused());
        engine::Input::PushText(c.typed);
        StepFrames(1);
        EXPECT_EQ(field->text(), c.expected);
        // Both keys are queued for the same frame and must be handled in order: the deletion
        // first, then the end of editing that reports the shortened text.
        engine::Input::PushKey({engine::KeyCode::Backspace, true});
        engine::Input::PushKey({engine::KeyCode::Return, true});
        StepFrames(1);
        EXPECT_FALSE(field->isFocused());
        std::string shortened = c.expected;
        // Removes one byte, which equals one character only because each expected text ends in a
        // plain ASCII one. A case ending in `é` would need its whole UTF-8 sequence removed.
        shortened.pop_back();
        EXPECT_EQ(ended, shortened);
    }
}

TEST_F(WidgetsTest, HorizontalLayoutPlacesChildrenInARow) {
    struct Case {
        const char* what;
        bool control, expand;
        TextAnchor align;
        // From the left: 20, then 20 + 100 + 10 = 130, then 130 + 200 + 10 = 340. Centred, half of
        // the spare 240 goes in front, so all three shift by 120 and start at 140.
        std::vector<float> xs, widths;  // left edges inside the group, widths
    };
    // Three children of 100, 200 and 100 in a 700-wide group, padding 20 left and right,
    // spacing 10: 420 of content in 660 of room.
    const std::vector<Case> cases = {
        {"own sizes, left", false, false, TextAnchor::UpperLeft, {20, 130, 340}, {100, 200, 100}},
        {"own sizes, centred", false, false, TextAnchor::MiddleCenter, {140, 250, 460}, {100, 200, 100}},
        {"controlled and expanded: the spare 240 shared out", true, true, TextAnchor::UpperLeft, {20, 210, 500}, {180, 280, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        root = MakeRootCanvas({1080, 1920});
        RectTransform* row = MakeRect(root, "Row", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {700, 100});
        auto* hlg = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        hlg->SetPadding({20, 20, 10, 10});
        hlg->SetSpacing(10);
        hlg->SetChildAlignment(c.align);
        hlg->SetChildControl(c.control, false);
        // Expanding gives each child a third of the spare 240, so the widths grow by 80 to 180,
        // 280 and 180. The left edges become 20, 210 and 500, and the last child ends at 680,
        // right at the padding.
        hlg->SetChildForceExpand(c.expand, false);
        std::vector<RectTransform*> kids;
        const float sizes[] = {100, 200, 100};
        for (int i = 0; i < 3; ++i) {
            RectTransform* k = MakeRect(row, "K" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                        {sizes[i], 50});
            // When the group controls widths, the children state theirs as a preferred size.
            if (c.control) k->gameObject()->AddComponent<LayoutElement>()->SetPreferredSize(sizes[i], -1);
            kids.push_back(k);
        }
        // An inactive child must take no room. Counted in, its 500 would upset the centring and
        // the sharing of spare width.
        RectTransform* hidden = MakeRect(row, "Hidden", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 50});
        hidden->gameObject()->SetActive(false);
        UiSystem::Get().Refresh();
        // Positions are read after a second pass, so laying out a finished row again must not
        // shift it.
        UiSystem::Get().Refresh();
        for (int i = 0; i < 3; ++i) {
            // The row's corner is at the screen's bottom left, so screen x equals x inside the
            // group.
            const engine::UiRect r = kids[static_cast<size_t>(i)]->screenRect();
            EXPECT_NEAR(r.x, c.xs[static_cast<size_t>(i)], 0.01f) << i;
            EXPECT_NEAR(r.width, c.widths[static_cast<size_t>(i)], 0.01f) << i;
            // The row is 100 high with 10 of padding above and below, and the children are 50.
            // Aligned to the top they end at 90; in the middle, 15 of spare height lies on each
            // side and they end at 75.
            const float top = c.align == TextAnchor::MiddleCenter ? 75 : 90;
            EXPECT_NEAR(r.yMax(), top, 0.01f) << i;
        }
    }
}

}  // namespace
}  // namespace ui_test
