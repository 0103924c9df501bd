/*
 * Exercises the coin and diamond drops end to end: a manager built in code drops them, lists those
 * lying on the ground, flies them off and hands them back to the pool. The fixture wires the
 * manager to two templates and a fly end, then listens for the end of a collection. Tests drop a
 * known or bounded number, raise game events or step time, and compare the manager's lists with
 * the pool counts. A drop that flies leaves its list at once but reaches the pool only on arrival,
 * so the tests step time in between.
 */
#include "game/battle/drops/CoinManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/drops/CoinItem.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/RandomUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using game::BufferPool;
using game::CoinItem;
using game::CoinManager;

class DropsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed keeps the random counts and places the same from run to run.
        game::RandomUtil::Seed(5);
        game::GameManager::Instance()->SetGameState(game::GameType::Gameing);
        engine::GameObject* root = engine::GameObject::Create("Coins");
        // The root stays inactive until the templates and the fly end are assigned, so the manager
        // is switched on with its fields filled.
        root->SetActive(false);
        manager = root->AddComponent<CoinManager>();
        manager->mDefaultCoin = Template(root, "Coin", true);
        manager->mDefaultDiamond = Template(root, "Diamond", false);
        engine::GameObject* end = engine::GameObject::Create("FlyEnd", &root->transform());
        end->transform().SetPosition({0, 10, -5});
        manager->mFlyEndPos = &end->transform();
        root->SetActive(true);
        manager->OnCoinFlyEnd.Add(this, &DropsTest::OnFlyEnd);
    }
    void TearDown() override {
        // The listener is this fixture, so it is taken off while both the manager and the fixture
        // still exist.
        manager->OnCoinFlyEnd.Remove(this, &DropsTest::OnFlyEnd);
        EngineTest::TearDown();
    }
    static CoinItem* Template(engine::GameObject* root, const char* name, bool isCoin) {
        engine::GameObject* go = engine::GameObject::Create(name, &root->transform());
        auto* rig = go->AddComponent<engine::Rigidbody>();
        auto* col = go->AddComponent<engine::SphereCollider>();
        auto* item = go->AddComponent<CoinItem>();
        item->mRig = rig;
        item->mCollider = col;
        item->mIsCoin = isCoin;
        return item;
    }
    void OnFlyEnd(float seconds) {
        ++flyEnds;
        lastCount = seconds;
    }
    // Counts all objects made under the key, those waiting in the pool included. With 21 coins
    // made and all returned, this and Free are both 21.
    size_t Made(const std::string& key) const { return BufferPool::instance()->InUseCount(key); }
    size_t Free(const std::string& key) const { return BufferPool::instance()->FreeCount(key); }

    CoinManager* manager = nullptr;
    int flyEnds = 0;
    // The seconds passed with the latest OnCoinFlyEnd.
    float lastCount = 0;
};

// Seven ordinary deaths drop 21 to 35 coins; the 21st sends the oldest 20 off, the rest stay.
TEST_F(DropsTest, TooManyCoinsSweepTheOldestTwenty) {
    manager->Drop({0, 0, 0}, false);
    // New drops join at the back, so the front now is the coin the sweep must take first.
    CoinItem* oldest = manager->OnUseCoins().front();
    for (int i = 1; i < 7; ++i) manager->Drop({static_cast<float>(i), 0, 0}, false);
    const size_t dropped = Made("mCoinKey");
    ASSERT_GE(dropped, 21u);
    ASSERT_LE(dropped, 35u);
    // One sweep takes 20 whatever was dropped: 21 coins leave 1 lying, 35 leave 15.
    EXPECT_EQ(manager->OnUseCoins().size(), dropped - 20);
    EXPECT_TRUE(oldest->IsFlying());
    for (CoinItem* c : manager->OnUseCoins()) EXPECT_FALSE(c->IsFlying());
    StepSeconds(1.5);
    EXPECT_EQ(Free("mCoinKey"), 20u);
    EXPECT_EQ(flyEnds, 0);  // a sweep is no level-end collection
}

