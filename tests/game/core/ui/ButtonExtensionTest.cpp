// ButtonExtension through the real pointer event system: taps, double taps and long presses
// told apart on real time (game time stopped), leaving the button mid-press, and the press
// animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/ButtonExtension.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PointerEvent;
using game::ButtonExtension;
using game::ButtonType;

// A power of two, so adding up frames is exact in binary: 64 of them make one second with no
// drift.
constexpr double kButtonFrame = 1.0 / 64.0;

struct Counts {
    int click = 0, doubleClick = 0, press = 0, pressEnd = 0, down = 0, up = 0;
};

class ButtonExtensionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With game time standing still, a hold or animation measured on scaled time would never
        // advance, so whatever happens below runs on real time.
        engine::Time::SetTimeScale(0);
    }

    // Builds a canvas with one 300 by 150 button and ties each callback to its counter. The
    // callbacks keep a reference to `counts`, so it must outlive the button. Also sets the root
    // and the two pointer positions that the other helpers use.
    ButtonExtension* MakeButton(Counts& counts) {
        auto* root = engine::ui::RectTransform::Create("Canvas");
        root->gameObject()->AddComponent<engine::ui::Canvas>();
        root->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        auto* rect = engine::ui::RectTransform::Create("Button", root);
        rect->SetSizeDelta({300, 150});
        rect->gameObject()->AddComponent<engine::ui::Image>();
        rect->gameObject()->AddComponent<engine::ui::Button>();
        auto* ext = rect->gameObject()->AddComponent<ButtonExtension>();
        ext->onClick = [&counts] { ++counts.click; };
        ext->onDoubleClick = [&counts] { ++counts.doubleClick; };
        ext->onPress = [&counts] { ++counts.press; };
        ext->OnPressEnd = [&counts] { ++counts.pressEnd; };
        ext->OnClickDown = [&counts] { ++counts.down; };
        ext->OnClickUp = [&counts] { ++counts.up; };
        _root = root->gameObject();
        StepFrames(1, kButtonFrame);  // laid out
        // Read only after the frame above, since the rectangle depends on the layout having run.
        const engine::UiRect r = rect->screenRect();
        _on = r.center();
        // Three widths and heights from the rectangle's origin, while the button covers only one
        // of each, so the point is clear of it at any canvas scale.
        _off = engine::Vector2{r.x + r.width * 3, r.y + r.height * 3};
        return ext;
    }
    void Pointer(PointerEvent::Kind kind, engine::Vector2 at) { engine::ui::EventSystem::Get().Dispatch({kind, 0, at}); }
    // Presses and releases at the same spot with the time passing in between. No frame runs after
    // the release, so the caller must step on for anything that is decided later.
    void Hold(double seconds) {
        Pointer(PointerEvent::Kind::Down, _on);
        StepSeconds(seconds, kButtonFrame);
        Pointer(PointerEvent::Kind::Up, _on);
    }

    engine::GameObject* _root = nullptr;
    engine::Vector2 _on, _off;
};

