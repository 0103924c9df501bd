// The spawner: when enemies come, how many are planned, when the level is won, what a split,
// a missing kind and the end of a run do to the plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/enemies/EnemyBorn.h"
#include "game/battle/enemies/EnemyDebuff.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/BufferPool.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/PlatformLog.h"
#include "tests/game/battle/level/BattleFixture.h"

namespace {

using battle_test::BattleFixture;
using battle_test::Level;
using game::GameType;

class EnemyControlTest : public BattleFixture {
protected:
    // Kills by the second argument of AttackDamage, with no damage dealt. It walks a copy of the
    // list, so a kill that changes the spawner's own list cannot upset the loop.
    void KillAll() {
        std::vector<game::EnemyBase*> alive = ctrl->mCurrenLevelEnemies();
        for (game::EnemyBase* e : alive) e->AttackDamage(0, true, 0, false);
    }
};

TEST_F(EnemyControlTest, RegularWavesComeOneSecondInThenDurationApart) {
    // Three waves of 5 plan 15 enemies, due at 1, 5 and 9 s. The steps below stop 0.1 s before or
    // after a wave to pin its time from both sides.
    Begin(Level(3, 5, 4));
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 15);
    StepSeconds(0.9);
    EXPECT_EQ(AliveCount(), 0u);
    StepSeconds(0.2);  // 1.1 s
    EXPECT_EQ(AliveCount(), 5u);
    StepSeconds(3.8);  // 4.9 s
    EXPECT_EQ(AliveCount(), 5u);
    StepSeconds(0.2);  // 5.1 s
    EXPECT_EQ(AliveCount(), 10u);
    StepSeconds(4.0);  // 9.1 s
    EXPECT_EQ(AliveCount(), 15u);
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 15);
    StepSeconds(4.0);
    EXPECT_FALSE(ctrl->isSpawning());
    EXPECT_EQ(AliveCount(), 15u);
    for (game::EnemyBase* e : ctrl->mCurrenLevelEnemies()) {
        EXPECT_EQ(e->mId, 101);
        EXPECT_TRUE(e->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(e->mMaxHealth(), 10.0f);  // HP_Rate 1 x Hp_Base 10
    }
}

TEST_F(EnemyControlTest, BossAndElitesArePlannedFromTheFirstSecondAndComeInTheirWave) {
    game::LevelBean row = Level(3, 2, 4);
    row.BOSS_Id = 141;
    row.BOSS_appear = 2;
    // The two lists pair up by position: one 131 and two 133, which with the boss add four to the
    // six regulars.
    row.Elite_Id = "131;133";
    row.Elite_Num = "1;2";
    row.Elite_appear = 2;
    Begin(row);
    // Right after the start the plan holds just the regulars, 3 waves x 2; the boss and elites are
    // counted in by the time the first wave has come.
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 6);
    StepSeconds(1.1);
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 6 + 1 + 3);
    EXPECT_EQ(AliveCount(), 2u);  // wave 0: regulars only
    // Boss and elites take time slots of their own, 4 s each, ahead of wave 1. That pushes the
    // remaining regulars from 5 and 9 s to 13 and 17 s.
    StepSeconds(4.0);              // 5.1 s: the boss, alone
    ASSERT_EQ(AliveCount(), 3u);
    EXPECT_EQ(Alive(2)->mId, 141);
    EXPECT_EQ(level->mCurrentBoss, Alive(2));
    StepSeconds(4.0);  // 9.1 s: the elites in list order
    ASSERT_EQ(AliveCount(), 6u);
    EXPECT_EQ(Alive(3)->mId, 131);
    EXPECT_EQ(Alive(4)->mId, 133);
    EXPECT_EQ(Alive(5)->mId, 133);
    StepSeconds(4.0);  // 13.1 s: wave 1's regulars
    EXPECT_EQ(AliveCount(), 8u);
    StepSeconds(4.0);  // 17.1 s: wave 2's
    EXPECT_EQ(AliveCount(), 10u);
}