// The sweep starts only past the cap: at exactly the cap every coin stays where it fell.
TEST_F(DropsTest, TheSweepStartsOnlyPastTheCap) {
    struct Case {
        int dropped;
        size_t lying, flying;
    };
    const Case cases[] = {{4, 4, 0}, {5, 5, 0}, {6, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dropped) + " coins dropped");
        manager->CollectAll();  // the last case's coins off the ground
        StepSeconds(1.5);
        manager->mMaxCoinCount = 5;
        manager->mNormalCountRange = {1, 1};  // one coin a death
        for (int i = 0; i < c.dropped; ++i) manager->Drop({static_cast<float>(i), 0, 0}, false);
        // Holds only because the coins of the last case are reused: case two takes the 4 returned
        // ones and makes 1 more, case three takes 5 and makes 1.
        ASSERT_EQ(Made("mCoinKey"), static_cast<size_t>(c.dropped));
        EXPECT_EQ(manager->OnUseCoins().size(), c.lying);
        for (CoinItem* coin : manager->OnUseCoins()) EXPECT_FALSE(coin->IsFlying());
        // No coin is back in the pool yet, so those made but not lying are in the air: 6 - 1 = 5.
        EXPECT_EQ(Made("mCoinKey") - manager->OnUseCoins().size(), c.flying) << "sent off to the purse";
    }
}

TEST_F(DropsTest, BossDropsDiamondsThatAreNeverSwept) {
    for (int i = 0; i < 3; ++i) manager->Drop({0, 0, 0}, true);
    EXPECT_TRUE(manager->OnUseCoins().empty());
    const size_t n = manager->OnUseDiamonds().size();
    // Three bosses at 8 to 14 diamonds each give 24 to 42, already more than the number of coins
    // that sets off a sweep.
    EXPECT_GE(n, 24u);
    EXPECT_LE(n, 42u);
    for (CoinItem* d : manager->OnUseDiamonds()) EXPECT_FALSE(d->IsFlying());
    for (int count : {1, 2, 3}) {
        // The upper end is exclusive, so {2, 3} always gives 2.
        manager->mBossCountRange = {static_cast<float>(count), static_cast<float>(count + 1)};
        const size_t before = manager->OnUseDiamonds().size();
        manager->Drop({0, 0, 0}, true);
        EXPECT_EQ(manager->OnUseDiamonds().size(), before + count);
    }
}

// The level-end collection flies everything off and starts the purse count once.
TEST_F(DropsTest, LevelEndCollectionCountsOnTheFirstArrivalOnly) {
    // Well above the 20 coins dropped here, so that no sweep mixes with the collection.
    manager->mMaxCoinCount = 100;
    manager->mNormalCountRange = {10, 11};
    manager->mBossCountRange = {10, 11};
    manager->Drop({0, 0, 0}, false);
    manager->Drop({2, 0, 0}, false);
    manager->Drop({4, 0, 0}, true);
    game::GameEvent::OnLevelWaveSuccess.Raise();
    EXPECT_TRUE(manager->OnUseCoins().empty());
    EXPECT_TRUE(manager->OnUseDiamonds().empty());
    EXPECT_TRUE(manager->IsWaitingFirstArrival());
    StepSeconds(2.0);
    // Thirty drops arrive, 20 coins and 10 diamonds, yet the event comes once.
    EXPECT_EQ(flyEnds, 1);
    EXPECT_FLOAT_EQ(lastCount, 0.2f);
    EXPECT_EQ(Free("mCoinKey"), 20u);
    EXPECT_EQ(Free("mDiamondKey"), 10u);
}

TEST_F(DropsTest, RunEndReturnsEveryDropLyingOrFlying) {
    manager->mNormalCountRange = {7, 8};
    for (int i = 0; i < 3; ++i) manager->Drop({0, 0, 0}, false);  // 21: twenty fly
    manager->Drop({0, 0, 0}, true);
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_TRUE(manager->OnUseCoins().empty());
    EXPECT_TRUE(manager->OnUseDiamonds().empty());
    EXPECT_EQ(Free("mCoinKey"), Made("mCoinKey"));
    EXPECT_EQ(Free("mDiamondKey"), Made("mDiamondKey"));
    // A reused drop comes back solid and falling.
    manager->Drop({0, 0, 0}, false);
    // Seven coins are taken from the 21 waiting, so none is made.
    EXPECT_EQ(Made("mCoinKey"), 21u);
    CoinItem* again = manager->OnUseCoins().front();
    EXPECT_FALSE(again->mCollider->isTrigger);
    EXPECT_TRUE(again->mRig->useGravity);
}

TEST_F(DropsTest, DropsAppearInsideTheAreaAtTheirSmallSize) {
    manager->mCreatArea = {0.5f, 0.5f, 0.5f};
    manager->Drop({10, 2, -3}, false);
    // No frame has run since the drop, so the coins are still where they were placed.
    for (CoinItem* c : manager->OnUseCoins()) {
        const engine::Vector3 p = c->transform()->position();
        EXPECT_NEAR(p.x, 10, 0.5f);
        EXPECT_NEAR(p.y, 2, 0.5f);
        EXPECT_NEAR(p.z, -3, 0.5f);
        EXPECT_EQ(c->transform()->localScale(), manager->mMinScalSize);
    }
}

}  // namespace
