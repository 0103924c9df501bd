// The area skills on the shipped weapons prefab: the damage field's opening, stages, tick,
// slow and drain; the triangle zones' ring, tick and rest; the black holes' spawn points and
// swallow; the orbiting balls' ring and hits; the shock wave's growth and shove; the critical
// rule on every weapon; and every weapon back in its pool when the run ends.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/skills/areas/CircleBallCtrl.h"
#include "game/skills/areas/CircleBallInsideCtrl.h"
#include "game/skills/areas/CircleBallItem.h"
#include "game/skills/areas/FieldBlackHoleCtrl.h"
#include "game/skills/areas/FieldCtrl.h"
#include "game/skills/areas/ShockWaveItem.h"
#include "game/skills/areas/TriangleFieldCtrl.h"
#include "game/skills/launchers/PlayerArrowCtrl.h"
#include "game/skills/launchers/PlayerArrowShowerCtrl.h"
#include "game/skills/launchers/PlayerReboundCtrl.h"
#include "game/skills/launchers/PlayerTimeBombCtrl.h"
#include "game/skills/projectiles/BlackHoleBullet.h"
#include "game/skills/projectiles/TowerBullet.h"
#include "tests/game/skills/WeaponFixture.h"

namespace {

using weapon_test::WeaponTest;

// Each test writes the stats it needs, sets a skill going through Pick, a direct Spawn or Shoot,
// or a hand-made trigger call, then steps game time and reads what the enemies recorded. stats()
// refers to the tower's own data model, so values have to be in place before the Pick or the step
// that should see them. Hits are read from the enemies' lists, damage totals from the run record,
// and objects still in use from the pool counts behind Out(). The fixture starts with CRI, ARA and
// the tower's range at 0, so critical rolls and the hero's own shots stay out of the results. The
// last test works on a hero model instead of the weapons prefab.
void Pick(game::SkillBean bean = {}) { game::GameEvent::OnChooseEnd.Raise(bean); }

// Gives the shown stage counted from 1, or 0 when no entry of mFields is active. A second active
// entry returns -1 at once, so a test expecting a stage also fails when two show together.
int ShownStage(const game::FieldCtrl* field) {
    int shown = 0;
    for (size_t j = 0; j < field->mFields.size(); ++j)
        if (field->mFields[j]->gameObject()->activeSelf()) {
            if (shown) return -1;
            shown = static_cast<int>(j) + 1;
        }
    return shown;
}

TEST_F(WeaponTest, FieldOpensAboveRadiusOneAndShowsTheStageOfTheUpgradesOwned) {
    struct Case {
        float fra;
        bool fdr;
        float fda, fsw;
        float radius;
        int stage;
    };
    game::FieldCtrl* field = hub->mFieldCtrl;
    // The rows run on one field with no reset between them, so each also proves that the stage
    // before it was hidden. FRA of exactly 1 keeps the field closed with radius 0. The last two
    // rows differ only in FDA: 0.2 shows stage 3 and 0.3 shows stage 4.
    for (Case c : {Case{1.0f, false, 0, 0, 0, 0}, Case{1.5f, false, 0, 0, 1.5f, 1}, Case{6, true, 0.2f, 0.2f, 6, 3},
                   Case{6, true, 0.3f, 0.2f, 6, 4}}) {
        SCOPED_TRACE(c.fra);
        stats().FRA = c.fra;
        stats().FDR = c.fdr;
        stats().FDA = c.fda;
        stats().FSW = c.fsw;
        Pick();
        EXPECT_FLOAT_EQ(field->mCollider->radius, c.radius);
        EXPECT_EQ(ShownStage(field), c.stage);
    }
    // The stats still hold the last row, with FRA at 6, so the field closes here because of
    // Restart and not because its radius was taken away.
    field->Restart();
    EXPECT_FALSE(field->IsOnCheck());
    EXPECT_EQ(ShownStage(field), 0);
}

TEST_F(WeaponTest, FieldSlowsWhatWalksInAndHitsEveryLiveEnemyInsideEveryTwoSeconds) {
    stats().ATK = 10;
    stats().ATR = 1;
    stats().FAK = 2;
    stats().FDA = 0.05f;
    stats().HR = 0;
    // HP in the stats and mHealth on the tower are both 40, so the FDA part of the damage comes to
    // 2 whichever of them is read.
    stats().HP = 40;
    tower->mHealth = 40;
    stats().FRA = 6;
    Pick();
    // Only the field marks enemies here.
    hub->mTimeBombCtrl->gameObject()->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    // Both enemies stand 4 units out, inside the radius of 6. The second has no health left and
    // must be passed over by the tick.
    auto* e = Enemy({4, 0, 0});
    auto* dead = Enemy({0, 0, 4});
    dead->mHealth = 0;
    StepGame(0.1);
    EXPECT_EQ(e->speedCalls, 1);
    EXPECT_TRUE(e->lastFieldSlow);
    // With the first 0.1 this makes 4.1 seconds, enough for the hits at about 0, 2 and 4 seconds
    // and too short for one at 6.
    StepGame(4.0);
    ASSERT_EQ(e->all.size(), 3u) << "at once, then 2 and 4 seconds later";
    for (const auto& h : e->all) {
        EXPECT_FLOAT_EQ(h.damage, 22);  // 10 x 1 x 2 + 40 x 0.05
        EXPECT_EQ(h.effect, 1);
    }
    EXPECT_TRUE(dead->all.empty());
    // Three hits of 22 make 66, so the record holds the live enemy's damage and nothing for the
    // dead one.
    EXPECT_DOUBLE_EQ(Damage(game::DamageSource::field), 66);
}

TEST_F(WeaponTest, FieldDrainRaisesMaxHealthByAFractionOfWhatDiesInside) {
    stats().FRA = 6;
    stats().FDR = true;
    Pick();
    auto* e = Enemy({4, 0, 0}, 1000);
    // The enemy has to be inside the field before its death is raised, and the base health is read
    // after that step so that only the drain can change it.
    StepGame(0.1);
    const float hp = stats().HP;
    game::GameEvent::OnEnemyDead.Raise(*e);
    // An enemy of 1000 health adds 0.2, a share of 0.0002.
    EXPECT_NEAR(stats().HP, hp + 0.2f, 1e-4f);
    game::GameEvent::OnEnemyDead.Raise(*e);
    EXPECT_NEAR(stats().HP, hp + 0.2f, 1e-4f) << "counted once";
}

TEST_F(WeaponTest, TriangleZonesSitOnTheRingOutsideTheFieldTickAShareOfHealthAndRest) {
    game::TriangleFieldCtrl* tri = hub->mFieldCtrl->mTriangleFieldCtrl;
    stats().HR = 0;
    stats().HP = 20;
    tower->mHealth = 20;
    stats().FRA = 6;
    stats().TGB = true;
    game::SkillBean bean;
    // Here the raised bean carries TGB as well as the stats; the other Pick calls pass a default
    // bean.
    bean.TGB = true;
    Pick(bean);
    ASSERT_EQ(tri->mItems.size(), 3u);
    StepGame(1.05);
    for (size_t a = 0; a < 3; ++a) {
        const engine::Vector3 p = tri->mItems[a]->transform().localPosition();
        EXPECT_NEAR(std::hypot(p.x, p.z), 10, 1e-3) << "FRA + 4";
        // 2.0943951 is a third of a full turn, so the zones sit at 0, 120 and 240 degrees. Zone 1,
        // for example, is expected at about (-5, 8.66).
        const float theta = static_cast<float>(a) * 2.0943951f;
        EXPECT_NEAR(p.x, 10 * std::cos(theta), 1e-3);
        EXPECT_NEAR(p.z, 10 * std::sin(theta), 1e-3);
    }
    // This is the place of zone 0. At 10 units the enemy is also beyond the field's radius of 6,
    // so field hits do not mix into its list.
    auto* e = Enemy({10, 0, 0});
    StepGame(6.0);
    ASSERT_GE(e->all.size(), 4u);
    for (const auto& h : e->all) EXPECT_FLOAT_EQ(h.damage, 10);  // 20 x 0.5
    // The count taken at the end of the active spell must hold through the next 2 seconds and grow
    // again within the 4 after them.
    const size_t active = e->all.size();
    StepGame(2.0);
    EXPECT_EQ(e->all.size(), active) << "the zones rest";
    EXPECT_FALSE(tri->mItems[0]->activeSelf());
    StepGame(4.0);
    EXPECT_GT(e->all.size(), active) << "and come back";
    // The zones are running again at this point, so the failed-level event is what has to stop
    // them and hide their objects.
    game::GameEvent::OnLevleFailed.Raise();
    EXPECT_FALSE(tri->IsOnPlay());
    EXPECT_FALSE(tri->mItems[0]->activeSelf());
}

TEST_F(WeaponTest, BlackHolesSpawnOnTheFieldRingAndSwallowOnlyOrdinaryEnemies) {
    game::FieldBlackHoleCtrl* spawner = hub->mFieldCtrl->mFieldBlackHoleCtrl;
    stats().FRA = 8;
    stats().BHN = 1;
    // A spawn point may lie anywhere from mCreatRange out to FRA, here 8, so one spawn would say
    // little about the limits; twenty are checked.
    for (int i = 0; i < 20; ++i) {
        spawner->Spawn();
        const engine::Vector3 p = spawner->LastSpawnPoint();
        EXPECT_FLOAT_EQ(p.y, 0.4f);
        const float r = std::hypot(p.x, p.z);
        EXPECT_GE(r, spawner->mCreatRange - 1e-4f);
        EXPECT_LE(r, 8 + 1e-4f);
    }
    // The twenty holes go back first, so that only the one spawned next can act on the enemies.
    // Live() returns a separate list, which stays valid while the holes are being put away.
    for (auto* h : Live<game::BlackHoleBullet>()) h->RecirclItem();
    spawner->Spawn();
    const engine::Vector3 at = spawner->LastSpawnPoint();
    // All three enemies stand at the hole's centre or 0.3 from it, so their kind and not their
    // distance decides who is swallowed.
    auto* ordinary = Enemy({at.x, 0, at.z}, 50);
    auto* boss = Enemy({at.x + 0.3f, 0, at.z}, 50);
    boss->SetKind(true, false);
    auto* elite = Enemy({at.x, 0, at.z + 0.3f}, 50);
    elite->SetKind(false, true);
    StepFrames(3);
    EXPECT_FALSE(ordinary->gameObject()->activeSelf());
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_TRUE(elite->gameObject()->activeSelf());
    // The swallowed enemy counts with its full health of 50. Taking the boss or the elite too
    // would add another 50 each.
    EXPECT_DOUBLE_EQ(Damage(game::DamageSource::blackhole), 50);
    StepGame(5.5);
    EXPECT_EQ(Out("mBlackHoleKey"), 0u) << "a hole closes after its effect";
}

TEST_F(WeaponTest, BlackHolesPullOrdinaryEnemiesAroundThemIn) {
    game::FieldBlackHoleCtrl* spawner = hub->mFieldCtrl->mFieldBlackHoleCtrl;
    stats().FRA = 8;
    stats().BHN = 1;
    spawner->Spawn();
    const engine::Vector3 at = spawner->LastSpawnPoint();
    // This is the direction from the centre to the hole. The ordinary enemy stands 4.5 units
    // beyond the hole and the boss 4.5 units before it on the same line, so both are equally far
    // from it.
    const engine::Vector3 out = engine::Vector3{at.x, 0, at.z}.normalized();
    auto* ordinary = Enemy(engine::Vector3{at.x, 0, at.z} + out * 4.5f);
    auto* boss = Enemy(engine::Vector3{at.x, 0, at.z} - out * 4.5f);
    boss->SetKind(true, false);
    const engine::Vector3 bossAt = boss->transform()->position();
    StepGame(3.0);
    EXPECT_FALSE(ordinary->gameObject()->activeSelf()) << "drawn in and swallowed";
    EXPECT_NEAR((boss->transform()->position() - bossAt).magnitude(), 0, 1e-4f);
}

TEST_F(WeaponTest, OrbitingBallsSpreadOnTheRingOfTenAndHitByTheOdaRule) {
    game::CircleBallCtrl* orbs = hub->mCircleCtrl;
    // The angles checked below do not depend on time, so the ring must not turn while the test
    // steps.
    stats().OSP = 0;
    struct Case {
        float onu;
        int balls;
    };
    // ONU is not the ball count itself: 1 shows two balls and 2.7 shows three, which fits one more
    // than its whole part.
    for (Case c : {Case{1, 2}, Case{2.7f, 3}}) {
        stats().ONU = c.onu;
        Pick();
        StepGame(1.1);
        int live = 0;
        // The slot number gives the expected angle, so the active balls have to fill the first
        // slots of mItems. With three balls slot 1 belongs at 120 degrees, about (-5, 8.66).
        for (size_t a = 0; a < orbs->mItems.size(); ++a) {
            auto* ball = orbs->mItems[a];
            if (!ball->gameObject()->activeSelf()) continue;
            ++live;
            const engine::Vector3 p = ball->transform()->localPosition();
            const float theta = static_cast<float>(a) * 6.2831853f / static_cast<float>(c.balls);
            EXPECT_NEAR(p.x, 10 * std::cos(theta), 1e-3);
            EXPECT_NEAR(p.z, 10 * std::sin(theta), 1e-3);
        }
        EXPECT_EQ(live, c.balls);
    }
    stats().ATK = 10;
    stats().ATR = 1;
    struct Hit {
        float onu, oda, damage;
    };
    // The plain hit is 10 x 1. With ONU 2 and ODA 0.5 it becomes 10 x 0.5 / 2 = 2.5. ODA 0 leaves
    // it at 10, and so does ONU 0.5, where the same sum would have given 60.
    for (Hit h : {Hit{2, 0.5f, 2.5f}, Hit{2, 0, 10}, Hit{0.5f, 3, 10}}) {
        stats().ONU = h.onu;
        stats().ODA = h.oda;
        auto* e = Enemy({40, 0, 0});
        // The trigger is called by hand on an enemy 40 units out, far from the ring of 10, so that
        // exactly one hit is recorded.
        orbs->mItems[0]->OnTriggerEnter(*e->gameObject()->GetComponent<engine::Collider>());
        ASSERT_EQ(e->all.size(), 1u);
        EXPECT_FLOAT_EQ(e->all[0].damage, h.damage);
        EXPECT_EQ(e->all[0].effect, 2);
    }
}

TEST_F(WeaponTest, BallsSlowWithOswAndFinishOffWeakEnemiesWithOkl) {
    stats().ONU = 1;
    stats().OSW = 0.3f;
    stats().OKL = true;
    auto* weak = Enemy({40, 0, 0}, 100);
    // The weak enemy has 20 of its 100 health left. The finishing hit is expected to carry those
    // 20 with the kill flag set, while the enemy at full health gets an ordinary hit.
    weak->mHealth = 20;
    auto* strong = Enemy({40, 0, 5}, 100);
    auto* ball = hub->mCircleCtrl->mItems[0];
    ball->OnTriggerEnter(*weak->gameObject()->GetComponent<engine::Collider>());
    ball->OnTriggerEnter(*strong->gameObject()->GetComponent<engine::Collider>());
    ASSERT_EQ(weak->all.size(), 1u);
    EXPECT_TRUE(weak->all[0].isKill);
    EXPECT_FLOAT_EQ(weak->all[0].damage, 20);
    EXPECT_TRUE(weak->lastBallSlow);
    ASSERT_EQ(strong->all.size(), 1u);
    EXPECT_FALSE(strong->all[0].isKill);
}

TEST_F(WeaponTest, ShockWaveGrowsToItsSizeShovesEnemiesOutAndIsPutAwayForTheNext) {
    auto* e = Enemy({5, 0, 0});
    tower->CreatShockWave();
    game::ShockWaveItem* wave = nullptr;
    for (engine::Transform* c : tower->transform()->children())
        if (auto* w = c->gameObject()->GetComponent<game::ShockWaveItem>(); w && c->gameObject()->activeSelf()) wave = w;
    ASSERT_NE(wave, nullptr);
    // Later steps could destroy the wave, so the raw pointer is used after them only once this
    // reference has shown that the object is still there.
    engine::ObjectRef<game::ShockWaveItem> ref(wave);
    StepGame(0.75);
    // A radius of 5 after 0.75 seconds is about 6.7 units a second. The 0.3 seconds that follow
    // take it to about 7, past the enemy that started at 5.
    EXPECT_NEAR(wave->Radius(), 5, 0.3f);
    StepGame(0.3);
    EXPECT_GT(e->transform()->position().x, 6.5f) << "shoved outward";
    EXPECT_TRUE(e->all.empty()) << "a wave deals no damage";
    StepGame(0.6);
    ASSERT_TRUE(ref.Get()) << "a finished wave waits for the next";
    EXPECT_FALSE(wave->gameObject()->activeSelf());

    // The next wave is the same object, grown again from nothing; one still growing is not
    // taken, so overlapping waves each get their own.
    tower->CreatShockWave();
    EXPECT_TRUE(wave->gameObject()->activeSelf());
    EXPECT_NEAR(wave->Radius(), 0, 1e-4f);
    // The first wave is active again with radius 0, so this call has to bring out a second object
    // and two waves are active together.
    tower->CreatShockWave();
    int active = 0;
    for (engine::Transform* c : tower->transform()->children())
        if (c->gameObject()->GetComponent<game::ShockWaveItem>() && c->gameObject()->activeSelf()) ++active;
    EXPECT_EQ(active, 2);
    StepGame(0.3);
    // At the same speed 0.3 seconds give 2, so the reused wave grows just as it did the first
    // time.
    EXPECT_NEAR(wave->Radius(), 2, 0.3f);
}

// With CRI 1 every weapon's hit is critical and multiplied by CRF.
TEST_F(WeaponTest, EveryWeaponAppliesTheCriticalRule) {
    stats().CRI = 1;
    stats().CRF = 2;
    stats().ATK = 10;
    stats().ATR = 1;
    stats().HR = 0;
    tower->mHealth = 20;
    stats().HP = 20;
    // Only the enemy's first hit is examined, and CRF 2 doubles the base. A failed ASSERT leaves
    // just this lambda, so the blocks for the other weapons still run.
    auto check = [](weapon_test::KindEnemy* e, float base, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(e->all.empty());
        EXPECT_TRUE(e->all[0].critical);
        EXPECT_FLOAT_EQ(e->all[0].damage, 2 * base);
    };
    {  // ring arrow
        auto* e = Enemy({0, 0, 8});
        stats().TNU = 1;
        hub->mTowerCtrl->Shoot();
        StepGame(0.5);
        check(e, stats().BaseATK(), "ring");
        // Each block switches off its enemy, and this one its stat too, so that the next weapon
        // meets only its own target.
        stats().TNU = 0;
        e->gameObject()->SetActive(false);
    }
    {  // orb
        auto* e = Enemy({40, 0, 0});
        hub->mCircleCtrl->mItems[0]->OnTriggerEnter(*e->gameObject()->GetComponent<engine::Collider>());
        check(e, 10, "orb");
        e->gameObject()->SetActive(false);
    }
    {  // arrow shower
        auto* e = Enemy({-20, 0, 0});
        hub->mArrowShowerCtrl->Shoot(e);
        StepFrames(2);
        check(e, stats().BaseATK(), "shower");
        e->gameObject()->SetActive(false);
        // The field's check reads the first hit on a new enemy, so time passes here before that
        // enemy is made.
        StepGame(3.5);
    }
    {  // field
        stats().FRA = 6;
        // With FAK 1 the field's base is 10 x 1 x 1 = 10, expected as 20 once critical.
        stats().FAK = 1;
        Pick();
        auto* e = Enemy({4, 0, 0});
        StepGame(0.1);
        check(e, 10, "field");
        e->gameObject()->SetActive(false);
    }
}

TEST_F(WeaponTest, EveryWeaponReturnsToItsPoolWhenTheRunEnds) {
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6;
        // Six enemies stand 60 degrees apart at 12 units, with so much health that they outlast
        // the weapons.
        Enemy({12 * std::cos(a), 0, 12 * std::sin(a)}, 1e9f);
    }
    StepFrames(2);
    stats().TNU = 1;
    stats().MST = 1;
    stats().BMN = 2;
    stats().BMCD = 0.5f;
    stats().FRA = 6;
    stats().BHN = 2;
    hub->mTowerCtrl->Shoot();
    tower->Shoot(nullptr);
    hub->mArrowShowerCtrl->Shoot(hub->mTimeBombCtrl->ItemCount() ? tower->GetNearEnemies() : nullptr);
    hub->mFieldCtrl->mFieldBlackHoleCtrl->Spawn();
    // Finding objects out of the pool before the run ends gives the zeros at the end their
    // meaning; they would also hold if nothing had been fired.
    EXPECT_GT(Out("SkillArrw"), 0u);
    EXPECT_GT(Out("MultiArrowBullet"), 0u);
    // No call here launches the time bombs. They are expected out after 0.6 seconds, just past the
    // BMCD of 0.5.
    StepGame(0.6);
    for (const char* key : {"mTimeBombKey", "mBlackHoleKey"})
        EXPECT_GT(Out(key), 0u) << key;
    game::GameEvent::OnLevleFailed.Raise();
    for (const char* key : {"SkillArrw", "MultiArrowBullet", "mTimeBombKey", "mArrowShowerKey", "mBlackHoleKey"})
        EXPECT_EQ(Out(key), 0u) << key;
}

