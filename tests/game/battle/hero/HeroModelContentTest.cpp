// The shipped hero and drop models: every hero of the Hero table has a model whose parts the
// tower relies on are wired, and a tower with the real model shoots at an enemy in range.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/drops/CoinItem.h"
#include "game/core/util/BufferPool.h"
#include "tests/game/battle/hero/HeroFixture.h"

namespace {

using hero_test::HeroTest;

// Gives null for an address the catalogue lacks, so the caller can fail with the model's name in
// the trace.
engine::GameObject* Make(const std::string& address) {
    auto prefab = engine::Catalogue::Get().GetPrefab(address);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab);
}

TEST_F(HeroTest, EveryHeroOfTheTableHasAWiredModel) {
    auto table = engine::Catalogue::Get().ReadJson("Assets/UIKit/Res/JsonText/Hero.txt");
    ASSERT_TRUE(table.has_value());
    std::set<std::string> names;
    for (const auto& row : *table) names.insert(row.at("Hero_name").get<std::string>());
    // The set merges equal names, so two heroes sharing a model name would fail here.
    ASSERT_EQ(names.size(), 6u);
    std::set<int> ids;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::GameObject* go = Make("Assets/UIKit/Res/Lvobjs/Heroes/" + name + ".lvobj");
        ASSERT_NE(go, nullptr);
        auto* config = go->GetComponent<game::PlayerConfig>();
        ASSERT_NE(config, nullptr);
        auto* shot = dynamic_cast<game::BulletBase*>(config->mBullet);
        ASSERT_NE(shot, nullptr);
        // insert reports false for an id already seen. Two heroes with id 7 would both use the
        // pool key bullet_7.
        EXPECT_TRUE(ids.insert(shot->mId).second) << "shot ids name the pool keys and must differ";
        EXPECT_NE(shot->mRender, nullptr);
        // The shot is a template: it stays switched off inside the model and is not fired itself.
        EXPECT_FALSE(shot->gameObject()->activeSelf());
        EXPECT_EQ(shot->gameObject()->layer(), game::LayerInfo::PlayerBullet());
        auto* trigger = shot->gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        ASSERT_NE(config->mCheck, nullptr);
        // The key is tied to the shot's id, so id 3 needs BulletSootCheck_3.
        EXPECT_EQ(config->mCheck->mKey, "BulletSootCheck_" + std::to_string(shot->mId));
        ASSERT_EQ(config->mCheck->mCircleBallCount.size(), 15u);
        for (int32_t n : config->mCheck->mCircleBallCount) EXPECT_GE(n, 1);
        ASSERT_NE(config->mAnimator, nullptr);
        ASSERT_NE(config->mAnimator->runtimeController(), nullptr);
        for (const char* state : {"Idle", "Attack", "HeroAppear", "HeroDisappear"}) {
            config->mAnimator->Play(state, -1, 0.0f);
            // The state is read back from layer 0, where a controller without it cannot report its
            // name.
            EXPECT_TRUE(config->mAnimator->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
        }
        EXPECT_NE(config->mShootEffect, nullptr);
        EXPECT_NE(config->InsideBall, nullptr);
        // Both ends are excluded: a rate of exactly 0 or 1 fails.
        EXPECT_GT(config->mAttackRate, 0);
        EXPECT_LT(config->mAttackRate, 1);
    }
}

TEST_F(HeroTest, DropModelsAreWired) {
    for (bool coin : {true, false}) {
        engine::GameObject* go = Make(std::string("Assets/UIKit/Res/Lvobjs/Drops/") + (coin ? "Coin" : "Diamond") + ".lvobj");
        ASSERT_NE(go, nullptr);
        auto* item = go->GetComponent<game::CoinItem>();
        ASSERT_NE(item, nullptr);
        // The flag must agree with the file name, since the two models are otherwise checked
        // alike.
        EXPECT_EQ(item->mIsCoin, coin);
        EXPECT_NE(item->mRig, nullptr);
        EXPECT_NE(item->mCollider, nullptr);
    }
}

// The shipped model plays its attack: the volley leaves at the blow point and the shot flies.
TEST_F(HeroTest, TowerWithTheShippedModelShootsAtAnEnemyInRange) {
    // The tower loads the model its Hero row names: the shipped first hero's.
    auto table = engine::Catalogue::Get().ReadJson("Assets/UIKit/Res/JsonText/Hero.txt");
    // The && keeps empty() from being called on a missing table, and row 0 is read below.
    ASSERT_TRUE(table.has_value() && !table->empty());
    std::vector<game::HeroBean> rows = stat_test::HeroRows(1, 1, 3, 1, 1);
    for (game::HeroBean& row : rows) row.Hero_name = (*table)[0].at("Hero_name").get<std::string>();
    // The rows must be in place before MakeTower, because the tower looks up its model by the name
    // in them.
    stat_test::Fill<game::HeroManager>(rows);
    // With the shipped model chosen, no model is built in code and the empty counts go unused.
    auto* t = MakeTower({}, true);
    StepFrames(3);
    ASSERT_NE(t->mPlayer, nullptr);
    // The huge health keeps the enemy alive and in range however many shots land.
    auto* e = MakeEnemy({0, 0, 8}, 1e9f);
    StepSeconds(1.5);
    // The counter rises when the tower reports a main shot. The enemy's own hit list then shows
    // that the shot arrived.
    EXPECT_GE(weapons.mainShots, 1);
    EXPECT_FALSE(e->hits.empty()) << "a shot reached the enemy";
    EXPECT_GE(game::BufferPool::instance()->InUseCount(t->ShotKey()), 1u);
}

}  // namespace
