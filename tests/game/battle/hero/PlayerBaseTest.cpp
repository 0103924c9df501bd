#include "game/battle/hero/PlayerBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/BufferPool.h"
#include "tests/game/battle/hero/HeroFixture.h"

namespace {

using game::GameManager;
using game::GameType;
using hero_test::HeroTest;

TEST_F(HeroTest, TowerTakesTheCachedHeroModelAndItsShotKey) {
    auto* t = MakeTower();
    ASSERT_NE(t->mPlayer, nullptr);
    EXPECT_EQ(t->ShotKey(), hero_test::kShotKey);
    // Both keys end in the shot's id, 7, so the shots and volleys of different heroes stay in
    // separate pools.
    EXPECT_EQ(t->mPlayer->mCheck->mKey, "BulletSootCheck_7");
    EXPECT_FLOAT_EQ(t->mHealth, t->mDataModel.HP);
    EXPECT_FLOAT_EQ(t->mRange->radius, t->mDataModel.ARA);
    EXPECT_EQ(GameManager::Instance()->currentGameType(), GameType::Gameing);
}

// Equal distances: the enemy that entered the range first wins; the dead are skipped.
TEST_F(HeroTest, NearestEnemyTiesGoToTheEarlierEntered) {
    auto* t = MakeTower();
    struct Case {
        bool firstEntersFirst;
        bool firstDead;
        int want;  // 0 first, 1 second, 2 the nearer third
    };
    const Case cases[] = {{true, false, 0}, {false, false, 1}, {true, true, 1}};
    for (const Case& c : cases) {
        // An enemy with no health still enters the list, which is why the size below is 3 in each
        // case; it is passed over only when the nearest is picked.
        auto* a = MakeEnemy({5, 0, 0}, c.firstDead ? 0.0f : 10.0f);
        auto* b = MakeEnemy({-5, 0, 0});
        auto* far = MakeEnemy({0, 0, 9});
        if (c.firstEntersFirst) {
            // Entering by hand with no frames stepped keeps the physics from adding enemies in an
            // order of its own.
            t->OnTriggerEnter(ColliderOf(a));
            t->OnTriggerEnter(ColliderOf(b));
        } else {
            t->OnTriggerEnter(ColliderOf(b));
            t->OnTriggerEnter(ColliderOf(a));
        }
        t->OnTriggerEnter(ColliderOf(far));
        t->OnTriggerEnter(ColliderOf(a));  // no duplicates
        EXPECT_EQ(t->Enemies().size(), 3u);
        game::EnemyBase* want = c.want == 0 ? static_cast<game::EnemyBase*>(a) : b;
        EXPECT_EQ(t->GetNearEnemies(), want) << c.firstEntersFirst << c.firstDead;
        // The enemies stay in the scene, so they are taken off the list here to keep them out of
        // the next case.
        for (auto* e : {a, b, far}) t->OnTriggerExit(ColliderOf(e));
        EXPECT_TRUE(t->Enemies().empty());
    }
}

TEST_F(HeroTest, RangeVolumeCollectsEnemiesAndDeathRemovesThem) {
    auto* t = MakeTower();
    auto* inside = MakeEnemy({4, 0, 0});
    MakeEnemy({40, 0, 0});
    StepFrames(3);
    ASSERT_EQ(t->Enemies().size(), 1u);
    EXPECT_EQ(t->Enemies()[0].Get(), inside);
    // The enemy is still standing inside the volume, so only the death event can have removed it.
    game::GameEvent::OnEnemyDead.Raise(*inside);
    EXPECT_TRUE(t->Enemies().empty());
}

// ASP 2: at most one attack every 0.5 s of game time, and only while an enemy is in range.
TEST_F(HeroTest, AttacksAtTheAttackSpeedOnlyWithEnemiesInRange) {
    auto* t = MakeTower();
    t->mDataModel.ASP = 2;
    StepSeconds(1.0);
    EXPECT_EQ(weapons.mainShots, 0);
    MakeEnemy({6, 0, 0}, 1e9f);
    const double start = engine::Time::timeAsDouble();
    StepSeconds(2.0);
    const double played = engine::Time::timeAsDouble() - start;
    // With 2 s of game time played, ASP 2 gives 4 attacks, and 3 to 5 are accepted because the
    // first and last may fall on either side of the measured span.
    EXPECT_GE(weapons.mainShots, static_cast<int>(played * 2) - 1);
    EXPECT_LE(weapons.mainShots, static_cast<int>(played * 2) + 1);
}

// A level entry of 3: three shots 0.05 s apart per attack and one volley counted; with the
// shower every 4th volley and ARS on, the fourth volley drops one.
TEST_F(HeroTest, VolleyFiresItsShotCountAndCountsOnce) {
    auto* t = MakeTower({3, 1, 1});
    t->mDataModel.ARS = true;
    t->mDataModel.ASP = 0.001f;  // one attack only, by hand below
    weapons.showerEvery = 4;
    auto* e = MakeEnemy({6, 0, 0}, 1e9f);
    t->OnTriggerEnter(ColliderOf(e));
    auto volley = [&] {
        // Takes a free volley component from the pool; check stays null when there is none, and
        // only then is a new one made. The tower must be set before BeginCheck, which fires the
        // first shot at once.
        game::PlayerShootCheck* check = nullptr;
        game::BufferPool::instance()->GetItem<game::PlayerShootCheck>(t->mPlayer->mCheck->mKey,
                                                                      [&](game::PlayerShootCheck* c) { check = c; });
        if (!check)
            game::BufferPool::instance()->CreatItem(t, t->mPlayer->mCheck->mKey, [&](engine::GameObject* go) {
                check = go->GetComponent<game::PlayerShootCheck>();
            });
        check->mPlayerBase = t;
        check->BeginCheck(e);
    };
    const double scale = engine::Time::timeScale();  // game seconds per real second
    volley();
    EXPECT_EQ(weapons.mainShots, 1);
    // 0.035 s is short of the 0.05 s gap, so the second shot is still to come. After 0.185 s in
    // all, the third, due at 0.10 s, has left too.
    StepSeconds(0.035 / scale);
    EXPECT_EQ(weapons.mainShots, 1);
    StepSeconds(0.15 / scale);
    EXPECT_EQ(weapons.mainShots, 3);
    EXPECT_EQ(t->CurrentShootCount(), 1);
    for (int i = 0; i < 3; ++i) {
        volley();
        StepSeconds(0.2 / scale);
    }
    // Four volleys of three shots make 12, while the volley count is 4, the first multiple of
    // showerEvery, hence a single shower.
    EXPECT_EQ(weapons.mainShots, 12);
    EXPECT_EQ(t->CurrentShootCount(), 4);
    EXPECT_EQ(weapons.showers, 1);
    // The volley components went back to their pool, hidden.
    EXPECT_GE(game::BufferPool::instance()->FreeCount(t->mPlayer->mCheck->mKey), 1u);
}

TEST_F(HeroTest, FatalHitFailsOnceAndLaterHitsAreIgnored) {
    auto* t = MakeTower();
    // Regeneration is switched off, here and in other tests that compare exact health, so that
    // only the hit changes it.
    t->mDataModel.HR = 0;
    t->GetAttack(t->mHealth + 3);
    EXPECT_LE(t->mHealth, 0);
    EXPECT_EQ(GameManager::Instance()->currentGameType(), GameType::GameFailure);
    const float after = t->mHealth;
    t->GetAttack(5);
    EXPECT_FLOAT_EQ(t->mHealth, after);
}

TEST_F(HeroTest, InvincibilityIgnoresHitsUntilItsTimeIsOver) {
    auto* t = MakeTower();
    t->mDataModel.HR = 0;
    const float full = t->mHealth;
    t->OpenInvincible(1.0f);
    t->GetAttack(5);
    EXPECT_FLOAT_EQ(t->mHealth, full);
    // Waits 1.2 s of game time, just past the 1 s of protection.
    StepSeconds(1.2 / engine::Time::timeScale());
    EXPECT_FALSE(t->IsInvincible());
    t->GetAttack(5);
    EXPECT_FLOAT_EQ(t->mHealth, full - 5);
}

TEST_F(HeroTest, LifeStealNeedsMoreThanOneHundredth) {
    auto* t = MakeTower();
    t->mHealth = 5;
    t->mDataModel.BLD = 0.01f;
    // A rate of exactly 0.01 heals nothing, although 1% of 100 would be a visible 1. At 0.1, a hit
    // of 20 gives back 2, from 5 to 7.
    t->CheckLifeSteal(100);
    EXPECT_FLOAT_EQ(t->mHealth, 5);
    t->mDataModel.BLD = 0.1f;
    t->CheckLifeSteal(20);
    EXPECT_FLOAT_EQ(t->mHealth, 7);
}

TEST_F(HeroTest, RegenerationHealsHpTimesHrPerSecondOfGameTime) {
    auto* t = MakeTower();
    t->mDataModel.HP = 100;
    t->mDataModel.HR = 0.1f;
    t->mHealth = 10;
    const double start = engine::Time::timeAsDouble();
    StepSeconds(1.0);
    const double played = engine::Time::timeAsDouble() - start;
    // 100 HP x 0.1 is 10 per second of game time; the tolerance of 1 allows for healing in steps.
    EXPECT_NEAR(t->mHealth, 10 + 10 * played, 1.0);
    // Half a point below the maximum, so a second of healing would overshoot unless it is capped.
    t->mHealth = 99.5f;
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t->mHealth, 100);
}

