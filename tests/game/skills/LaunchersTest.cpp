// The launchers on the shipped weapons prefab: the ring volley's count, spread and timer, the
// side arrows' angles, the bomb salvo's targets and blast, the arrow shower's hits and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/math/Quaternion.h"
#include "game/battle/hero/PlayerConfig.h"
#include "game/skills/areas/CircleBallCtrl.h"
#include "game/skills/areas/FieldCtrl.h"
#include "game/skills/areas/TriangleFieldCtrl.h"
#include "game/skills/launchers/PlayerArrowCtrl.h"
#include "game/skills/launchers/PlayerReboundCtrl.h"
#include "game/skills/launchers/PlayerArrowShowerCtrl.h"
#include "game/skills/launchers/PlayerMultiArrowCtrl.h"
#include "game/skills/launchers/PlayerTimeBombCtrl.h"
#include "game/skills/projectiles/ArrowShowerBullet.h"
#include "game/skills/projectiles/MultiArrowBullet.h"
#include "game/skills/projectiles/TimeBombBullet.h"
#include "game/skills/projectiles/TowerBullet.h"
#include "tests/game/skills/WeaponFixture.h"

namespace {

using weapon_test::WeaponTest;

// Zero is world +z and 90 is +x, because x goes in as the first argument of atan2. Negative angles
// are wrapped into 0 to 360: a forward of (-1, 0, 0) gives -90 and comes back as 270.
float YawOf(const engine::Transform* t) {
    const engine::Vector3 f = t->forward();
    float yaw = std::atan2(f.x, f.z) * 180.0f / 3.1415927f;
    return yaw < 0 ? yaw + 360 : yaw;
}

// Yaws are kept in tenths of a degree, so 22.5 becomes 225. The modulo folds a yaw such as 359.97,
// which rounds to 3600, back to 0, so float noise around straight ahead can't split one direction
// in two. A multiset keeps duplicates, so two arrows on the same angle don't pass for one.
std::multiset<int> RoundedYaws(const std::vector<game::TowerBullet*>& arrows) {
    std::multiset<int> yaws;
    for (auto* a : arrows) yaws.insert(static_cast<int>(std::lround(YawOf(a->transform()) * 10)) % 3600);
    return yaws;
}

// Only the whole part of TNU counts: 0.5 fires nothing, 1.9 fires 8 arrows 45 degrees apart, and
// 2.0 fires 16 arrows 22.5 degrees apart.
TEST_F(WeaponTest, RingVolleyFiresEightArrowsPerWholeTnuEvenlyAroundTheCircle) {
    struct Case {
        float tnu;
        int arrows;
    };
    for (Case c : {Case{0.5f, 0}, Case{1.9f, 8}, Case{2.0f, 16}}) {
        SCOPED_TRACE(c.tnu);
        // Arrows of the case before are handed back first, because Live sees each active arrow and
        // would add them to this volley.
        for (auto* a : Live<game::TowerBullet>()) a->RecirclItem();
        stats().TNU = c.tnu;
        hub->mTowerCtrl->Shoot();
        const auto arrows = Live<game::TowerBullet>();
        ASSERT_EQ(arrows.size(), static_cast<size_t>(c.arrows));
        std::multiset<int> expected;
        // With 16 arrows, i = 1 gives 225 and i = 15 gives 3375. With none the loop body never
        // runs, so there is no division by zero.
        for (int i = 0; i < c.arrows; ++i) expected.insert(static_cast<int>(std::lround(3600.0 * i / c.arrows)) % 3600);
        EXPECT_EQ(RoundedYaws(arrows), expected);
        for (auto* a : arrows) {
            EXPECT_FLOAT_EQ(a->mDamage(), stats().BaseATK() * (1 - stats().TDA));
            EXPECT_FLOAT_EQ(a->mShootSpeed, stats().BTS);
        }
    }
}

// With TCD at 2, nothing may be out at 1.8 s and exactly one volley at 2.2 s. TNU is 1, so that
// volley is 8 arrows.
TEST_F(WeaponTest, RingVolleyComesEveryTcdOfRunningTimeAndArrowsEndAtTheirFirstEnemy) {
    stats().TNU = 1;
    stats().TCD = 2;
    StepGame(1.8);
    EXPECT_TRUE(Live<game::TowerBullet>().empty());
    StepGame(0.4);
    EXPECT_EQ(Live<game::TowerBullet>().size(), 8u);
    // An enemy straight ahead of the first arrow (world forward) is hit once, then the arrow is gone.
    auto* e = Enemy({0, 0, 12});
    // This ends at about 3.2 s, before a second volley is due at 4 s, so the drop from 8 arrows to
    // 7 comes from the hit alone.
    StepGame(1.0);
    ASSERT_EQ(e->all.size(), 1u);
    EXPECT_FLOAT_EQ(e->all[0].damage, stats().BaseATK());
    EXPECT_EQ(Live<game::TowerBullet>().size(), 7u);
    // SetUp clears the damage record, so anything booked under ring comes from this test.
    EXPECT_GT(Damage(game::DamageSource::ring), 0);
}

// Each step of MST adds one arrow on either side, so 3 gives 6 arrows. The hero's model is turned
// to 90 degrees first, so angles measured from world forward would fail.
TEST_F(WeaponTest, SideArrowsLeaveAtPlusMinusThirtyDegreeStepsFromTheHerosFacing) {
    tower->mPlayer->ModelTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    stats().MST = 3;
    stats().TDA = 0.25f;
    hub->mMultiArrowCtrl->Shoot();
    const auto arrows = Live<game::MultiArrowBullet>();
    ASSERT_EQ(arrows.size(), 6u);
    std::multiset<int> yaws, expected;
    for (auto* a : arrows) {
        yaws.insert(static_cast<int>(std::lround(YawOf(a->transform()))));
        EXPECT_FLOAT_EQ(a->mDamage(), stats().BaseATK() * 0.75f);
    }
    // From a facing of 90 the offsets lead to 120, 60, 150, 30, 180 and 0 degrees.
    for (int d : {30, -30, 60, -60, 90, -90}) expected.insert((90 + d + 360) % 360);
    EXPECT_EQ(yaws, expected);
    // With MST at 0 a shot adds nothing; the 6 arrows counted are those still flying from the shot
    // before.
    stats().MST = 0;
    hub->mMultiArrowCtrl->Shoot();
    EXPECT_EQ(Live<game::MultiArrowBullet>().size(), 6u);
}

// The tower fires without a target here, and the pair of side arrows must still leave with the
// shot.
TEST_F(WeaponTest, SideArrowsFollowEveryMainShotOfTheTower) {
    stats().MST = 1;
    tower->Shoot(nullptr);
    EXPECT_EQ(Live<game::MultiArrowBullet>().size(), 2u);
}

TEST_F(WeaponTest, BombSalvoGoesToDistinctRandomEnemiesInRangeAndBlastsForTwiceItsDamage) {
    std::vector<weapon_test::KindEnemy*> enemies;
    for (int i = 0; i < 5; ++i) {
        // Five enemies stand 72 degrees apart on a circle of radius 9, about 10.6 units from one
        // neighbour to the next. That keeps their rounded positions distinct and leaves room for
        // each blast to strike a single enemy.
        const float a = 6.2831853f * static_cast<float>(i) / 5;
        enemies.push_back(Enemy({9 * std::cos(a), 0, 9 * std::sin(a)}));
    }
    // The bomb range learns of enemies through its trigger volume, so frames must pass before its
    // count can be read.
    StepFrames(2);
    EXPECT_EQ(hub->mTimeBombCtrl->ItemCount(), 5u);
    for (auto* e : enemies) EXPECT_TRUE(e->lastFieldSlow) << "the bomb range marks what it takes in";
    stats().BMN = 2;
    stats().BMCD = 1;
    // One salvo falls due at 1 s. BMCD is raised right after it, as the test runs another 2.2 s
    // and a second salvo would spoil the hit counts.
    StepGame(1.1);
    stats().BMCD = 100;  // one salvo only
    const auto bombs = Live<game::TimeBombBullet>();
    ASSERT_EQ(bombs.size(), 2u);
    // Aim points go into a set as rounded x and z pairs, so two bombs thrown at the same enemy
    // would leave one entry instead of two.
    std::set<std::pair<int, int>> aims;
    for (auto* b : bombs) {
        aims.insert({static_cast<int>(std::lround(b->AimPoint().x)), static_cast<int>(std::lround(b->AimPoint().z))});
        EXPECT_FLOAT_EQ(b->AimPoint().y, 0.5f);
    }
    EXPECT_EQ(aims.size(), 2u);
    StepGame(1.2);  // the throw lands and bursts
    const float expected = 2 * stats().BaseATK() * (1 - stats().TDA);
    int hit = 0;
    for (auto* e : enemies) {
        if (e->all.empty()) continue;
        ++hit;
        ASSERT_EQ(e->all.size(), 1u);
        EXPECT_FLOAT_EQ(e->all[0].damage, expected);
    }
    // Two bombs, two victims and one hit on each: neither blast reached a second enemy.
    EXPECT_EQ(hit, 2);
    StepGame(1.0);
    // Out subtracts the free copies from those made, so 0 means that each bomb is back in the
    // pool.
    EXPECT_EQ(Out("mTimeBombKey"), 0u) << "a bomb ends after its blast";
}

// The timer runs out with nobody in range, and the salvo then stays due: bombs fly within 3 frames
// of the enemies' arrival, not after another full second. Two enemies get 2 bombs although BMN
// allows 3.
TEST_F(WeaponTest, BombSalvoWaitsForTheFirstEnemyAndGivesEachOneBombWhenFewerThanBmn) {
    stats().BMN = 3;
    stats().BMCD = 1;
    StepGame(2);
    EXPECT_TRUE(Live<game::TimeBombBullet>().empty());
    Enemy({8, 0, 0});
    Enemy({-8, 0, 0});
    StepFrames(3);
    EXPECT_EQ(Live<game::TimeBombBullet>().size(), 2u);
    // Starting a game empties the target list even though both enemies still stand in range.
    hub->mTimeBombCtrl->BeginGame();
    EXPECT_EQ(hub->mTimeBombCtrl->ItemCount(), 0u);
}

TEST_F(WeaponTest, ArrowShowerHitsOnEntryThenTicksAShareUntilTheEnemyLeavesAndEndsOnTime) {
    auto* e = Enemy({6, 0, 0});
    hub->mArrowShowerCtrl->Shoot(nullptr);
    EXPECT_TRUE(Live<game::ArrowShowerBullet>().empty()) << "no target, no shower";
    hub->mArrowShowerCtrl->Shoot(e);
    ASSERT_EQ(Live<game::ArrowShowerBullet>().size(), 1u);
    StepGame(1.0);
    // This stops the test before all[0] is read from a list that may be empty.
    ASSERT_GE(e->all.size(), 3u);
    EXPECT_FLOAT_EQ(e->all[0].damage, stats().BaseATK());
    for (size_t i = 1; i < e->all.size(); ++i) EXPECT_FLOAT_EQ(e->all[i].damage, stats().BaseATK() * 0.5f);
    EXPECT_EQ(e->all.size(), 4u) << "ticks at about 0.3, 0.6 and 0.9 s";
    e->transform()->SetPosition({40, 0, 0});
    StepGame(1.0);
    // The count is taken a full second after the enemy was moved away, so a hit around the moment
    // of leaving isn't held against the shower.
    const size_t after = e->all.size();
    StepGame(0.8);
    EXPECT_EQ(e->all.size(), after);
    // By now 3.3 s have passed since the shot, and the shower must be back in its pool.
    StepGame(0.5);
    EXPECT_EQ(Out("mArrowShowerKey"), 0u);
    EXPECT_GT(Damage(game::DamageSource::shower), 0);
}

// Nine counted volleys give nothing and the tenth drops the shower. The number is the prefab's
// mPlayerShootCount, which the wiring test below pins to 10.
TEST_F(WeaponTest, EveryTenthVolleyDropsAShowerWhileTheWeaponIsOwned) {
    auto* e = Enemy({6, 0, 0});
    stats().ARS = true;
    for (int i = 0; i < 9; ++i) tower->AddShootingCount(e);
    EXPECT_TRUE(Live<game::ArrowShowerBullet>().empty());
    tower->AddShootingCount(e);
    EXPECT_EQ(Live<game::ArrowShowerBullet>().size(), 1u);
}

}  // namespace

