/*
 * Follows a bullet from the pool to its target and back: critical hits, life steal, jumps between
 * enemies, homing, and the ways a flight can end. Each test sets the tower's stats, arms a shot
 * with Fire, and then either calls the hit methods directly or steps frames to let it fly. The
 * direct calls test a rule without depending on flight or collision timing. Whether a shot has
 * ended is read from its active flag and from the pool's counts.
 */
#include "game/skills/projectiles/BulletBase.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/BufferPool.h"
#include "tests/game/battle/hero/HeroFixture.h"

namespace {

using game::BufferPool;
using game::GameManager;
using game::GameType;
using hero_test::kShotKey;
using hero_test::TestEnemy;

// Adds to the hero fixture a tower, whose template the shots are made from and whose stats they
// read, so it must exist before the first Fire. The jump radius BRA is 8 unless a test changes it.
class BulletTest : public hero_test::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        MakeTower();
        tower->mDataModel.BRA = 8;
    }

    /// A live shot from the tower's own template, armed with `damage`.
    game::BulletBase* Fire(float damage, float cri, float crf, game::EnemyBase* des = nullptr) {
        // Stays null when the pool has no free shot, and that is the sign to create one. Both
        // callbacks must run before their call returns, because the shot is used straight
        // afterwards.
        game::BulletBase* shot = nullptr;
        BufferPool::instance()->GetItem<game::BulletBase>(kShotKey, [&](game::BulletBase* b) { shot = b; });
        if (!shot)
            BufferPool::instance()->CreatItem(tower, kShotKey, [&](engine::GameObject* go) {
                shot = go->GetComponent<game::BulletBase>();
            });
        shot->transform()->SetPosition({0, 1, 0});
        // Place and damage are set before the shot is switched on, so a reused one does not start
        // with the values of its last flight.
        shot->InitShootFrom(damage, cri, crf, des);
        shot->gameObject()->SetActive(true);
        return shot;
    }

    // Made on the first call and reused for the rest of the test. The box is 1 high and centred at
    // -0.5, so its top lies at height 0.
    engine::Collider& Ground() {
        if (!_ground) {
            engine::GameObject* g = engine::GameObject::Create("Ground");
            g->SetLayer(game::LayerInfo::Ground());
            _ground = g->AddComponent<engine::BoxCollider>();
            _ground->size = {100, 1, 100};
            g->transform().SetPosition({0, -0.5f, 0});
        }
        return *_ground;
    }

private:
    engine::BoxCollider* _ground = nullptr;
};

// CRI > 0 rolls each hit; CRI 0 rolls nothing and keeps the last outcome.
TEST_F(BulletTest, CriticalRollMultipliesByCrfAndZeroChanceKeepsTheLastOutcome) {
    // The enemy is too far off to be touched in flight and has enough health to survive, so the
    // hits it records are those dealt by hand.
    auto* e = MakeEnemy({30, 0, 0}, 1e9f);
    auto* shot = Fire(10, 1.0f, 2.5f);
    shot->DealHit(e, 10);
    ASSERT_EQ(e->hits.size(), 1u);
    EXPECT_TRUE(e->hits[0].critical);
    EXPECT_FLOAT_EQ(e->hits[0].damage, 25);
    EXPECT_FLOAT_EQ(shot->CurrentDamage(), 25);
    // The same shot is armed again instead of firing a new one, because the last roll is
    // remembered by the shot. That gives 10 x 3 = 30.
    shot->InitShootFrom(10, 0.0f, 3.0f);
    shot->DealHit(e, 10);
    EXPECT_TRUE(e->hits[1].critical);  // not rolled: stays critical
    EXPECT_FLOAT_EQ(e->hits[1].damage, 30);
}

