// A screen written as a prefab: every toolkit component reads its fields by the names the
// screen files use, references included, and the result lays out and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

// Each reference is a path of node names from the prefab's root, even when it points to the
// component's own object, as in Tabs/Tab:Image. The part after a colon names the component wanted
// there, while a path without one, such as Bar/Fill, is read as that node's RectTransform. Enum
// values are written by name, and a colour is either a hex string or an array of four numbers. The
// null in mTextComponent is an empty reference that has to load without an error.
const char* kScreen = R"({
  "name": "TestUI",
  "components": [
    {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"mOverrideSorting": true, "mSortingOrder": 300, "mRenderMode": "ScreenSpaceCamera"}},
    {"type": "CanvasGroup", "fields": {"mAlpha": 0.5}}
  ],
  "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "fields": {"mAnchorMin": [0.5, 0], "mAnchorMax": [0.5, 0], "mPivot": [0.5, 0],
                                           "mSizeDelta": [400, 160], "mAnchoredPosition": [0, 120]}},
      {"type": "Image", "fields": {"mColor": "#FF8000", "mType": "Filled", "mFillMethod": "Radial360",
                                   "mFillOrigin": "Top", "mFillAmount": 0.5}},
      {"type": "Button", "fields": {"mPressedColor": [0.5, 0.5, 0.5, 1], "mTransition": "ColorTint"}}
    ], "children": [
      {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"mAnchorMin": [0, 0], "mAnchorMax": [1, 1], "mSizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"mText": "PLAY", "mFontSize": 48, "mAlignment": "MiddleCenter",
                                    "mHorizontalOverflow": "Overflow", "mRaycastTarget": false}}
      ]}
    ]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"mSizeDelta": [600, 40]}},
      {"type": "HorizontalLayoutGroup", "fields": {"mPadding": [1, 2, 3, 4], "mSpacing": 5, "mChildAlignment": "MiddleRight"}},
      {"type": "Slider", "fields": {"mFillRect": "Bar/Fill", "mMaxValue": 10, "mValue": 4, "mDirection": "LeftToRight"}}
    ], "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "fields": {"mSizeDelta": [0, 0]}}, {"type": "Image"},
                                      {"type": "LayoutElement", "fields": {"mIgnoreLayout": true}}]}
    ]},
    {"name": "Tabs", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup", "fields": {"mAllowSwitchOff": false}}],
     "children": [
      {"name": "Tab", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Toggle", "fields": {"mIsOn": true, "mGroup": "Tabs:ToggleGroup", "mGraphic": "Tabs/Tab:Image"}}]}
    ]},
    {"name": "Pages", "components": [{"type": "RectTransform"}, {"type": "RectMask"},
      {"type": "PageView", "fields": {"mContent": "Pages/Content", "mStartingScreen": 1, "mPrevButton": "Play:Button"}}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"}],
                   "children": [{"name": "P0", "components": [{"type": "RectTransform"}]},
                                {"name": "P1", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "List", "components": [{"type": "RectTransform"},
      {"type": "RecyclingList", "fields": {"mScrollDirection": "Horizontal", "mSpacing": 4}}]},
    {"name": "Field", "components": [{"type": "RectTransform"},
      {"type": "InputField", "fields": {"mContentType": "IntegerNumber", "mCharacterLimit": 3, "mTextComponent": null}}]},
    {"name": "Root", "components": [{"type": "RectTransform"}, {"type": "CanvasScaler",
      "fields": {"mUiScaleMode": "ScaleWithScreenSize", "mReferenceResolution": [1080, 1920],
                 "mScreenMatchMode": "MatchWidthOrHeight", "mMatchWidthOrHeight": 0}}]}
  ]
})";

class UiPrefabTest : public UiTest {};

// Loads kScreen once, then checks it in two stages: first the fields and references as they stand
// right after loading, then the behaviour once frames run and a tap arrives. The 1080 x 1920 root
// gives a scale of 1, so canvas units in the prefab equal screen pixels in the tap.
TEST_F(UiPrefabTest, AScreenPrefabReadsEveryFieldAndWorks) {
    RectTransform* root = MakeRootCanvas({1080, 1920});
    std::vector<std::string> errors;
    engine::InstantiateOptions options;
    // The loader writes its messages through this pointer, so the vector has to outlive the call
    // below.
    options.errors = &errors;
    engine::GameObject* screen =
        engine::InstantiateNode(engine::Json::parse(kScreen), "TestUI.lvobj", root->transform(), options);
    // Everything after this dereferences screen, so a failed load has to end the test here.
    ASSERT_NE(screen, nullptr);
    // The message is built only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();

    engine::Transform& t = screen->transform();
    Button* play = t.Find("Play")->gameObject()->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    // The prefab names no target graphic for the button, so it has to pick up the Image on its own
    // object.
    EXPECT_EQ(play->targetGraphic(), t.Find("Play")->gameObject()->GetComponent<ui::Image>());
    EXPECT_EQ(play->colors().pressed, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    ui::Image* image = t.Find("Play")->gameObject()->GetComponent<ui::Image>();
    EXPECT_EQ(image->fillMethod(), engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(t.Find("Play/Label")->gameObject()->GetComponent<Text>()->alignment(), TextAnchor::MiddleCenter);
    Slider* slider = t.Find("Bar")->gameObject()->GetComponent<Slider>();
    // With a range from 0 to 10, the value 4 gives 4 / 10 = 0.4.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // The slider drives the fill's width: 0.4 of the 600 wide bar is 240, although the fill's own
    // size delta is 0. Its LayoutElement opts out of the bar's HorizontalLayoutGroup, which would
    // otherwise lay out the same rectangle.
    EXPECT_NEAR(RectTransform::Of(t.Find("Bar/Fill")->gameObject())->size().x, 240, 1e-3f);
    Toggle* tab = t.Find("Tabs/Tab")->gameObject()->GetComponent<Toggle>();
    // Not null only if the reference Tabs:ToggleGroup was resolved to a component.
    EXPECT_NE(tab->group(), nullptr);
    EXPECT_TRUE(tab->isOn());
    PageView* pages = t.Find("Pages")->gameObject()->GetComponent<PageView>();
    EXPECT_EQ(pages->content(), RectTransform::Of(t.Find("Pages/Content")->gameObject()));
    EXPECT_EQ(t.Find("List")->gameObject()->GetComponent<RecyclingList>()->spacing(), 4);

    StepFrames(1);
    // Pages count from 0, so mStartingScreen 1 means P1, the second child of Content.
    EXPECT_EQ(pages->currentPage(), 1);
    // Play sits 120 up from the bottom centre; a tap there clicks it and turns the pages back.
    int clicks = 0;
    // Play is also the page view's mPrevButton, so one tap has to reach both this listener and the
    // page view.
    play->onClick.Add([&] { ++clicks; });
    // Play is 400 x 160 with its pivot at the bottom centre, so it covers x 340 to 740 and y 120
    // to 280, and this point is its middle. The label lies on top but has mRaycastTarget off,
    // leaving the tap to the button.
    Tap({540, 200});
    EXPECT_EQ(clicks, 1);
    // The click is counted by the end of the tap, but the page is checked only after a second,
    // leaving time for the turn.
    StepSeconds(1);
    EXPECT_EQ(pages->currentPage(), 0);
}

}  // namespace
}  // namespace ui_test
