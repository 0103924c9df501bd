// The snapping page view: where a release settles, and which events say so.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using Kind = engine::PointerEvent::Kind;

// Drives a five-page view with simulated pointer input and checks which page it rests on and which
// events it raises. Build makes the canvas, viewport and pages, and hooks two listeners that
// append page numbers to `changed` and `selected`. Swipe feeds a press, evenly spaced moves and a
// release, one frame each, so its frame count sets the speed of the drag. The tests then step time
// until the view has settled and compare page, position and recorded events.
class PageViewTest : public UiTest {
protected:
    RectTransform* root = nullptr;
    PageView* view = nullptr;
    std::vector<int> changed, selected;

    // Five full-width pages of a 1080-wide screen at scale 1, starting on page 2.
    void Build(int start = 2) {
        root = MakeRootCanvas({1080, 1920});
        RectTransform* viewport = MakeRect(root, "Pages", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        AddImage(viewport)->SetColor({0, 0, 0, 0});  // catches drags between the pages' art
        RectTransform* content = RectTransform::Create("Content", viewport);
        for (int i = 0; i < 5; ++i) AddImage(RectTransform::Create("Page" + std::to_string(i), content));
        view = viewport->gameObject()->AddComponent<PageView>();
        view->SetContent(content);
        // The jump to the starting page comes before the listeners are added, so the logs hold
        // only what the test itself causes.
        view->GoToScreen(start, true);
        view->onPanelChanged.Add([this](int p) { changed.push_back(p); });
        view->onPanelSelected.Add([this](int p) { selected.push_back(p); });
        StepFrames(1);
    }
    // A drag of `dx` pixels in `frames` frames, then released.
    void Swipe(float dx, int frames) {
        Vector2 at{540, 960};
        Push(Kind::Down, at);
        StepFrames(1);
        for (int i = 1; i <= frames; ++i) {
            // Moves are spread evenly: -150 in 3 frames goes -50, -100, -150, while -300 in 60
            // frames creeps 5 pixels at a time.
            Push(Kind::Move, at + Vector2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
            StepFrames(1);
        }
        // The release repeats the last move's position, so it adds no distance of its own.
        Push(Kind::Up, at + Vector2{dx, 0});
        StepFrames(1);
    }
};

TEST_F(PageViewTest, ReleaseSettlesOnTheRightPage) {
    struct Case {
        const char* what;
        float dx;
        int frames;
        int expected;
    };
    const Case cases[] = {
        {"a short slow drag falls back", -300, 60, 2},
        {"a long slow drag past half a page turns it", -700, 60, 3},
        {"a short fast flick turns it", -150, 3, 3},
        {"a fast flick the other way", 150, 3, 1},
        {"a huge flick turns only one page", -2500, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        // The logs belong to the fixture and outlive each case; uncleared, the check for exactly
        // one selection would fail from the second case on.
        changed.clear();
        selected.clear();
        Build();
        Swipe(c.dx, c.frames);
        StepSeconds(1.5);
        EXPECT_FALSE(view->isMoving());
        EXPECT_EQ(view->currentPage(), c.expected);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0], c.expected);
        // Content slides left by one page width per page, so page 3 rests at x = -3240.
        EXPECT_NEAR(view->content()->anchoredPosition().x, -1080.0f * static_cast<float>(c.expected), 0.01f);
        // A drag that falls back may report nothing or may report pages on its way, as long as the
        // last one reported is page 2.
        if (c.expected == 2) EXPECT_TRUE(changed.empty() || changed.back() == 2);
        else EXPECT_EQ(changed.back(), c.expected);
    }
}

TEST_F(PageViewTest, MovingToAPanelRaisesChangedOnTheWayAndSelectedOnArrival) {
    Build(0);
    view->GoToScreen(3);
    StepSeconds(2);
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(selected, (std::vector<int>{3}));
    // Pages are laid out side by side at the viewport's width.
    UiSystem::Get().Refresh();
    const Vector2 c3 = RectTransform::Of(view->content()->transform()->GetChild(3)->gameObject())->screenRect().center();
    EXPECT_NEAR(c3.x, 540, 0.5f);

    view->GoToScreen(9, true);  // clamped to the last page
    // No frame is stepped after the immediate move, so the page and the selected event must both
    // be up to date when the call returns.
    EXPECT_EQ(view->currentPage(), 4);
    EXPECT_EQ(selected.back(), 4);
}

TEST_F(PageViewTest, AButtonOnAPageClicksOnATapButNotWhenThePageIsDragged) {
    Build(2);
    RectTransform* page2 = RectTransform::Of(view->content()->transform()->GetChild(2)->gameObject());
    // 400 square in the middle of the page, so both the tap and the start of the swipe at (540,
    // 960) land on it.
    RectTransform* b = MakeRect(page2, "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    AddImage(b);
    int clicks = 0;
    b->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The finger ends at x = 390, inside the 340 to 740 the button covers at rest, so the missing
    // click is due to the drag and not to a release outside the button.
    Swipe(-150, 3);
    StepSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->currentPage(), 3);
}

}  // namespace
}  // namespace ui_test