TEST_F(BulletTest, LifeStealReceivesTheDamageAfterTheCriticalFactor) {
    auto* e = MakeEnemy({30, 0, 0}, 1e9f);
    tower->mDataModel.BLD = 0.5f;
    tower->mHealth = 1;
    auto* shot = Fire(4, 1.0f, 2.0f);
    shot->DealHit(e, 4);
    // The hit is 4 x 2 = 8 and half of it is returned, so health goes from 1 to 5. Counting from
    // the damage before the factor would give 3.
    EXPECT_FLOAT_EQ(tower->mHealth, 5);
}

// BNU 0 ends at the first hit with the full damage.
TEST_F(BulletTest, WithoutBouncesAShotEndsAtItsFirstHit) {
    auto* e = MakeEnemy({3, 0, 0}, 1e9f);
    // Stands well within the jump radius, so BNU 0 is the one reason the shot does not go on to
    // it.
    MakeEnemy({4, 0, 0}, 1e9f);
    tower->mDataModel.BNU = 0;
    auto* shot = Fire(10, 0, 1, e);
    shot->OnItemEntter(ColliderOf(e));
    ASSERT_EQ(e->hits.size(), 1u);
    EXPECT_FLOAT_EQ(e->hits[0].damage, 10);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(BufferPool::instance()->FreeCount(kShotKey), 1u);
}

