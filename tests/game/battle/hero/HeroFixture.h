#pragma once
// A small battle for the hero tests: a battle root with the tower (range volume on top of the
// stat block), a hero model built in code (a shot template and a volley template, no
// animation so that volleys leave at once), and bare enemies that record the hits they take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/hero/PlayerConfig.h"
#include "game/battle/hero/PlayerShootCheck.h"
#include "game/battle/hero/PlayerWeapons.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"
#include "game/skills/projectiles/BulletBase.h"
#include "tests/game/battle/stats/StatModelFixture.h"

namespace hero_test {

/// An enemy that only records its hits.
class TestEnemy : public game::EnemyBase {
public:
    struct Hit {
        float damage;
        bool critical;
    };
    std::vector<Hit> hits;
    void AttackDamage(float damage, bool, int, bool isCR) override {
        hits.push_back({damage, isCR});
        mHealth -= damage;
    }
};

/// Counts what the tower tells its extra weapons.
class CountingWeapons : public game::PlayerWeapons {
public:
    int mainShots = 0;
    int showers = 0;
    int showerEvery = 0;
    void OnMainShot() override { ++mainShots; }
    int32_t ArrowShowerShootCount() const override { return showerEvery; }
    void ShootArrowShower(game::EnemyBase*) override { ++showers; }
};

constexpr int kShotId = 7;
inline const std::string kShotKey = "bullet_7";

class HeroTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::LayerInfo::DefineGameLayers();
        game::RandomUtil::Seed(11);
        stat_test::Fill<game::HeroManager>(stat_test::HeroRows(1, 1, 3, 1, 1));
        std::vector<game::HeroSkillBean> heroSkills;
        for (int id = 1; id <= 3; ++id) heroSkills.push_back(stat_test::HeroSkill(id));
        stat_test::Fill<game::HeroSkillManager>(heroSkills);
        stat_test::Fill<game::SkillManager>({stat_test::Skill(1)});
        stat_test::Fill<game::SceneinfoManager>({});
    }

    /// The hero model, cached in the flow under the Hero row's name so that the tower takes it.
    game::PlayerConfig* MakeHeroModel(std::vector<int32_t> counts = {1}) {
        engine::GameObject* model = engine::GameObject::Create("Hero1");
        model->SetActive(false);
        engine::GameObject* shotGo = engine::GameObject::Create("Shot", &model->transform());
        shotGo->SetLayer(game::LayerInfo::PlayerBullet());
        shotGo->transform().SetLocalPosition({0, 2, 0});
        auto* col = shotGo->AddComponent<engine::SphereCollider>();
        col->isTrigger = true;
        col->radius = 0.3f;
        auto* bullet = shotGo->AddComponent<game::BulletBase>();
        bullet->mId = kShotId;
        engine::GameObject* checkGo = engine::GameObject::Create("Check", &model->transform());
        auto* check = checkGo->AddComponent<game::PlayerShootCheck>();
        check->mCircleBallCount = std::move(counts);
        auto* config = model->AddComponent<game::PlayerConfig>();
        config->mBullet = bullet;
        config->mCheck = check;
        game::GameManager::Instance()->mHeros["Hero1"] = model;
        return config;
    }

    /// The battle root with the tower at the origin; the game is running.
    /// Without `counts` the tower loads the shipped model of the Hero row ("Hero1").
    game::PlayerBase* MakeTower(std::vector<int32_t> counts = {1}, bool shippedModel = false) {
        if (!shippedModel) MakeHeroModel(std::move(counts));
        engine::GameObject* root = engine::GameObject::Create("Level");
        root->SetActive(false);
        engine::GameObject* towerGo = engine::GameObject::Create("Tower", &root->transform());
        towerGo->SetLayer(game::LayerInfo::Player());
        auto* range = towerGo->AddComponent<engine::SphereCollider>();
        range->isTrigger = true;
        tower = towerGo->AddComponent<game::PlayerBase>();
        tower->mRange = range;
        tower->mWeapons = &weapons;
        level = root->AddComponent<game::LevelBase>();
        root->SetActive(true);
        StepFrames(2);
        return tower;
    }

    TestEnemy* MakeEnemy(engine::Vector3 pos, float health = 100) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->SetLayer(game::LayerInfo::Enemy());
        go->transform().SetPosition(pos);
        auto* col = go->AddComponent<engine::CapsuleCollider>();
        col->radius = 0.5f;
        col->height = 2;
        col->isTrigger = true;
        auto* e = go->AddComponent<TestEnemy>();
        e->mHealth = health;
        return e;
    }

    static engine::Collider& ColliderOf(game::EnemyBase* e) { return *e->gameObject()->GetComponent<engine::Collider>(); }

    CountingWeapons weapons;
    game::PlayerBase* tower = nullptr;
    game::LevelBase* level = nullptr;
};

}  // namespace hero_test