TEST_F(WeaponTest, WonOrLostLevelsEndTheFlyingWeapons) {
    for (game::GameType ending : {game::GameType::GameSuccess, game::GameType::GameFailure}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // The second round begins in the ending state of the first, so play has to be set again
        // before anything is fired.
        game::GameManager::Instance()->SetGameState(game::GameType::Gameing);
        stats().TNU = 1;
        stats().BHN = 1;
        stats().FRA = 6;
        hub->mTowerCtrl->Shoot();
        hub->mFieldCtrl->mFieldBlackHoleCtrl->Spawn();
        // Here the change of game state alone has to bring the weapons back, within one frame; the
        // failed-level event is not raised by the test.
        game::GameManager::Instance()->SetGameState(ending);
        StepFrames(1);
        EXPECT_EQ(Out("SkillArrw"), 0u);
        EXPECT_EQ(Out("mBlackHoleKey"), 0u);
    }
}

}  // namespace

namespace {

using InnerBallTest = hero_test::HeroTest;

// The shipped hero model's inner balls: as many as the chosen hero's level gives, on its ring.
TEST_F(InnerBallTest, InnerBallsFollowTheChosenHerosLevel) {
    // The reference reaches the manager's own data, so the hero is written there before the model
    // is made and reads it.
    game::UserInfoModel& profile = game::UserInfoManager::Instance()->_data;
    profile.mHeroInfo.clear();
    game::HeroInfoModel hero;
    hero.level = 6;
    profile.mHeroInfo.push_back(hero);
    profile.mHeroChooseId = 0;
    auto table = engine::Catalogue::Get().ReadJson("Assets/UIKit/Res/JsonText/Hero.txt");
    ASSERT_TRUE(table.has_value() && !table->empty());
    // Row 0 of the hero table names the prefab, which is why an empty table stops the test first.
    // The chosen id is 0 as well.
    auto prefab = engine::Catalogue::Get().GetPrefab("Assets/UIKit/Res/Lvobjs/Heroes/" +
                                                     (*table)[0].at("Hero_name").get<std::string>() + ".lvobj");
    ASSERT_TRUE(prefab);
    engine::GameObject* model = engine::Instantiate(*prefab);
    StepFrames(1);
    auto* inside = model->GetComponentInChildren<game::CircleBallInsideCtrl>();
    ASSERT_NE(inside, nullptr);
    // Levels count from 1 and the table from 0, so level 6 uses entry 5.
    EXPECT_FLOAT_EQ(inside->mOpenCount, static_cast<float>(inside->mCircleBallCount[5]));
    int live = 0;
    for (auto* ball : inside->mItems) live += ball->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(live, inside->mCircleBallCount[5]);
    // The inside flag is checked on the hidden balls too, not just on those the level shows.
    for (auto* ball : inside->mItems) EXPECT_TRUE(ball->isInside);
}

}  // namespace
