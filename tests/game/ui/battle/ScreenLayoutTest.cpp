// The battle screens laid out on a 9:16 phone, a taller 9:21 phone and a square desktop
// window: every button shown lies wholly on screen, is at least 120 reference units tall, and
// no two buttons of a screen overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/UIManager.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::UIType;

// Goes through each window shape and, within it, each battle screen: open it, let it settle,
// refresh the layout, then measure the active buttons. The order matters, because rectangles read
// before the refresh or during an opening animation would not be the final ones. Rectangles are
// collected per screen, so only buttons of the same screen are compared. The window size is shared
// engine state, which is why TearDown restores it even after a failed assertion has ended the test
// early.
class ScreenLayoutTest : public flow_test::FlowTest {
protected:
    void TearDown() override {
        engine::Input::SetScreenSize({540, 960});
        FlowTest::TearDown();
    }
};

TEST_F(ScreenLayoutTest, ButtonsFitTheScreenAreLargeEnoughAndApartOnEveryShape) {
    const UIType screens[] = {UIType::GamingUI, UIType::ChooseUI,    UIType::ReviveUI,
                              UIType::FailureUI, UIType::GamePause, UIType::MagicHelpUI,
                              UIType::DebugUI,   UIType::CoineAndDiamondFlyUI};
    // The last shape has the proportions of the first at half the pixels, so it tests scaling and
    // not a new arrangement.
    const engine::Vector2 shapes[] = {{1080, 1920}, {1080, 2520}, {1200, 1200}, {540, 960}};
    StartLevel(0);
    // Both unlocks are set so that the HUD's optional buttons are shown and measured too.
    profile->isUnlockAddSpeed = true;
    profile->isUnlockAutoChoose = true;
    for (const engine::Vector2 shape : shapes) {
        engine::Input::SetScreenSize(shape);
        for (UIType type : screens) {
            game::UIManager::Instance()->ShowUI(type);
            StepSeconds(1.5);  // opened and its animations over
            game::UICache* cache = game::UIManager::Instance()->GetUI(type);
            ASSERT_TRUE(cache && cache->UI()) << game::EnumNames<UIType>::Name(type);
            engine::ui::UiSystem::Get().Refresh();
            std::vector<engine::ui::Button*> buttons;
            cache->UI()->gameObject()->GetComponentsInChildren(buttons, false);
            std::vector<engine::UiRect> rects;
            for (engine::ui::Button* b : buttons) {
                const engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(b->gameObject());
                // A button under a hidden parent is not on screen either, so the whole hierarchy
                // has to be active.
                if (!rt || !b->gameObject()->activeInHierarchy()) continue;
                const engine::UiRect r = rt->screenRect();
                const std::string what = std::string(game::EnumNames<UIType>::Name(type)) + "/" +
                                         b->gameObject()->name() + " at " + std::to_string(int(shape.x)) + "x" +
                                         std::to_string(int(shape.y));
                // Half a pixel of slack on each edge absorbs rounding in the layout.
                EXPECT_GE(r.x, -0.5f) << what;
                EXPECT_GE(r.y, -0.5f) << what;
                EXPECT_LE(r.xMax(), shape.x + 0.5f) << what;
                EXPECT_LE(r.yMax(), shape.y + 0.5f) << what;
                // The rectangle is in pixels; dividing by the pixel scale gives reference units.
                // At a scale of 0.5, for example, 60 pixels count as 120 units.
                EXPECT_GE(r.height / rt->pixelScale().y, 119.5f) << what;
                // Comparing with the buttons already collected tests each pair once. An overlap
                // counts only when it exceeds one pixel in both directions, so buttons that merely
                // touch pass.
                for (const engine::UiRect& other : rects) {
                    const engine::UiRect overlap = engine::UiRect::Intersect(r, other);
                    EXPECT_FALSE(overlap.width > 1 && overlap.height > 1) << what << " overlaps another button";
                }
                rects.push_back(r);
            }
            // Without this check a screen that failed to show its buttons would pass everything
            // above. The flying coins screen is exempt, as it may have none.
            if (type != UIType::CoineAndDiamondFlyUI)
                EXPECT_FALSE(rects.empty()) << game::EnumNames<UIType>::Name(type) << " shows no button";
            game::UIManager::Instance()->TryCloseUI(type);
            // Gives the screen time to close before the next one is opened and measured.
            StepSeconds(1.0);
        }
    }
}

}  // namespace