// A pick with HP 5 at full health raises the maximum by 5 and heals 5: health stays full.
TEST_F(HeroTest, HealthPickAtFullHealthKeepsItFull) {
    auto* t = MakeTower();
    t->mDataModel.HR = 0;
    const float hp = t->mDataModel.HP;
    ASSERT_FLOAT_EQ(t->mHealth, hp);
    game::SkillBean pick = stat_test::Skill(1);
    pick.HP = 5;
    t->mDataModel.UpdateInfo(pick);
    EXPECT_FLOAT_EQ(t->mDataModel.HP, hp + 5);
    EXPECT_FLOAT_EQ(t->mHealth, hp + 5);
}

TEST_F(HeroTest, RangePickGrowsTheRangeVolumeToTheNewRadius) {
    auto* t = MakeTower();
    game::SkillBean pick = stat_test::Skill(1);
    pick.ARA = 4;
    const float before = t->mRange->radius;
    t->mDataModel.UpdateInfo(pick);
    // The radius is read after a second because the volume grows over time, while the pick changes
    // the stat at once.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(t->mRange->radius, before + 4);
}

TEST_F(HeroTest, RunEndCachesTheHeroModelAndForgetsTheEnemies) {
    auto* t = MakeTower();
    auto* e = MakeEnemy({3, 0, 0});
    t->OnTriggerEnter(ColliderOf(e));
    // Kept before the run ends, since the tower drops its pointer to the model.
    engine::GameObject* model = t->mPlayer->gameObject();
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_EQ(t->mPlayer, nullptr);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(t->Enemies().empty());
    EXPECT_EQ(GameManager::Instance()->mHeros["Hero1"].Get(), model);
    t->RestartGame();
    // The restart takes the very same object back from the cache and switches it on, with no
    // second model made.
    EXPECT_EQ(t->mPlayer->gameObject(), model);
    EXPECT_TRUE(model->activeSelf());
}

}  // namespace

namespace {

// A volley cut short by the run's end is back in its pool at once, with game time stopped.
TEST_F(HeroTest, RunEndReturnsAVolleyInProgress) {
    auto* t = MakeTower({5});
    auto* e = MakeEnemy({6, 0, 0}, 1e9f);
    t->OnTriggerEnter(ColliderOf(e));
    const std::string key = t->mPlayer->mCheck->mKey;
    game::PlayerShootCheck* check = nullptr;
    game::BufferPool::instance()->CreatItem(t, key, [&](engine::GameObject* go) {
        check = go->GetComponent<game::PlayerShootCheck>();
    });
    ASSERT_NE(check, nullptr);
    check->mPlayerBase = t;
    check->BeginCheck(e);
    EXPECT_EQ(weapons.mainShots, 1);
    // With game time stopped the remaining four shots can never come due, so the volley cannot
    // finish by itself and has to be returned by the failure event.
    GameManager::Instance()->PauseGame();
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_FALSE(check->gameObject()->activeSelf());
    // Equal counts mean that no volley component is still out.
    EXPECT_EQ(game::BufferPool::instance()->FreeCount(key), game::BufferPool::instance()->InUseCount(key));
}

}  // namespace