namespace {

// The battlefields carry this prefab: every part the tower relies on is wired, the templates
// wait hidden, and every weapon volume is a trigger on the shot layer (which meets only enemies
// and the ground, so a weapon never sets off the tower's own volumes).
using weapon_test::WeaponTest;

TEST_F(WeaponTest, TheShippedWeaponsAreWired) {
    ASSERT_NE(hub->mTowerCtrl, nullptr);
    ASSERT_NE(hub->mMultiArrowCtrl, nullptr);
    ASSERT_NE(hub->mReboundCtrl, nullptr);
    ASSERT_NE(hub->mTimeBombCtrl, nullptr);
    ASSERT_NE(hub->mArrowShowerCtrl, nullptr);
    ASSERT_NE(hub->mFieldCtrl, nullptr);
    ASSERT_NE(hub->mCircleCtrl, nullptr);
    EXPECT_EQ(tower->mDefaultItem, hub->mShockWave);
    EXPECT_EQ(hub->mFieldCtrl->mFields.size(), 4u);
    ASSERT_NE(hub->mFieldCtrl->mTriangleFieldCtrl, nullptr);
    EXPECT_EQ(hub->mFieldCtrl->mTriangleFieldCtrl->mItems.size(), 3u);
    ASSERT_NE(hub->mFieldCtrl->mFieldBlackHoleCtrl, nullptr);
    EXPECT_EQ(hub->mCircleCtrl->mItems.size(), 6u);
    for (engine::GameObject* t : {hub->mTowerCtrl->mArrow->gameObject(), hub->mMultiArrowCtrl->mBullet->gameObject(),
                                  hub->mTimeBombCtrl->mBullet->gameObject(), hub->mArrowShowerCtrl->mBullet->gameObject()})
        EXPECT_FALSE(t->activeSelf()) << t->name();
    std::vector<engine::Collider*> volumes;
    // The second argument takes in inactive objects too; without it the colliders on the hidden
    // templates would be skipped.
    hub->gameObject()->GetComponentsInChildren(volumes, true);
    // A search that found nothing would let the loop below pass without checking anything.
    ASSERT_GT(volumes.size(), 10u);
    for (engine::Collider* c : volumes) {
        EXPECT_TRUE(c->isTrigger) << c->gameObject()->name();
        EXPECT_EQ(c->gameObject()->layer(), game::LayerInfo::PlayerBullet()) << c->gameObject()->name();
    }
    EXPECT_EQ(hub->mTowerCtrl->mArrowKey, "SkillArrw");
    EXPECT_EQ(hub->mMultiArrowCtrl->mMultiArrowBulletKey, "MultiArrowBullet");
    EXPECT_EQ(hub->mArrowShowerCtrl->mPlayerShootCount, 10);
}

}  // namespace