TEST_F(ButtonExtensionTest, TapsDoubleTapsAndLongPressesAreToldApart) {
    struct Case {
        const char* name;
        std::vector<double> holds;  // pointer held this long, 0.1 s between presses
        bool responseOnceByPress;
        int click, doubleClick, pressEnd;
        // A held button reports repeatedly, so the count is given as a range: 20 to 40 for 1.5 s.
        // With responseOnceByPress the range narrows to exactly 1, however long the hold.
        int pressMin, pressMax;
    };
    const Case cases[] = {
        {"tap", {0.1}, false, 1, 0, 0, 0, 0},
        {"double tap", {0.05, 0.05}, false, 0, 1, 0, 0, 0},
        {"long press", {1.5}, false, 0, 0, 1, 20, 40},
        {"long press reported once", {2.0}, true, 0, 0, 1, 1, 1},
        {"long press then tap", {1.5, 0.1}, true, 1, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Counts n;
        ButtonExtension* ext = MakeButton(n);
        ext->responseOnceByPress = c.responseOnceByPress;
        for (double hold : c.holds) {
            Hold(hold);
            // The gap is short enough for two taps to pair up: holds of 0.05 s with 0.1 s between
            // them count as one double tap and no click. A tap that follows a long press just as
            // closely is still a plain click.
            StepSeconds(0.1, kButtonFrame);
        }
        // A double tap must not report a click as well, so a single tap cannot be reported on its
        // release. The counts are final only once this wait is over.
        StepSeconds(1.0, kButtonFrame);  // past every click interval
        EXPECT_EQ(n.click, c.click) << c.name;
        EXPECT_EQ(n.doubleClick, c.doubleClick) << c.name;
        EXPECT_EQ(n.pressEnd, c.pressEnd) << c.name;
        EXPECT_GE(n.press, c.pressMin) << c.name;
        EXPECT_LE(n.press, c.pressMax) << c.name;
        // Down and up are counted for each hold whatever it turns out to be, so a double tap has
        // two of each.
        EXPECT_EQ(n.down, static_cast<int>(c.holds.size())) << c.name;
        EXPECT_EQ(n.up, static_cast<int>(c.holds.size())) << c.name;
        // The next round builds its button in the same place, and the callbacks refer to this
        // round's `n`, so the old button has to be gone before the round ends.
        engine::GameObject::Destroy(_root);
        StepFrames(1, kButtonFrame);
    }
}

TEST_F(ButtonExtensionTest, LeavingTheButtonMidPressIsNeitherAPressNorAClick) {
    Counts n;
    MakeButton(n);
    Pointer(PointerEvent::Kind::Down, _on);
    StepSeconds(0.2, kButtonFrame);
    Pointer(PointerEvent::Kind::Move, _off);
    // As long as the hold that counts as a long press in the test above, so a press still being
    // timed after the pointer left would be reported here.
    StepSeconds(1.5, kButtonFrame);
    Pointer(PointerEvent::Kind::Up, _off);
    StepSeconds(1.0, kButtonFrame);
    EXPECT_EQ(n.press, 0);
    EXPECT_EQ(n.pressEnd, 0);
    EXPECT_EQ(n.click, 0);
}

TEST_F(ButtonExtensionTest, PressAnimationsRunOnRealTime) {
    Counts n;
    ButtonExtension* ext = MakeButton(n);
    engine::Transform* t = ext->transform();

    // This type follows the finger: the scale stays at 0.9 for as long as the button is held and
    // returns to 1 only after the release.
    ext->mType = ButtonType::TouchUpSideDownAnimated;
    Pointer(PointerEvent::Kind::Down, _on);
    StepSeconds(0.3, kButtonFrame);
    EXPECT_NEAR(t->localScale().x, 0.9f, 1e-4f) << "held down";
    Pointer(PointerEvent::Kind::Up, _on);
    StepSeconds(0.6, kButtonFrame);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f) << "released";

    ext->mType = ButtonType::Animated;
    Pointer(PointerEvent::Kind::Down, _on);
    // This type dips and recovers within a single press, so the lowest scale is collected frame by
    // frame; a single reading at the end could miss it. Twenty frames cover about 0.31 s.
    float smallest = 1;
    for (int i = 0; i < 20; ++i) {
        StepFrames(1, kButtonFrame);
        smallest = std::min(smallest, t->localScale().x);
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f) << "pressed in (a frame may end just past the turn)";
    StepSeconds(0.6, kButtonFrame);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4f) << "springs back while still held";
    // Ends the held press, so that the next Down starts a new one.
    Pointer(PointerEvent::Kind::Up, _on);

    ext->gameObject()->GetComponent<engine::ui::Button>()->SetInteractable(false);
    ext->mType = ButtonType::TouchUpSideDownAnimated;
    Pointer(PointerEvent::Kind::Down, _on);
    // The same type and the same 0.3 s that brought the scale to 0.9 at the start of this test, so
    // an unchanged scale is due to the button not being interactable.
    StepSeconds(0.3, kButtonFrame);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "no animation while not interactable";
}

}  // namespace
