// Enemy behaviour on the shipped prefabs: slows, reactions, blink, shields, debuffs, melee and
// ranged attacks on the tower, and shots recycled when a level ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/battle/enemies/EnemyBlink.h"
#include "game/battle/enemies/EnemyBulletBase.h"
#include "game/battle/enemies/EnemyInvincible.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/BufferPool.h"
#include "tests/game/battle/level/BattleFixture.h"

namespace {

using battle_test::BattleFixture;
using battle_test::Level;
using game::GameType;

// Spawns a single enemy by its group number and leaves the rest of the battle to the base fixture.
// Tests that need the tower's volumes or another birth point must set them before the spawn.
class EnemyBehaviourTest : public BattleFixture {
protected:
    /// One enemy of the only kind of `group`, 1.1 s into the level.
    game::EnemyBase* SpawnOne(int group) {
        Begin(Level(1, 1, 60, group));
        StepSeconds(1.1);
        // Null unless exactly one enemy is alive. Callers check the pointer themselves, because a
        // gtest ASSERT cannot stand in a function that returns a value.
        return AliveCount() == 1 ? Alive(0) : nullptr;
    }
    /// The ranged kind of group 5, born 12 m out from a tower with both of its volumes.
    game::EnemyBase* SpawnShooter() {
        AddTowerVolume(game::LayerInfo::PlayerItem(), 2.4f);
        AddTowerVolume(game::LayerInfo::Player(), 9.0f);
        spawnAt = {0, 0, 12};
        // The birth point has to move before SpawnOne, which starts the level and steps past the
        // birth.
        ctrl->mBornPos.front()->SetPosition(spawnAt);
        return SpawnOne(5);
    }
};

TEST_F(EnemyBehaviourTest, FieldAndBallSlowsStackToAStandstillUntilTheBallSlowEnds) {
    // The two slows add up: 1 - 0.3 - 0.8 is below zero and is held at 0. Multiplied, they would
    // leave 0.7 x 0.2 = 0.14 and the enemy would creep on.
    hero->mDataModel.FSW = 0.3f;
    hero->mDataModel.OSW = 0.8f;
    game::EnemyBase* e = SpawnOne(1);
    ASSERT_TRUE(e);
    const float walk = e->mMoveSpeed * 3;
    EXPECT_FLOAT_EQ(e->lastSpeed(), walk);

    e->UpdateSpeed(true, true);
    EXPECT_FLOAT_EQ(e->speedRate(), 0.0f);
    // The rate changes at once, but the agent takes its speed from the frame update.
    StepFrames(2);
    EXPECT_FLOAT_EQ(e->mAgent->speed, 0.0f);
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(e->speedRate(), 0.0f);
    // The ball slow runs out between 0.9 and 1.1 s after the hit. The field slow has no such end
    // here, so the rate returns to 1 - 0.3 = 0.7 and not to 1.
    StepSeconds(0.2);
    EXPECT_FALSE(e->mBallSlowDown);
    EXPECT_TRUE(e->mIsFiledSlowDown);
    EXPECT_FLOAT_EQ(e->speedRate(), 0.7f);
    EXPECT_NEAR(e->mAgent->speed, walk * 0.7f, 1e-4f);
}

TEST_F(EnemyBehaviourTest, TheGlobalSpeedFactorScalesEveryAgent) {
    game::EnemyBase* e = SpawnOne(1);
    ASSERT_TRUE(e);
    ctrl->mSpeedRate = 1.5f;
    StepFrames(1);
    // lastSpeed stays the enemy's own speed without the global factor. Only the agent's speed
    // carries the 1.5.
    EXPECT_NEAR(e->mAgent->speed, e->lastSpeed() * 1.5f, 1e-4f);
}

TEST_F(EnemyBehaviourTest, AHitReactsAndStopsTheWalkUntilTheReactionEnds) {
    game::EnemyBase* e = SpawnOne(1);
    ASSERT_TRUE(e);
    int reports = 0;
    auto token = game::GameEvent::OnCharacterGetAttack.Add([&](const game::CharacterAttackInfo& info) {
        ++reports;
        EXPECT_FLOAT_EQ(info.damage, 2.0f);
        EXPECT_EQ(info.fontType, game::FontType::CriticalFont);
    });
    e->AttackDamage(2, false, 0, true);
    // The handler holds references to this test's locals, so it must not outlive them.
    game::GameEvent::OnCharacterGetAttack.Remove(token);
    EXPECT_EQ(reports, 1);
    // The enemy starts with 10 health and the hit takes 2.
    EXPECT_FLOAT_EQ(e->mHealth, 8.0f);
    EXPECT_TRUE(e->mHitEffect->activeSelf());
    EXPECT_FLOAT_EQ(e->lastSpeed(), 0.0f);
    EXPECT_TRUE(e->mAnimator->GetBool("Reaction"));
    // The stop lasts as long as the Reaction clip. The extra 0.1 s lets the frame that ends it
    // run.
    StepSeconds(ClipLength(e, "Reaction") + 0.1);
    EXPECT_FALSE(e->mAnimator->GetBool("Reaction"));
    EXPECT_FLOAT_EQ(e->lastSpeed(), e->mMoveSpeed * 3);
}

TEST_F(EnemyBehaviourTest, HitKindsPickTheirEffect) {
    struct Case {
        int kind;
        engine::GameObject* game::EnemyBase::*effect;
    };
    // Kind 3 shares the effect of kind 0; only 1 and 2 have their own.
    const Case cases[] = {{0, &game::EnemyBase::mHitEffect},
                          {1, &game::EnemyBase::mFieldEffect},
                          {2, &game::EnemyBase::mBallEffect},
                          {3, &game::EnemyBase::mHitEffect}};
    for (const Case& c : cases) {
        // A fresh spawn for each kind, so an effect lit by the previous hit cannot pass for this
        // one.
        game::EnemyBase* e = SpawnOne(1);
        ASSERT_TRUE(e);
        e->AttackDamage(1, false, c.kind, false);
        EXPECT_TRUE((e->*c.effect)->activeSelf()) << "kind " << c.kind;
        EXPECT_FALSE(e->mKillEffect->activeSelf());
        // Ending the run clears the field. Otherwise the next SpawnOne would count two enemies and
        // return null.
        game::GameEvent::OnLevleFailed.Raise();
    }
}

TEST_F(EnemyBehaviourTest, ABossHitWithoutDyingKeepsWalking) {
    game::EnemyBase* boss = SpawnOne(8);
    ASSERT_TRUE(boss);
    ASSERT_TRUE(boss->isBoss());
    const float walk = boss->lastSpeed();
    boss->AttackDamage(5, false, 0, false);
    EXPECT_TRUE(boss->mHitEffect->activeSelf());
    // An ordinary enemy would raise Reaction and stop here. The boss shows the hit effect but
    // keeps the speed it had before the blow.
    EXPECT_FALSE(boss->mAnimator->GetBool("Reaction"));
    EXPECT_FLOAT_EQ(boss->lastSpeed(), walk);
}

TEST_F(EnemyBehaviourTest, AKillHitKillsWhateverTheHealthAndLaterHitsDoNotKillTwice) {
    game::EnemyBase* e = SpawnOne(1);
    ASSERT_TRUE(e);
    int begins = 0, reports = 0;
    auto t1 = game::GameEvent::OnEnemyBeginDead.Add([&](game::EnemyBase&) { ++begins; });
    auto t2 = game::GameEvent::OnCharacterGetAttack.Add([&](const game::CharacterAttackInfo&) { ++reports; });
    // Half a point against 10 health: only the kill flag can bring the death about.
    e->AttackDamage(0.5f, true, 0, false);
    EXPECT_TRUE(e->isDead());
    EXPECT_TRUE(e->mKillEffect->activeSelf());
    // Switched off by hand, so that a later hit lighting it again would show.
    e->mHitEffect->SetActive(false);
    e->AttackDamage(50, false, 0, false);
    e->AttackDamage(50, true, 0, false);
    EXPECT_FALSE(e->mHitEffect->activeSelf());
    game::GameEvent::OnEnemyBeginDead.Remove(t1);
    game::GameEvent::OnCharacterGetAttack.Remove(t2);
    EXPECT_EQ(begins, 1);
    // Hits on a dead enemy are still reported, 1 + 2 = 3, but they start no second death and add
    // nothing to the kill count.
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(ctrl->mCurrentKillCount, 1);
}

TEST_F(EnemyBehaviourTest, ABlinkerBlinksOnItsFirstHitOnlyOntoTheRing) {
    // The cast also gives null when SpawnOne does, so one check covers both a failed spawn and a
    // wrong kind.
    auto* e = dynamic_cast<game::EnemyBlink*>(SpawnOne(3));
    ASSERT_TRUE(e);
    const engine::Vector3 before = e->transform()->position();
    e->AttackDamage(1, false, 0, false);
    EXPECT_TRUE(e->hasBlinked());
    EXPECT_TRUE(e->mBlinkEffect->activeSelf());
    const engine::Vector3 p = e->transform()->position();
    // The ring is measured on the ground plane around the origin; height is left out and must not
    // change.
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_GE(r, e->mBlinkRange.x - 1e-3f);
    EXPECT_LE(r, e->mBlinkRange.y + 1e-3f);
    EXPECT_FLOAT_EQ(p.y, before.y);
    e->AttackDamage(1, false, 0, false);
    // No frame runs between the two hits, so walking cannot account for a difference and the
    // positions can be compared exactly.
    EXPECT_EQ(e->transform()->position(), p) << "blinked twice in one life";
}

TEST_F(EnemyBehaviourTest, AShieldBlocksShotsAndASpellBreaksItAndHurts) {
    auto* e = dynamic_cast<game::EnemyInvincible*>(SpawnOne(4));
    ASSERT_TRUE(e);
    std::vector<bool> notices;
    game::EnemyInvincible::ShowInvicibaleBossNotice = nullptr;
    // A static pointer lets the lambda below do without captures, so it also fits a plain function
    // pointer. It is aimed at this run's vector before the hook is set.
    static std::vector<bool>* sink;
    sink = &notices;
    game::EnemyInvincible::ShowInvicibaleBossNotice = [](bool show) { sink->push_back(show); };
    EXPECT_FALSE(e->isShielded());
    // The shield is down at birth and first rises after one pause.
    StepSeconds(e->mInvincibleBetween + 0.1);
    ASSERT_TRUE(e->isShielded());
    EXPECT_TRUE(e->mShieldShowEffect->activeSelf());
    const float h = e->mHealth;
    e->AttackDamage(3, false, 0, false);
    EXPECT_FLOAT_EQ(e->mHealth, h);
    // Kind 3 is the spell. The hit that breaks the shield is not used up by it: its 3 points come
    // off the health as well.
    e->AttackDamage(3, false, 3, false);
    EXPECT_FALSE(e->isShielded());
    EXPECT_FLOAT_EQ(e->mHealth, h - 3);
    // Unbroken, it drops by itself after its time and comes back after the pause.
    StepSeconds(e->mInvincibleBetween + 0.1);
    ASSERT_TRUE(e->isShielded());
    StepSeconds(e->mInvincibleTime + 0.1);
    EXPECT_FALSE(e->isShielded());
    // The hook is static and would otherwise go on writing to a vector that ends with this test.
    game::EnemyInvincible::ShowInvicibaleBossNotice = nullptr;
    // One pair for the shield the spell broke, one for the shield that ran out.
    EXPECT_EQ(notices, (std::vector<bool>{true, false, true, false}));
}

TEST_F(EnemyBehaviourTest, AMeleeEnemyWalksToTheTowerAndHitsItAtTheBlowPoint) {
    AddTowerVolume(game::LayerInfo::PlayerItem(), 2.4f);
    spawnAt = {0, 0, 8};
    ctrl->mBornPos.front()->SetPosition(spawnAt);
    game::EnemyBase* e = SpawnOne(1);
    ASSERT_TRUE(e);
    const float start = hero->mHealth;
    // Stops at the first frame of the attack; the limit of 600 frames keeps a stuck enemy from
    // hanging the test.
    for (int i = 0; i < 600 && !e->isOnAttack(); ++i) StepFrames(1);
    ASSERT_TRUE(e->isOnAttack()) << "never reached the tower";
    EXPECT_FLOAT_EQ(e->lastSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(hero->mHealth, start);
    // mAttackRate is the share of the Attack clip at which the blow lands, so nothing is lost
    // before clip length x rate.
    StepSeconds(ClipLength(e, "Attack") * e->mAttackRate + 0.1);
    EXPECT_FLOAT_EQ(hero->mHealth, start - e->mDamage);
    EXPECT_FLOAT_EQ(e->mDamage, 1.5f * 2);  // Atk_Rate x Atk_Base
    StepSeconds(e->attackWait() * 2);
    // Two more waits bring two more blows: at 3 damage each, the tower has lost 9 in all.
    EXPECT_FLOAT_EQ(hero->mHealth, start - 3 * e->mDamage);
}

// Hits while it attacks only interrupt an enemy at the tower: after each reaction it swings
// again, so under steady fire it keeps its rhythm of one blow per attack wait.
TEST_F(EnemyBehaviourTest, AnEnemyUnderSteadyFireAtTheTowerKeepsStriking) {
    struct Case {
        const char* kind;
        int id;
        int group;
        float attacksPerSecond;  // as the shipped Monster row of the kind
    };
    const Case cases[] = {{"melee", 101, 1, 1.0f}, {"ranged", 111, 5, 0.8f}, {"elite", 131, 9, 0.9f},
                          {"boss", 141, 8, 0.7f},  {"totem", 121, 7, 0.5f},  {"shield", 104, 4, 0.9f}};
    AddTowerVolume(game::LayerInfo::PlayerItem(), 2.4f);
    AddTowerVolume(game::LayerInfo::Player(), 9.0f);
    spawnAt = {0, 0, 12};
    ctrl->mBornPos.front()->SetPosition(spawnAt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<game::MonsterBean> rows = battle_test::Monsters();
        for (game::MonsterBean& row : rows)
            if (row.id == c.id) row.Atk_Spd = c.attacksPerSecond;
        // The attack speeds go into the table before the spawn, so that the enemy is born with
        // them.
        battle_test::Fill<game::MonsterManager>(rows);
        // Enough to outlast the blows, and a round mark: any other value means that the tower has
        // been struck.
        hero->mHealth = 1000;
        game::EnemyBase* e = SpawnOne(c.group);
        ASSERT_TRUE(e);
        ASSERT_EQ(e->mId, c.id);
        for (int i = 0; i < 30 * 60 && hero->mHealth == 1000; ++i) StepFrames(1);
        ASSERT_LT(hero->mHealth, 1000) << "never struck the tower";
        // The hero's shots: a light hit four times a second, none of them a kill.
        const float start = hero->mHealth;
        // 40 hits 0.25 s apart make 10 s and take only 0.4 health in all.
        for (int hit = 0; hit < 40; ++hit) {
            e->AttackDamage(0.01f, false, 0, false);
            StepSeconds(0.25);
        }
        const float blows = (start - hero->mHealth) / e->mDamage;
        // The totem's 0.5 attacks per second give 5 blows, so 4 to 6 pass. The margin of one
        // covers a blow that falls just outside the window.
        const float expected = 10 * c.attacksPerSecond;
        EXPECT_GE(blows, expected - 1) << "landed " << blows << " blows in 10 s under fire";
        EXPECT_LE(blows, expected + 1) << "landed " << blows << " blows in 10 s under fire";
        game::GameEvent::OnLevleFailed.Raise();
        StepFrames(1);
    }
}

TEST_F(EnemyBehaviourTest, RangedShotsHomeOnTheTowerAndAreRecycledWhenTheLevelIsWon) {
    game::EnemyBase* e = SpawnShooter();
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->mData().is_ADC);
    // 111 is the id of the ranged kind, and its shots are pooled under that id.
    const std::string key = game::EnemyBulletBase::PoolKey(111);
    const float start = hero->mHealth;
    for (int i = 0; i < 900 && hero->mHealth == start; ++i) StepFrames(1);
    EXPECT_FLOAT_EQ(hero->mHealth, start - e->mDamage) << "no shot reached the tower";
    const engine::Vector3 stood = e->transform()->position();
    EXPECT_GT(std::sqrt(stood.x * stood.x + stood.z * stood.z), 5.0f) << "a ranged enemy walked up to the tower";
    EXPECT_GE(game::BufferPool::instance()->FreeCount(key), 1u);

    // Catch a shot in flight, then win the level.
    for (int i = 0; i < 600 && game::BufferPool::instance()->FreeCount(key) == game::BufferPool::instance()->InUseCount(key); ++i)
        StepFrames(1);
    // The pool's InUseCount includes waiting shots, so fewer free than made means that one is in
    // the air.
    ASSERT_LT(game::BufferPool::instance()->FreeCount(key), game::BufferPool::instance()->InUseCount(key));
    game::GameManager::Instance()->SetGameState(GameType::GameSuccess);
    // After the win a shot needs a frame to notice the new state and return.
    StepFrames(1);
    EXPECT_EQ(game::BufferPool::instance()->FreeCount(key), game::BufferPool::instance()->InUseCount(key));
}

// A shooter brings its shot to the pool as it is made: its first attack takes that one, and
// one shooter firing again and again never needs a second.
TEST_F(EnemyBehaviourTest, AShooterBringsItsShotToThePoolAndFiresItAgainAndAgain) {
    game::EnemyBase* e = SpawnShooter();
    ASSERT_TRUE(e);
    const std::string key = game::EnemyBulletBase::PoolKey(111);
    game::BufferPool* pool = game::BufferPool::instance();
    EXPECT_EQ(pool->InUseCount(key), 1u);
    EXPECT_EQ(pool->FreeCount(key), 1u) << "the spare waits, switched off";
    const float start = hero->mHealth;
    // The small margin keeps float rounding from holding the loop open after the third hit.
    for (int i = 0; i < 1800 && hero->mHealth > start - 3 * e->mDamage + 1e-3f; ++i) StepFrames(1);
    EXPECT_FLOAT_EQ(hero->mHealth, start - 3 * e->mDamage) << "three shots reached the tower";
    EXPECT_EQ(pool->InUseCount(key), 1u) << "every shot was the same one";
}

TEST_F(EnemyBehaviourTest, ShotsInFlightAreRecycledWhenTheRunEnds) {
    AddTowerVolume(game::LayerInfo::Player(), 9.0f);
    spawnAt = {0, 0, 12};
    ctrl->mBornPos.front()->SetPosition(spawnAt);
    ASSERT_TRUE(SpawnOne(5));
    const std::string key = game::EnemyBulletBase::PoolKey(111);
    game::BufferPool* pool = game::BufferPool::instance();
    for (int i = 0; i < 900 && pool->FreeCount(key) == pool->InUseCount(key); ++i) StepFrames(1);
    ASSERT_LT(pool->FreeCount(key), pool->InUseCount(key)) << "no shot in flight";
    // No frame is stepped afterwards: the shots must be back by the time Raise returns.
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_EQ(game::BufferPool::instance()->FreeCount(key), game::BufferPool::instance()->InUseCount(key));
}

TEST_F(EnemyBehaviourTest, ADebuffEnemyStandsAndAttacksFromWhereItIsPlaced) {
    game::EnemyBase* e = SpawnOne(7);
    ASSERT_TRUE(e);
    const engine::Vector3 p = e->transform()->position();
    EXPECT_FALSE(e->mAgent->enabled());
    e->UpdateSpeed(true, true);
    // The same call brings a walking enemy down to 0 in the stacking test; here the rate stays at
    // 1.
    EXPECT_FLOAT_EQ(e->speedRate(), 1.0f) << "slows reach a standing debuff enemy";
    StepSeconds(2.0);
    EXPECT_EQ(e->transform()->position(), p);
    EXPECT_GT(game::BufferPool::instance()->InUseCount(game::EnemyBulletBase::PoolKey(121)), 0u);
}

TEST_F(EnemyBehaviourTest, BlackHoleKillRemovesAtOnceWithoutSplitting) {
    game::EnemyBase* e = SpawnOne(2);
    ASSERT_TRUE(e);
    e->BlackHoleKill();
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(AliveCount(), 0u);
    // Group 2 is the kind that splits. A total still at 1 shows that no children joined, and with
    // none left the level is won without another frame.
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 1);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

}  // namespace
