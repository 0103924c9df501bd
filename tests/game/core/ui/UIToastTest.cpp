// Toasts on the shipped toast screen: spacing and motion on real time while game time is
// stopped, item reuse, toasts asked for before the screen has arrived, icon and position.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIToast.h"
#include "game/core/ui/UIToastItem.h"
#include "tests/support/EngineTest.h"

namespace {

using game::UIManager;
using game::UIToast;
using game::UIToastItem;

constexpr double kToastFrame = 1.0 / 64.0;  // exact in binary, so frame counts are exact too

// Fixes the two toast timings and steps every frame by 1/64 s, so tests can count frames: 0.25 s
// between toasts is 16 frames and 1.0 s of showing is 64.
class UIToastTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Let the shipped tuning asset arrive first, then put the test's timings over it.
        game::GameManager::Instance();
        StepFrames(2, kToastFrame);
        game::GameConfigBean config;
        config.ToastShowBetween = 0.25f;
        config.ToastShowTime = 1.0f;
        // Replaces the whole bean, so every setting except the two above falls back to its
        // GameConfigBean default.
        game::GameManager::Instance()->_gameInitBean = config;
        engine::Time::SetTimeScale(0);  // game time stopped throughout
    }
    UIToast* Toast() {
        UIToast* toast = UIManager::Instance()->mNoticeUI.Get();
        EXPECT_NE(toast, nullptr) << "the toast screen has not arrived";
        return toast;
    }
    void Frames(int n) { StepFrames(n, kToastFrame); }
};

TEST_F(UIToastTest, QueuedToastsStartToastShowBetweenApartOnRealTime) {
    UIManager::Instance();
    Frames(2);
    // No frame is stepped between the requests and the checks below, so both items are still
    // waiting and invisible.
    UIManager::Instance()->ShowNotice("first");
    UIManager::Instance()->ShowNotice("second");
    ASSERT_EQ(Toast()->_noticeItems.size(), 2u);
    UIToastItem* a = Toast()->_noticeItems[0].Get();
    UIToastItem* b = Toast()->_noticeItems[1].Get();
    ASSERT_TRUE(a && b && a != b);
    EXPECT_FLOAT_EQ(a->alpha(), 0);

    int startA = -1, startB = -1;
    // The first toast is expected in frame 1 and the second in frame 17. The limit of 40 only ends
    // the loop when the second never starts; startB then stays -1 and the difference check fails.
    for (int frame = 1; frame <= 40 && startB < 0; ++frame) {
        Frames(1);
        if (startA < 0 && a->alpha() > 0.999f) startA = frame;
        if (startB < 0 && b->alpha() > 0.999f) startB = frame;
    }
    EXPECT_EQ(startA, 1);
    EXPECT_EQ(startB - startA, 16) << "0.25 s of frames of 1/64 s";
}

TEST_F(UIToastTest, AToastRisesAndFadesWhileGameTimeIsStoppedThenItsItemIsReused) {
    UIManager::Instance();
    Frames(2);
    // Counted before the first toast, so the comparison at the end covers both: neither of them
    // added a child.
    const size_t children = Toast()->transform()->children().size();
    UIManager::Instance()->ShowNotice("coins");
    UIToastItem* item = Toast()->_noticeItems.front().Get();
    const float startY = item->transform()->localPosition().y;
    Frames(1);  // starts
    // 32 frames are half of the 1.0 s. Out-quartic has then covered 1 - 0.5^4 = 0.9375 of the
    // rise, while in-quartic has used only 0.5^4 = 0.0625 of the fade.
    Frames(32);
    EXPECT_GT(item->transform()->localPosition().y, startY + 50) << "out-quartic: most of the rise comes early";
    EXPECT_GT(item->alpha(), 0.5f) << "in-quartic: the fade comes late";
    // Together with the 32 above this makes 72 frames after the start, past the 64 that a toast
    // lasts.
    Frames(40);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().y, startY + UIToast::kRise);
    EXPECT_FLOAT_EQ(item->alpha(), 0);
    ASSERT_EQ(Toast()->_freeItems.size(), 1u);
    EXPECT_EQ(Toast()->_freeItems.front().Get(), item);

    UIManager::Instance()->ShowNotice("again");
    EXPECT_EQ(Toast()->_noticeItems.front().Get(), item);
    EXPECT_EQ(Toast()->transform()->children().size(), children) << "no new copy while one is idle";
}

TEST_F(UIToastTest, ToastsAskedForBeforeTheToastScreenArrivesAreAllShown) {
    UIManager* manager = UIManager::Instance();  // asks for the toast screen
    // Both requests come before any frame has run, so there is no toast screen to take them yet
    // and they have to be kept until it arrives.
    manager->ShowNotice("one");
    manager->ShowNotice("two");
    Frames(2);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_EQ(Toast()->_noticeItems.size(), 1u) << "the first has started, the second waits its turn";
    // 20 frames exceed the 16 between two starts. The list holds waiting toasts, so it is empty
    // once the second has started, even though that toast is still on view.
    Frames(20);
    EXPECT_TRUE(Toast()->_noticeItems.empty());
}

TEST_F(UIToastTest, IconAndPositionFollowTheFormUsed) {
    UIManager::Instance();
    Frames(2);
    engine::Sprite icon;
    icon.name = "spell";
    icon.size = {64, 48};
    UIManager::Instance()->ShowNotice("", engine::Vector3{10, 20, 0}, &icon);
    UIManager::Instance()->ShowNotice("plain");
    // Read before any frame is stepped: the items are still queued in the order of the requests
    // and have not begun to rise, so positions can be compared exactly.
    UIToastItem* withIcon = Toast()->_noticeItems[0].Get();
    UIToastItem* plain = Toast()->_noticeItems[1].Get();

    EXPECT_TRUE(withIcon->ui_Icon->gameObject()->activeSelf());
    EXPECT_EQ(withIcon->ui_Icon->sprite(), &icon);
    EXPECT_EQ(withIcon->transform()->localPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_FALSE(plain->ui_Icon->gameObject()->activeSelf());
    EXPECT_EQ(plain->mitem.mNotice, "plain");
    // Without a position of its own a toast takes the local position of the toast screen.
    EXPECT_EQ(plain->transform()->localPosition(), Toast()->transform()->localPosition());
}

}  // namespace
