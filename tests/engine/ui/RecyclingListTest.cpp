// The recycling list: rows get cells as they scroll into view, from a small reused set.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

class Source : public IRecyclingListSource {
public:
    int count = 100;
    RecyclingCell* normal = nullptr;
    RecyclingCell* big = nullptr;  // every tenth row
    std::vector<int> asked;
    int GetNumberOfCells(RecyclingList&) override { return count; }
    float GetCellViewSize(RecyclingList&, int i) override { return i % 10 == 0 ? 300.0f : 100.0f; }
    RecyclingCell* GetCellView(RecyclingList& list, int i, int) override {
        asked.push_back(i);
        return list.GetCellView(i % 10 == 0 ? big : normal);
    }
};

class RecyclingListTest : public UiTest {
protected:
    RectTransform* root = nullptr;
    RecyclingList* list = nullptr;
    Source source;

    void SetUp() override {
        UiTest::SetUp();
        root = MakeRootCanvas({1080, 1920});
        RectTransform* viewport = MakeRect(root, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 1000});
        AddImage(viewport);
        list = viewport->gameObject()->AddComponent<RecyclingList>();
        // Templates stay hidden outside the list.
        source.normal = MakeCellTemplate("Row");
        source.big = MakeCellTemplate("Header");
        list->SetSource(&source);
        list->ReloadData();
    }
    RecyclingCell* MakeCellTemplate(const std::string& name) {
        RectTransform* t = RectTransform::Create(name, root);
        AddImage(t);
        RecyclingCell* c = t->gameObject()->AddComponent<RecyclingCell>();
        t->gameObject()->SetActive(false);
        return c;
    }
    // Rows shown must be exactly those overlapping the viewport, each where it belongs.
    void ExpectShownRowsMatchThePosition() {
        const float lo = list->scrollPosition(), hi = lo + 1000;
        std::set<int> expected;
        for (int i = 0; i < list->numberOfCells(); ++i) {
            const float start = list->CellPosition(i), end = start + (i % 10 == 0 ? 300.0f : 100.0f);
            if (end > lo && start < hi) expected.insert(i);
        }
        std::set<int> shown;
        UiSystem::Get().Refresh();
        const float viewportTop = RectTransform::Of(list->gameObject())->screenRect().yMax();
        for (RecyclingCell* c : list->activeCells()) {
            EXPECT_TRUE(c->gameObject()->activeInHierarchy());
            EXPECT_TRUE(shown.insert(c->dataIndex).second) << "row shown twice: " << c->dataIndex;
            const float top = RectTransform::Of(c->gameObject())->screenRect().yMax();
            EXPECT_NEAR(viewportTop - top, list->CellPosition(c->dataIndex) - lo, 0.01f) << "row " << c->dataIndex;
        }
        EXPECT_EQ(shown, expected);
    }
};

TEST_F(RecyclingListTest, ScrollingReusesAFewCellsForAllRows) {
    ExpectShownRowsMatchThePosition();
    const int firstScreen = list->cellsCreated();
    for (float p = 0; p <= list->scrollSize(); p += 37.0f) {
        list->SetScrollPosition(p);
        ExpectShownRowsMatchThePosition();
    }
    // Every row was asked for, and at most a screenful and a bit of each kind was ever made.
    EXPECT_EQ(std::set<int>(source.asked.begin(), source.asked.end()).size(), 100u);
    EXPECT_LE(list->cellsCreated(), firstScreen + 4);
    EXPECT_LE(list->cellsCreated(), 16);
    // Cells of one template are only handed out for rows of that template.
    for (RecyclingCell* c : list->activeCells())
        EXPECT_EQ(c->gameObject()->name() == "Header", c->dataIndex % 10 == 0) << c->dataIndex;
}

TEST_F(RecyclingListTest, JumpsBringARowToTheStartAtOnceOrEased) {
    list->JumpToDataIndex(25);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->CellPosition(25));
    ExpectShownRowsMatchThePosition();

    bool done = false;
    list->JumpToDataIndex(5, 0, 0, true, 0.5f, engine::Ease::OutBounce, [&] { done = true; });
    StepSeconds(0.25);
    EXPECT_FALSE(done);
    StepSeconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->CellPosition(5));
    ExpectShownRowsMatchThePosition();

    list->JumpToDataIndex(99);  // can't scroll past the end
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->scrollSize());
    // Reloading with fewer rows keeps the shown rows valid.
    source.count = 3;
    list->ReloadData();
    EXPECT_EQ(list->scrollSize(), 0);
    ExpectShownRowsMatchThePosition();
}

TEST_F(RecyclingListTest, AFlickScrollsOnAndStopsAtTheEnd) {
    using Kind = engine::PointerEvent::Kind;
    const Vector2 at{540, 900};
    Push(Kind::Down, at);
    StepFrames(1);
    for (int i = 1; i <= 3; ++i) {
        Push(Kind::Move, at + Vector2{0, 60.0f * static_cast<float>(i)});
        StepFrames(1);
    }
    const float released = list->scrollPosition();
    EXPECT_NEAR(released, 180, 0.01f);  // the rows follow the finger exactly
    Push(Kind::Up, at + Vector2{0, 180});
    StepFrames(1);
    StepSeconds(0.5);
    EXPECT_GT(list->scrollPosition(), released + 100);  // momentum carries it on
    StepSeconds(5);
    EXPECT_EQ(list->velocity(), 0);
    ExpectShownRowsMatchThePosition();
}

}  // namespace
// The wheel over the list scrolls it a fixed step a notch, within its ends; a viewport that
// grows after the rows were loaded (the screen laid out late) shows the rows that now fit.
TEST_F(RecyclingListTest, TheWheelScrollsItAndAGrownViewportFillsWithRows) {
    const Vector2 over = CentreOf(RectTransform::Of(list->gameObject()));
    auto wheel = [&](float notches) {
        engine::PointerEvent e{engine::PointerEvent::Kind::Scroll, 0, over};
        e.scroll = {0, notches};
        engine::Input::PushPointer(e);
        StepFrames(1);
    };
    wheel(-2);  // toward the user: on down the list
    EXPECT_FLOAT_EQ(list->scrollPosition(), 320.0f);
    wheel(1);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 160.0f);
    wheel(5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f) << "not past the start";
    wheel(-1000);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->scrollSize()) << "nor past the end";
    list->SetScrollPosition(0);
    RectTransform::Of(list->gameObject())->SetSizeDelta({600, 1600});
    StepFrames(1);
    const float lo = list->scrollPosition(), hi = lo + 1600;
    int lastShown = -1;
    for (RecyclingCell* c : list->activeCells()) lastShown = std::max(lastShown, c->dataIndex);
    int lastDue = -1;
    for (int i = 0; i < list->numberOfCells() && list->CellPosition(i) < hi; ++i) lastDue = i;
    EXPECT_GT(lo + 1600, 1000.0f);
    EXPECT_EQ(lastShown, lastDue) << "the rows below the old bottom are shown";
}

}  // namespace ui_test