// BNU 2, BDP 0.5, BDA 1: up to three hits for 1, 0.75 and 0.5 of the damage; a jump never
// goes back to the enemy just hit but the third hit may return to the first.
TEST_F(BulletTest, JumpsLoseDamageAndNeverRepeatTheEnemyJustHit) {
    tower->mDataModel.BNU = 2;
    tower->mDataModel.BDP = 0.5f;
    tower->mDataModel.BDA = 1;
    auto* a = MakeEnemy({1, 1, 0}, 1e9f);
    auto* b = MakeEnemy({3, 1, 0}, 1e9f);
    auto* shot = Fire(8, 0, 1, a);
    // No frames are stepped here, so the shot is moved by hand to each enemy before the hit is
    // reported.
    shot->transform()->SetPosition({1, 1, 0});
    shot->OnItemEntter(ColliderOf(a));
    EXPECT_EQ(shot->Target(), b);
    EXPECT_EQ(shot->ShootCount(), 1);
    EXPECT_TRUE(shot->IsCanMove());
    shot->transform()->SetPosition({3, 1, 0});
    shot->OnItemEntter(ColliderOf(b));
    // With two enemies in reach, the one just hit is ruled out, and the shot turns back to the
    // first.
    EXPECT_EQ(shot->Target(), a);
    shot->transform()->SetPosition({1, 1, 0});
    shot->OnItemEntter(ColliderOf(a));
    ASSERT_EQ(a->hits.size(), 2u);
    ASSERT_EQ(b->hits.size(), 1u);
    EXPECT_FLOAT_EQ(a->hits[0].damage, 8);
    EXPECT_FLOAT_EQ(b->hits[0].damage, 6);
    // From a base of 8 the three hits are 8, then 8 x 0.75 = 6, then 8 x 0.5 = 4.
    EXPECT_FLOAT_EQ(a->hits[1].damage, 4);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(BulletTest, AJumpRadiusWithOnlyTheEnemyJustHitOrTheDeadEndsTheShot) {
    tower->mDataModel.BNU = 3;
    auto* a = MakeEnemy({1, 1, 0}, 1e9f);
    // Near enough for a jump but without health, so it cannot be chosen. With the third enemy out
    // of reach the shot ends although jumps are left.
    MakeEnemy({2, 1, 0}, 0.0f);
    MakeEnemy({30, 1, 0}, 1e9f);  // outside BRA
    auto* shot = Fire(8, 0, 1, a);
    shot->transform()->SetPosition({1, 1, 0});
    shot->OnItemEntter(ColliderOf(a));
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(shot->Target(), nullptr);
}

TEST_F(BulletTest, HomesOnItsTargetAndFliesStraightOnceTheTargetIsGone) {
    auto* e = MakeEnemy({0, 1, 10}, 1e9f);
    tower->mDataModel.BNU = 0;
    auto* shot = Fire(1, 0, 1, e);
    // It faces along x while the target lies along z. Moving on z with almost no change in x shows
    // that the target sets the course, not the launch direction.
    shot->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // launched sideways
    shot->mShootSpeed = 5;
    StepFrames(2);
    EXPECT_GT(shot->transform()->position().z, 0.1f);
    EXPECT_NEAR(shot->transform()->position().x, 0, 0.05f);
    // Without health the enemy no longer counts as a target. The heading taken next must stay the
    // same over five frames, which shows the shot flies on without turning.
    e->mHealth = 0;
    const engine::Vector3 dir = shot->transform()->forward();
    StepFrames(5);
    EXPECT_EQ(shot->Target(), nullptr);
    EXPECT_NEAR((shot->transform()->forward() - dir).magnitude(), 0, 1e-4f);
}

// A level shot that lost its target never meets the ground: once past the field it goes back
// to the pool instead of flying for the rest of the level.
TEST_F(BulletTest, AStraightShotPastTheFieldGoesBackToThePool) {
    auto* shot = Fire(1, 0, 1);
    shot->mShootSpeed = 30;
    // The frame limit ends the loop even if the shot should stop moving. It is then still active
    // near 55 units, and 30 more frames take it over the edge.
    for (int i = 0; i < 600 && shot->transform()->position().magnitude() < 55; ++i) StepFrames(1);
    ASSERT_TRUE(shot->gameObject()->activeSelf()) << "still inside the field";
    StepFrames(30);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(BufferPool::instance()->FreeCount(kShotKey), BufferPool::instance()->InUseCount(kShotKey));
}

// Recycled: on the ground, in Main / GameFailure / GameSuccess, at the run's end; a second
// recycle does nothing; paused, it holds still.
TEST_F(BulletTest, RecycledOnEveryEndingPathExactlyOnce) {
    auto* shot = Fire(1, 0, 1);
    shot->OnItemEntter(Ground());
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    // Recycling again must not put the shot on the free list twice, or the pool could hand one
    // object to two users. The count therefore stays at 1.
    shot->RecirclItem();
    EXPECT_EQ(BufferPool::instance()->FreeCount(kShotKey), 1u);

    for (GameType ending : {GameType::Main, GameType::GameFailure, GameType::GameSuccess}) {
        // Shots are put away in any of these three states, so play is resumed before each new one
        // is fired.
        GameManager::Instance()->SetGameState(GameType::Gameing);
        auto* s = Fire(1, 0, 1);
        ASSERT_TRUE(s->gameObject()->activeSelf());
        GameManager::Instance()->SetGameState(ending);
        StepFrames(1);
        EXPECT_FALSE(s->gameObject()->activeSelf()) << static_cast<int>(ending);
    }
    GameManager::Instance()->SetGameState(GameType::Gameing);
    auto* s = Fire(1, 0, 1);
    GameManager::Instance()->PauseGame();
    const engine::Vector3 at = s->transform()->position();
    StepFrames(3);
    EXPECT_EQ(s->transform()->position(), at);
    // The game is still paused and no frame follows, so the event alone must bring the shot back.
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(BufferPool::instance()->FreeCount(kShotKey), BufferPool::instance()->InUseCount(kShotKey));
}

TEST_F(BulletTest, ShotDamageIsCountedInTheRunRecord) {
    // The record is shared by the whole process, so damage from earlier tests is cleared before an
    // exact total is expected.
    game::RunDamageRecord::Clear();
    auto* e = MakeEnemy({3, 0, 0}, 1e9f);
    auto* shot = Fire(6, 0, 1, e);
    shot->OnItemEntter(ColliderOf(e));
    EXPECT_DOUBLE_EQ(game::RunDamageRecord::Get(game::DamageSource::shot), 6);
}

}  // namespace
