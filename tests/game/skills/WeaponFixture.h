#pragma once
// The shipped weapons prefab on a test tower: every launcher and area skill as the battlefields
// carry them, with enemies that record their hits and can be bosses, elites or weak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Time.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/BufferPool.h"
#include "game/skills/launchers/TowerWeapons.h"
#include "tests/game/battle/hero/HeroFixture.h"

namespace weapon_test {

/// A recording enemy whose kind and spawn health the test sets.
class KindEnemy : public hero_test::TestEnemy {
public:
    void SetKind(bool boss, bool elite) {
        _data.is_BOSS = boss;
        _data.is_Elite = elite;
    }
    void SetMaxHealth(float health) {
        _maxHealth = health;
        mHealth = health;
    }
    struct Hit {
        float damage;
        bool isKill;
        int effect;
        bool critical;
    };
    std::vector<Hit> all;
    void AttackDamage(float damage, bool isKill, int effect, bool isCR) override {
        all.push_back({damage, isKill, effect, isCR});
        TestEnemy::AttackDamage(damage, isKill, effect, isCR);
    }
    int speedCalls = 0;
    bool lastFieldSlow = false, lastBallSlow = false;
    void UpdateSpeed(bool isFiledSlow, bool isBallSlow) override {
        ++speedCalls;
        lastFieldSlow = isFiledSlow;
        lastBallSlow = isBallSlow;
        EnemyBase::UpdateSpeed(isFiledSlow, isBallSlow);
    }
};

class WeaponTest : public hero_test::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        game::RunDamageRecord::Clear();
        MakeTower();
        auto prefab = engine::Catalogue::Get().GetPrefab("Assets/UIKit/Res/Lvobjs/Skills/Weapons.lvobj");
        ASSERT_TRUE(prefab);
        engine::GameObject* go = engine::Instantiate(*prefab, tower->transform());
        ASSERT_NE(go, nullptr);
        StepFrames(1);
        hub = go->GetComponent<game::TowerWeapons>();
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(tower->mWeapons, hub);
        stats().CRI = 0;  // rolls only where a test asks for them
        // The hero's own shots stay out of the way: nothing is ever in its range.
        stats().ARA = 0;
        tower->mRange->radius = 0;
    }

    game::PlayerDamgaInfoModle& stats() { return tower->mDataModel; }

    KindEnemy* Enemy(engine::Vector3 pos, float health = 1000) {
        engine::GameObject* go = engine::GameObject::Create("Enemy");
        go->SetLayer(game::LayerInfo::Enemy());
        go->transform().SetPosition(pos);
        auto* col = go->AddComponent<engine::CapsuleCollider>();
        col->radius = 0.5f;
        col->height = 2;
        col->isTrigger = true;
        auto* e = go->AddComponent<KindEnemy>();
        e->SetMaxHealth(health);
        return e;
    }

    /// Objects made for `key` that are out of the pool.
    static size_t Out(const std::string& key) {
        game::BufferPool* pool = game::BufferPool::instance();
        return pool->InUseCount(key) - pool->FreeCount(key);
    }

    /// The live objects with component T under the game flow's root (where weapons are made).
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (engine::Transform* c : game::GameManager::Instance()->transform()->children())
            if (c->gameObject()->activeSelf())
                if (T* t = c->gameObject()->GetComponent<T>()) out.push_back(t);
        return out;
    }

    /// Steps `seconds` of game time (the battle runs at the profile's time scale).
    void StepGame(double seconds) {
        const float scale = engine::Time::timeScale();
        StepSeconds(scale > 0 ? seconds / scale : seconds);
    }

    static double Damage(game::DamageSource source) { return game::RunDamageRecord::Get(source); }

    game::TowerWeapons* hub = nullptr;
};

}  // namespace weapon_test
