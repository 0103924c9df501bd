// Pointer events: which element a ray reaches (sorting order, hierarchy order, blocking),
// and how presses turn into clicks, long presses and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using Kind = engine::PointerEvent::Kind;

// Writes down every pointer event it receives, as "name:event".
class Recorder : public engine::Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ILongPressHandler {
public:
    // Has to be set before the first event arrives, as Note writes through it unchecked. Recorders
    // made by Record share one list, which is what lets a test check the order across several
    // elements.
    std::vector<std::string>* log = nullptr;
    bool lastClickWasLong = false;
    void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickWasLong = e.longPress;
        Note("click");
    }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnLongPress(PointerEventData&) override { Note("longpress"); }
};

// Gives each test a portrait canvas whose centre is (540, 960), the point most tests press, along
// with one list for recorded events and one for the names of clicked buttons.
class EventSystemTest : public UiTest {
protected:
    // Points into the current world, so a test that resets the world must make a new canvas before
    // using it again.
    RectTransform* root = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> clicked;

    void SetUp() override {
        UiTest::SetUp();
        root = MakeRootCanvas({1080, 1920});
    }
    // A full-screen button on a screen of its own sorting order.
    Button* ScreenButton(const std::string& name, int sortingOrder, RectTransform** screenOut = nullptr) {
        RectTransform* screen = MakeScreen(root, name, sortingOrder);
        // Anchors in opposite corners and no size of its own stretch the button over the whole
        // screen, so two such screens overlap everywhere.
        RectTransform* b = MakeRect(screen, name + "Button", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The image is what a ray hits; the button only receives the press through it.
        AddImage(b);
        Button* button = b->gameObject()->AddComponent<Button>();
        // The name is copied into the callback, which runs long after this call has returned; only
        // the fixture is reached by pointer.
        button->onClick.Add([this, name] { clicked.push_back(name); });
        if (screenOut) *screenOut = screen;
        return button;
    }
    // Adds the recorder and joins it to the shared log in one step, so it cannot receive an event
    // without a list to write to.
    Recorder* Record(RectTransform* rt) {
        Recorder* r = rt->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(EventSystemTest, TheScreenDrawnOnTopTakesThePress) {
    struct Case {
        const char* what;
        int firstOrder, secondOrder;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting order wins even when earlier in the hierarchy", 300, 200, "First"},
        {"higher sorting order wins when later", 100, 200, "Second"},
        {"equal orders: the later one in the hierarchy is drawn on top", 200, 200, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a world without the previous screens. The reset also removes the canvas
        // made in SetUp, so root is replaced at once, and the clicks are emptied by hand because
        // they belong to the fixture.
        testing_support::ResetEverything();
        root = MakeRootCanvas({1080, 1920});
        clicked.clear();
        ScreenButton("First", c.firstOrder);
        ScreenButton("Second", c.secondOrder);
        // Both buttons cover this point, so the single click shows which one the ray reached
        // first.
        Tap({540, 960});
        ASSERT_EQ(clicked.size(), 1u);
        EXPECT_EQ(clicked[0], c.expected);
        // The drawing order (of the frame just run) agrees with the ray-cast order.
        const auto& commands = engine::UiDrawList::Screen().commands();
        ASSERT_FALSE(commands.empty());
        // What is drawn last lies on top, so the final command must carry the higher order. With
        // equal orders both are 200, and there only the click tells the screens apart.
        EXPECT_EQ(commands.back().order, std::max(c.firstOrder, c.secondOrder));
    }
}

TEST_F(EventSystemTest, WhatLetsThePressThroughToTheScreenBelow) {
    struct Case {
        const char* what;
        // Called once both screens exist and before the tap. It is a plain function pointer, so
        // each case works only on the two arguments it is handed.
        void (*change)(RectTransform* upperScreen, Button* upper);
        const char* expected;
    };
    // An empty expected name means that no button was clicked: the disabled upper button still
    // stops the ray, so the lower one does not get the press either.
    const Case cases[] = {
        {"nothing changed: the upper screen blocks", [](RectTransform*, Button*) {}, "Upper"},
        {"a non-interactable button still blocks", [](RectTransform*, Button* b) { b->SetInteractable(false); }, ""},
        {"an image that takes no rays",
         [](RectTransform*, Button* b) { b->gameObject()->GetComponent<ui::Image>()->SetRaycastTarget(false); }, "Lower"},
        {"a canvas group that does not block",
         [](RectTransform* s, Button*) { s->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "Lower"},
        {"an inactive screen", [](RectTransform* s, Button*) { s->gameObject()->SetActive(false); }, "Lower"},
        {"a mask that hides the upper button there",
         [](RectTransform* s, Button* b) {
             // A window of 100 by 100 in the canvas's corner, far from the point that is tapped.
             RectTransform* viewport = MakeRect(s, "Viewport", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
             viewport->gameObject()->AddComponent<RectMask>();
             b->transform()->SetParent(viewport->transform(), false);
             // Once stretched to its parent, the button is now pinned to the window's corner and
             // given a fixed size. Reaching 1000 across and 2000 up from there, it would still
             // cover (540, 960), so only the mask can keep the press from it.
             RectTransform::Of(b->gameObject())->SetAnchors({0, 0}, {0, 0});
             RectTransform::Of(b->gameObject())->SetSizeDelta({2000, 4000});
         },
         "Lower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        root = MakeRootCanvas({1080, 1920});
        clicked.clear();
        ScreenButton("Lower", 100);
        RectTransform* upperScreen = nullptr;
        Button* upper = ScreenButton("Upper", 200, &upperScreen);
        c.change(upperScreen, upper);
        Tap({540, 960});
        // With no click the first entry must not be read, so an empty string stands for it and
        // matches the case that expects none.
        EXPECT_EQ(clicked.empty() ? std::string() : clicked[0], c.expected);
        // One tap must not click through to both screens.
        EXPECT_LE(clicked.size(), 1u);
    }
}

// A strip that scrolls by dragging, holding a button-like target: the page view's case.
class DragRecorder : public engine::Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("Strip:begindrag"); }
    void OnDrag(PointerEventData&) override {
        // A run of drag events is written down once, since how many arrive depends on the moves
        // sent and not on the behaviour under test.
        if (log->empty() || log->back() != "Strip:drag") log->push_back("Strip:drag");
    }
    void OnEndDrag(PointerEventData&) override { log->push_back("Strip:enddrag"); }
};

// Takes presses but has no drag handlers, unlike Recorder. A drag that begins on it therefore has
// to go to the strip above it in the hierarchy.
class PressRecorder : public engine::Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public ILongPressHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
    // A long press still ends in a click, marked as long, so that a handler can tell the two
    // apart.
    void OnPointerClick(PointerEventData& e) override { log->push_back(e.longPress ? "click(long)" : "click"); }
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit"); }
    void OnLongPress(PointerEventData&) override { log->push_back("longpress"); }
};

TEST_F(EventSystemTest, ClickLongPressAndDragAreToldApart) {
    struct Case {
        const char* what;
        double holdSeconds;
        Vector2 move;     // pointer moves by this while held (zero: no move)
        Vector2 release;  // released this far from where it went down
        std::vector<std::string> expected;
    };
    // Each list ends with an exit because lifting the pointer ends its hover, even where it never
    // moved away. In the drags the target's up comes before the strip's begin, so the target is
    // let go before the strip takes over.
    const std::vector<Case> cases = {
        {"a tap", 0.05, {0, 0}, {0, 0}, {"enter", "down", "up", "click", "exit"}},
        {"a wobble under the drag threshold is still a tap", 0.05, {6, 0}, {6, 0}, {"enter", "down", "up", "click", "exit"}},
        {"held past the long-press time", 1.0, {0, 0}, {0, 0},
         {"enter", "down", "longpress", "up", "click(long)", "exit"}},
        {"a drag hands the pointer to the strip: up at once, no click", 0.05, {60, 0}, {60, 0},
         {"enter", "down", "up", "Strip:begindrag", "Strip:drag", "Strip:enddrag", "exit"}},
        {"a slow drag is no long press", 0.05, {60, 0}, {60, 0},
         {"enter", "down", "up", "Strip:begindrag", "Strip:drag", "Strip:enddrag", "exit"}},
        {"released off the target: no click", 0.05, {0, 0}, {0, 700}, {"enter", "down", "up", "exit"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        testing_support::ResetEverything();
        root = MakeRootCanvas({1080, 1920});
        log.clear();
        // The strip fills the middle half of the height, from 480 to 1440. The target is 300 high
        // around 960, so a release 700 away lands outside both.
        RectTransform* strip = MakeRect(root, "Strip", {0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        strip->gameObject()->AddComponent<DragRecorder>()->log = &log;
        RectTransform* target = MakeRect(strip, "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        AddImage(target);
        // Joined to the same list as the strip's recorder, so the order of the handover from one
        // to the other can be checked.
        target->gameObject()->AddComponent<PressRecorder>()->log = &log;

        const Vector2 at = CentreOf(target);
        Push(Kind::Down, at);
        StepFrames(1);
        // Cases without movement send no move event at all, so their press is held perfectly
        // still.
        if (c.move.x != 0 || c.move.y != 0) {
            // Two steps within one frame, 30 and then 60 for the drags. The wobble goes to 3 and
            // then 6, which stays below the threshold.
            Push(Kind::Move, at + c.move * 0.5f);
            Push(Kind::Move, at + c.move);
            StepFrames(1);
        }
        StepSeconds(c.holdSeconds);
        // Tied to the row's place in the table, so adding or moving rows must keep the slow drag
        // at index 4. The extra second is as long as the hold that makes a long press in the third
        // case, so the drag must have called that off.
        if (i == 4) StepSeconds(1.0);  // the slow drag waits after moving
        Push(Kind::Up, at + c.release);
        StepFrames(1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, OnClickRunsInTheFrameThePointerWentUpBeforeUpdate) {
    // Notes how many clicks had already happened when its Update ran. Each frame overwrites the
    // number, so at the end it tells what the last frame saw.
    struct Probe : engine::Behaviour {
        const std::vector<std::string>* clicked = nullptr;
        size_t seenInUpdate = 0;
        void Update() override { seenInUpdate = clicked->size(); }
    };
    ScreenButton("Only", 0);
    Probe* probe = root->gameObject()->AddComponent<Probe>();
    // Set before the first frame, because Update reads through it unchecked.
    probe->clicked = &clicked;
    Push(Kind::Down, {540, 960});
    StepFrames(1);
    Push(Kind::Up, {540, 960});
    StepFrames(1);
    EXPECT_EQ(clicked.size(), 1u);
    // Were clicks sent out after Update, the list would hold one entry but the probe would still
    // have seen none.
    EXPECT_EQ(probe->seenInUpdate, 1u);
}

TEST_F(EventSystemTest, HoverReachesTheButtonAboveTheGraphicAndTintsIt) {
    RectTransform* b = MakeRect(root, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    ui::Image* bg = AddImage(b);
    Button* button = b->gameObject()->AddComponent<Button>();
    // Covers the whole button and lies above its background, so the ray finds the label and the
    // events must climb to the parent.
    RectTransform* label = MakeRect(b, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(label);  // the child is what the ray hits
    // Recorded on the button and not on the label, so the log shows what arrives after that climb.
    Record(b);

    engine::Input::PushPointer({Kind::Move, 0, {540, 960}});
    StepFrames(1);
    EXPECT_TRUE(button->isPointerInside());
    // The tint lands on the button's own background, although the ray hit the label.
    EXPECT_EQ(bg->tint(), button->colors().highlighted);
    engine::Input::PushPointer({Kind::Move, 0, {540, 970}});  // moving within: no new enter
    engine::Input::PushPointer({Kind::Down, 0, {540, 970}});
    StepFrames(1);
    EXPECT_EQ(bg->tint(), button->colors().pressed);
    // Both events are handled in one frame and in order: the pointer goes up over the button,
    // which makes the click, and only then leaves.
    engine::Input::PushPointer({Kind::Up, 0, {540, 970}});
    engine::Input::PushPointer({Kind::Move, 0, {10, 10}});
    StepFrames(1);
    EXPECT_FALSE(button->isPointerInside());
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click", "Button:exit"}));

    // Switched off by a canvas group above: drawn disabled, and a press does nothing.
    root->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    // Counted apart from the log, since the recorder may still note pointer events that the
    // disabled button ignores.
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Tap({540, 960}, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bg->tint(), button->colors().disabled);
    // A direct call is turned down as well, so switching the group off also holds for presses that
    // do not come from a pointer.
    EXPECT_FALSE(button->Press());
}

TEST_F(EventSystemTest, HoverEntersOutermostFirstLeavesInnermostFirstAndSparesTheSharedParents) {
    // A card on a panel in the top half of the screen, its icon and badge side by side.
    RectTransform* panel = MakeRect(root, "Panel", {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* card = MakeRect(panel, "Card", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The icon takes the left half of the card and the badge the right half, so moving between
    // them never leaves the card or the panel.
    RectTransform* icon = MakeRect(card, "Icon", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* badge = MakeRect(card, "Badge", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Only these two get images. The panel and the card can be entered only through a child that
    // the ray hits.
    AddImage(icon);
    AddImage(badge);
    for (RectTransform* rt : {panel, card, icon, badge}) Record(rt);
    const Vector2 onIcon = CentreOf(icon), onBadge = CentreOf(badge);
    // With the icon's centre at 1440 and the root's at 960, this gives 1440 + (960 - 1440) * 2 =
    // 480, which is outside the panel.
    const Vector2 offPanel = {onIcon.x, onIcon.y + (CentreOf(root).y - onIcon.y) * 2};  // mirrored into the lower half

    struct Move {
        const char* what;
        Vector2 to;
        std::vector<std::string> expected;
    };
    // The rows form one path: the world is not reset between them, so each expected list depends
    // on where the row before left the pointer, and they cannot be reordered.
    const Move moves[] = {
        {"onto the icon", onIcon, {"Panel:enter", "Card:enter", "Icon:enter"}},
        {"across to the badge", onBadge, {"Icon:exit", "Badge:enter"}},
        {"off the panel", offPanel, {"Badge:exit", "Card:exit", "Panel:exit"}},
        {"back onto the badge", onBadge, {"Panel:enter", "Card:enter", "Badge:enter"}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        // Leaves just this move's events to compare; the hover state itself carries over.
        log.clear();
        Push(Kind::Move, m.to, 0);  // the mouse: it hovers without a press
        StepFrames(1);
        EXPECT_EQ(log, m.expected);
    }
}

}  // namespace
}  // namespace ui_test
