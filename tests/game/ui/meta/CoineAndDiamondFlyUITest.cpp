// The reward flight on its shipped layer over the menu: a big reward flies 12 to 15 icons to
// the menu's counter and credits its whole amount once, when the first lands; a small one 4 to 7; icons are reused; an amount that
// is no number credits nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/meta/CoineAndDiamondFlyUI.h"
#include "game/ui/meta/CoineAndDiamondItem.h"
#include "game/ui/meta/MainCoinArea.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::CoineAndDiamondFlyUI;
using game::UIType;

// Each test opens the layer through Layer(), raises a reward with Announce() and counts the icons
// at once with Flying(). It then steps time and compares the profile's money or diamonds with the
// value read beforehand. Layer() has to come first, because it shows both the menu and the flight
// layer that the other helpers depend on.
class FlightTest : public flow_test::FlowTest {
protected:
    CoineAndDiamondFlyUI* Layer() {
        game::UIManager::Instance()->ShowUI(UIType::MainUI);
        game::UIManager::Instance()->ShowUI(UIType::CoineAndDiamondFlyUI);
        StepFrames(3);
        game::UICache* cache = game::UIManager::Instance()->GetUI(UIType::CoineAndDiamondFlyUI);
        // Gives null when the layer has no cache entry, no UI yet or another type, so the tests
        // assert on it before use.
        return cache && cache->UI() ? dynamic_cast<CoineAndDiamondFlyUI*>(cache->UI()) : nullptr;
    }
    static int Flying(CoineAndDiamondFlyUI* layer) {
        int n = 0;
        // Walks the siblings of the template item, where the flying icons live. An icon waiting
        // for reuse stays in the hierarchy but is inactive, so only the active ones count.
        for (engine::Transform* t : layer->ui_DefaultItem->gameObject()->transform().parent()->children())
            if (t->gameObject()->GetComponent<game::CoineAndDiamondItem>() && t->gameObject()->activeSelf()) ++n;
        return n;
    }
    static void Announce(double amount, bool coin, bool big) {
        game::GameEvent::OnGetCoinOrDiamondKey.Raise(game::CoinOrDiamondKey{amount, coin, {0, 0, 0}, big});
    }
};

TEST_F(FlightTest, ABigRewardFliesTwelveToFifteenIconsAndCreditsOnceOnTheFirstLanding) {
    CoineAndDiamondFlyUI* layer = Layer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->ui_DefaultItem, nullptr);
    const int64_t coins = profile->money;
    // No frame is stepped between this call and the count below, so the icons must be launched
    // while the event is being raised.
    Announce(500, true, true);
    EXPECT_NE(layer->ui_CoinArea, nullptr) << "the menu's counter is the target";
    const int flying = Flying(layer);
    EXPECT_GE(flying, 12);
    EXPECT_LE(flying, 15);
    // One second is still before the first landing. By two seconds the amount is credited and the
    // last icon is hidden, so both waits bracket the credit.
    StepSeconds(1.0);
    EXPECT_EQ(profile->money, coins);  // still in the air
    StepSeconds(1.0);
    EXPECT_EQ(profile->money, coins + 500);
    EXPECT_EQ(Flying(layer), 0);
    // Landed icons stay in the cache: a flight of 13, say, leaves 13 entries for the next reward.
    EXPECT_EQ(static_cast<int>(layer->_cacheItems.size()), flying);

    const int32_t diamonds = profile->mDiamond;
    // The fraction tells truncation from rounding: 7.9 must add 7, where rounding would add 8. The
    // false coin flag sends it to diamonds.
    Announce(7.9, false, false);
    const int small = Flying(layer);
    EXPECT_GE(small, 4);
    EXPECT_LE(small, 7);
    StepSeconds(2.0);
    EXPECT_EQ(profile->mDiamond, diamonds + 7);  // truncated
    // Reused: no more icons than the big reward needed.
    EXPECT_EQ(static_cast<int>(layer->_cacheItems.size()), flying);
}

TEST_F(FlightTest, AnAmountThatIsNoNumberCreditsNothing) {
    CoineAndDiamondFlyUI* layer = Layer();
    ASSERT_NE(layer, nullptr);
    const int64_t coins = profile->money;
    // NaN fails every ordered comparison, so a test such as amount <= 0 would not catch it. The
    // negative amount covers the ordinary case, and the two calls use both reward sizes.
    Announce(std::numeric_limits<double>::quiet_NaN(), true, true);
    Announce(-5, true, false);
    EXPECT_EQ(Flying(layer), 0);
    StepSeconds(2.0);
    EXPECT_EQ(profile->money, coins);
}

TEST(FlightPathTest, TheCurveStartsAtTheRewardAndEndsAtTheCounter) {
    // The middle point lies off the straight line, so it shows in the halfway values: y is 0.25·0
    // + 0.5·200 + 0.25·50 = 112.5. At 0 and 1 its weight vanishes and only the end points remain.
    const engine::Vector3 p0{0, 0, 0}, p1{100, 200, 0}, p2{300, 50, 0};
    const auto start = game::CoineAndDiamondItem::Bezier(p0, p1, p2, 0);
    const auto mid = game::CoineAndDiamondItem::Bezier(p0, p1, p2, 0.5f);
    const auto end = game::CoineAndDiamondItem::Bezier(p0, p1, p2, 1);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(end.x, 300);
    EXPECT_FLOAT_EQ(end.y, 50);
    EXPECT_FLOAT_EQ(mid.x, 125);  // 0.25·0 + 0.5·100 + 0.25·300
    EXPECT_FLOAT_EQ(mid.y, 112.5f);
}

}  // namespace