TEST_F(EnemyControlTest, LevelIsWonExactlyWhenTheLastDeathEnds) {
    Begin(Level(1, 3, 2));
    StepSeconds(1.1);
    ASSERT_EQ(AliveCount(), 3u);
    const float death = ClipLength(Alive(0), "Death");
    // The steps below run to within 0.15 s of the clip's end, so the clip has to be longer than
    // that margin.
    ASSERT_GT(death, 0.2f);

    Alive(0)->AttackDamage(0, true, 0, false);
    Alive(1)->AttackDamage(0, true, 0, false);
    // A victim stays in the list until its death clip has run, so the list shrinks to one here
    // although both kills were counted earlier.
    StepSeconds(death + 0.2);
    EXPECT_EQ(AliveCount(), 1u);
    EXPECT_EQ(ctrl->mCurrentKillCount, 2);
    EXPECT_EQ(State(), GameType::Gameing);

    // The enemy has HP_Rate 1 x Hp_Base 10 = 10 health, so 100 is lethal without the kill flag.
    // The count reaches 3 at once, while the win waits for the body to finish falling.
    Alive(0)->AttackDamage(100, false, 0, false);  // killed by damage this time
    EXPECT_EQ(ctrl->mCurrentKillCount, 3);
    StepSeconds(death - 0.15);
    EXPECT_EQ(State(), GameType::Gameing) << "won before the last death animation ended";
    StepSeconds(0.3);
    EXPECT_EQ(AliveCount(), 0u);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

// The last kill brings the count to the total while an earlier victim is still falling: that
// one's end must not win the level, the last one's must.
TEST_F(EnemyControlTest, AnEarlierDeathEndingAfterTheLastKillDoesNotWin) {
    Begin(Level(1, 3, 2));
    StepSeconds(1.1);
    ASSERT_EQ(AliveCount(), 3u);
    const float death = ClipLength(Alive(0), "Death");
    // The first victim must still be falling when the other two are killed 0.3 s later, or the
    // case under test does not arise.
    ASSERT_GT(death, 0.4f);

    game::EnemyBase* first = Alive(0);
    first->AttackDamage(0, true, 0, false);
    StepSeconds(0.3);
    Alive(1)->AttackDamage(0, true, 0, false);
    Alive(2)->AttackDamage(0, true, 0, false);
    EXPECT_EQ(ctrl->mCurrentKillCount, 3);
    // The first is now 0.1 s past the end of its clip and the other two have 0.2 s left. With a 1
    // s clip that is 1.1 s against 0.8 s.
    StepSeconds(death - 0.2);  // the first has finished falling, the other two have not
    EXPECT_EQ(AliveCount(), 2u);
    EXPECT_EQ(State(), GameType::Gameing) << "won while two were still dying";
    StepSeconds(0.4);
    EXPECT_EQ(AliveCount(), 0u);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

TEST_F(EnemyControlTest, KillsDuringTheFirstWavesNeverWinEarly) {
    // Two waves of 2, at 1 and 4 s. Clearing the first leaves the field empty with 2 of 4 planned
    // kills, which must not count as a win.
    Begin(Level(2, 2, 3));
    StepSeconds(1.1);
    KillAll();
    StepSeconds(1.5);
    EXPECT_EQ(AliveCount(), 0u);
    EXPECT_EQ(State(), GameType::Gameing);
    StepSeconds(1.5);  // 4.1 s: wave 1
    ASSERT_EQ(AliveCount(), 2u);
    KillAll();
    StepSeconds(1.5);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

TEST_F(EnemyControlTest, SplitterLeavesTwoSmallChildrenThatJoinThePlanAndDoNotSplit) {
    Begin(Level(1, 1, 2, /*group splitters*/ 2));
    StepSeconds(1.1);
    ASSERT_EQ(AliveCount(), 1u);
    auto* parent = dynamic_cast<game::EnemyBorn*>(Alive(0));
    ASSERT_TRUE(parent);
    // Half of HP_Rate 2 x Hp_Base 10, so 10 health.
    EXPECT_FLOAT_EQ(parent->mMaxHealth(), 0.5f * 2 * 10);
    // Where the children stand when the parent's death ends (they walk off right after).
    std::vector<float> birthDistance;
    // Listening to the death event catches the children at the moment the parent is announced
    // dead. If they were added later, the list would hold no one but the parent and birthDistance
    // would stay empty.
    auto token = game::GameEvent::OnEnemyDead.Add([&](game::EnemyBase& dead) {
        if (&dead != parent) return;
        const engine::Vector3 at = parent->transform()->position();
        for (game::EnemyBase* e : ctrl->mCurrenLevelEnemies())
            if (e != parent) {
                // Distance is measured on the ground plane; height is left out.
                const engine::Vector3 d = e->transform()->position() - at;
                birthDistance.push_back(std::sqrt(d.x * d.x + d.z * d.z));
            }
    });
    parent->AttackDamage(0, true, 0, false);
    StepSeconds(ClipLength(parent, "Death") + 0.1);
    // The handler refers to locals of this test, and the kills below raise the event again, so it
    // is removed as soon as the measurement is done.
    game::GameEvent::OnEnemyDead.Remove(token);
    ASSERT_EQ(birthDistance.size(), 2u) << "the children must exist before the parent's death is announced";
    for (float d : birthDistance) EXPECT_LE(d, parent->mRange + 1e-3f);

    // The plan grows from 1 to 3. Without the two extra, the parent's death would already meet the
    // total and win the level with the children alive.
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 3);
    ASSERT_EQ(AliveCount(), 2u);
    EXPECT_EQ(State(), GameType::Gameing);
    for (size_t i = 0; i < 2; ++i) {
        auto* child = dynamic_cast<game::EnemyBorn*>(Alive(i));
        ASSERT_TRUE(child);
        EXPECT_NE(child, parent);
        // A child is marked as born from a split and barred from splitting, which is what ends the
        // chain after one generation.
        EXPECT_FALSE(child->isCanBorn());
        EXPECT_TRUE(child->isBorn());
        EXPECT_FLOAT_EQ(child->transform()->localScale().x, 0.7f);
        // The smaller body does not mean less health: a child starts with the same 10 as its
        // parent's maximum.
        EXPECT_FLOAT_EQ(child->mHealth, 0.5f * 2 * 10);
    }
    KillAll();
    StepSeconds(1.5);
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 3) << "children split again";
    EXPECT_EQ(AliveCount(), 0u);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

TEST_F(EnemyControlTest, EndOfRunReturnsEveryEnemyAndClearsDebuffs) {
    Begin(Level(1, 3, 2, /*drummers*/ 6));
    StepSeconds(1.1);
    ASSERT_EQ(AliveCount(), 3u);
    // Three drummers give three debuff entries but still a rate of 1.5, so the effect does not
    // stack.
    EXPECT_FLOAT_EQ(ctrl->mSpeedRate, 1.5f);
    ASSERT_EQ(ctrl->mAllDeBuffInfo().at(game::EnemyDebuffType::EnemyAddSpeed).size(), 3u);
    // A copy, because the end of the run empties the spawner's list and the enemies are examined
    // afterwards.
    std::vector<game::EnemyBase*> spawned = ctrl->mCurrenLevelEnemies();

    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_EQ(AliveCount(), 0u);
    EXPECT_TRUE(ctrl->mAllDeBuffInfo().at(game::EnemyDebuffType::EnemyAddSpeed).empty());
    EXPECT_FLOAT_EQ(ctrl->mSpeedRate, 1.0f);
    for (game::EnemyBase* e : spawned) EXPECT_FALSE(e->gameObject()->activeSelf());
    // The pool is keyed by the kind's id as text. InUseCount stays at 3 with all three returned
    // and again after reuse, so the two counts do not add up to the number made.
    EXPECT_EQ(game::BufferPool::instance()->FreeCount("122"), 3u);
    EXPECT_EQ(game::BufferPool::instance()->InUseCount("122"), 3u);

    // The next level reuses them and makes none.
    Begin(Level(1, 3, 2, 6));
    StepSeconds(1.1);
    EXPECT_EQ(AliveCount(), 3u);
    EXPECT_EQ(game::BufferPool::instance()->InUseCount("122"), 3u);
    EXPECT_EQ(game::BufferPool::instance()->FreeCount("122"), 0u);
}

TEST_F(EnemyControlTest, DebuffEnemiesStandOnTheRingAndSpeedEndsWithTheLastDrummer) {
    Begin(Level(1, 2, 2, 6));
    StepSeconds(1.1);
    ASSERT_EQ(AliveCount(), 2u);
    for (game::EnemyBase* e : ctrl->mCurrenLevelEnemies()) {
        // The ring is centred on the world origin; mDebuffEnemyBornRange holds its inner radius in
        // x and its outer radius in y.
        engine::Vector3 p = e->transform()->position();
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(r, ctrl->mDebuffEnemyBornRange.x - 1e-3f);
        EXPECT_LE(r, ctrl->mDebuffEnemyBornRange.y + 1e-3f);
    }
    Alive(0)->AttackDamage(0, true, 0, false);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(ctrl->mSpeedRate, 1.5f) << "one drummer still beats";
    // The dead drummer has left the list, so index 0 is now the surviving one.
    Alive(0)->AttackDamage(0, true, 0, false);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(ctrl->mSpeedRate, 1.0f);
}

// Runs the spawner with a template for 101 alone and collects the log lines, so that the report of
// a missing kind can be counted.
class MissingKindTest : public BattleFixture {
protected:
    void SetUp() override {
        // Both settings come before the base SetUp: it builds the templates from `kinds`, and
        // lines logged during it are caught too.
        kinds = {101};
        game::PlatformLog::SetSink([this](game::PlatformLogLevel, std::string_view line) { lines.emplace_back(line); });
        BattleFixture::SetUp();
    }
    void TearDown() override {
        // The sink captures this fixture, so it is detached before the teardown goes on.
        game::PlatformLog::SetSink(nullptr);
        BattleFixture::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(MissingKindTest, AKindWithoutTemplateIsReportedOnceAndTheLevelStillEnds) {
    game::LevelBean row = Level(2, 1, 2);
    row.BOSS_Id = 141;
    row.BOSS_appear = 1;
    row.Elite_Id = "131";
    row.Elite_Num = "2";
    row.Elite_appear = 1;
    Begin(row);
    // Enough time for the first second, a boss slot, an elite slot and the second wave at 2 s
    // apart, with 0.1 s to spare.
    StepSeconds(1.1 + 2 + 2 + 2 + 0.1);
    size_t reports = 0;
    for (const std::string& l : lines)
        if (l.find("Level row 7") != std::string::npos && (l.find("\"141\"") != std::string::npos || l.find("\"131\"") != std::string::npos))
            ++reports;
    // One line for 141 and one for 131, although two elites of that kind were asked for.
    EXPECT_EQ(reports, 2u);
    // Two waves of one regular each. Counting the three that could not be made would set a total
    // the kills can never reach.
    EXPECT_EQ(ctrl->mTotalEnemyCount(), 2);  // only what could be made
    ASSERT_EQ(AliveCount(), 2u);
    for (game::EnemyBase* e : std::vector<game::EnemyBase*>(ctrl->mCurrenLevelEnemies())) e->AttackDamage(0, true, 0, false);
    StepSeconds(1.5);
    EXPECT_EQ(State(), GameType::GameSuccess);
}

}  // namespace

namespace {

// Plays two runs of one enemy each, so the second has to take the first one's body from the pool
// and every trace of the earlier life shows.
class EnemyReuseTest : public battle_test::BattleFixture {};

TEST_F(EnemyReuseTest, AnEnemyBackFromThePoolStandsUpAgainAndWalks) {
    Begin(battle_test::Level(1, 1, 2));
    StepSeconds(1.1);
    game::EnemyBase* first = Alive(0);
    // A field slowdown of 0.3 leaves a speed rate of 1 - 0.3 = 0.7, which the enemy carries into
    // its death.
    hero->mDataModel.FSW = 0.3f;
    first->UpdateSpeed(true, false);  // dies inside a damage field
    ASSERT_FLOAT_EQ(first->speedRate(), 0.7f);
    engine::Transform* rig = first->transform()->Find("Model/Rig");
    ASSERT_TRUE(rig);
    first->AttackDamage(0, true, 0, false);
    StepSeconds(ClipLength(first, "Death") + 0.1);
    // The body is back in the pool but still has the scale the clip left, which gives the later
    // check for 1.0 something to prove.
    EXPECT_LT(rig->localScale().x, 0.5f) << "the death clip should shrink the body";

    // Killing the sole enemy ended the first run, so the game state and the time scale are put
    // back before the next start.
    game::GameManager::Instance()->SetGameState(game::GameType::Gameing);
    engine::Time::SetTimeScale(1);
    Begin(battle_test::Level(1, 1, 2));
    StepSeconds(1.2);
    ASSERT_EQ(AliveCount(), 1u);
    // The same pointer proves reuse; the checks after it would pass trivially on a new enemy.
    EXPECT_EQ(Alive(0), first) << "not reused from the pool";
    EXPECT_FLOAT_EQ(rig->localScale().x, 1.0f);
    EXPECT_FALSE(first->isDead());
    EXPECT_FLOAT_EQ(first->mHealth, first->mMaxHealth());
    EXPECT_FALSE(first->mIsFiledSlowDown) << "the last life's field still slows this one";
    EXPECT_FLOAT_EQ(first->speedRate(), 1.0f);
    EXPECT_FLOAT_EQ(first->lastSpeed(), first->mMoveSpeed * 3);
    EXPECT_TRUE(first->mAnimator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

}  // namespace

namespace {

// Sets up a guide prompt for a known level and wave, and keeps the log lines that mention it as
// evidence that it came up.
class GuidePromptTest : public battle_test::BattleFixture {
protected:
    void SetUp() override {
        game::PlatformLog::SetSink([this](game::PlatformLogLevel, std::string_view line) {
            if (line.find("prompt 1") != std::string_view::npos) lines.emplace_back(line);
        });
        BattleFixture::SetUp();
        // The game flow's own tuning asset arrives a few frames in; ours replaces it.
        for (int i = 0; i < 30 && !game::GameManager::Instance()->GameConfig(); ++i) StepFrames(1);
        game::GameConfigBean config;
        // Level 7 is the Id that the fixture's Level() rows carry, and waves count from 0, so the
        // prompt belongs to the second wave. The other two guides point at level 99, which no row
        // here uses.
        config.mFirLineGuideLevelId = 7;
        config.mFirLineGuideWaveId = 1;
        config.FirLineGuideTime = 2;
        config.mSecLineGuideGuideLevelId = 99;
        config.mBookGuideGuideLevelId = 99;
        game::GameManager::Instance()->_gameInitBean = config;
    }
    void TearDown() override {
        game::PlatformLog::SetSink(nullptr);
        BattleFixture::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(GuidePromptTest, APromptWaitsItsDelayAfterItsWaveAndIsCancelledWithTheRun) {
    // Wave 1 comes at 1 + 3 s; its prompt 2 s later. The HUD has no drawing area yet, so the
    // prompt is reported and skipped rather than leaving the guide flag up.
    Begin(battle_test::Level(2, 1, 3));
    // The prompt is due at 1 + 3 + 2 = 6 s, so the checks fall at 5.9 and 6.1 s.
    StepSeconds(5.9);
    EXPECT_TRUE(lines.empty());
    StepSeconds(0.2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("prompt 1"), std::string::npos) << lines[0];
    EXPECT_FALSE(game::GameManager::Instance()->mIsOnGuide);

    // Closing the prompt resumed play at the player's speed; the timings below are at 1.
    StepSeconds(0.1);
    engine::Time::SetTimeScale(1);
    lines.clear();
    Begin(battle_test::Level(2, 1, 3));
    // Wave 1 has come at 4 s and its prompt is pending for 6 s. The cancel lands between the two,
    // and the wait afterwards runs to 7.5 s.
    StepSeconds(4.5);
    ctrl->EndGuideCheck();
    StepSeconds(3.0);
    EXPECT_TRUE(lines.empty());

    // With step 1 marked in the profile, the same run passes the 6 s mark without a prompt.
    game::UserInfoManager::Instance()->_data.mGuideStep[1] = 1;  // already seen
    Begin(battle_test::Level(2, 1, 3));
    StepSeconds(7.0);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
