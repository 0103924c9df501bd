#pragma once
// A small battle: the Monster and MonsterGroup tables from rows built here, a battle root with
// its spawner, a hero tower that never wakes (its numbers are set by hand) and enemy templates
// made from the shipped enemy prefabs. Tests start levels on the spawner with their own rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/LayerInfo.h"
#include "tests/support/EngineTest.h"

namespace battle_test {

template <class Row>
std::string TableText(const std::vector<Row>& rows) {
    nlohmann::json table = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json cells = nlohmann::json::object();
        auto write = [&](const char* name, auto member) { cells[name] = row.*member; };
        Row::Columns(write);
        table.push_back(std::move(cells));
    }
    return table.dump();
}

template <class Manager>
void Fill(const std::vector<typename Manager::Row>& rows) {
    Manager* manager = Manager::InstanceWithoutLoading();
    manager->OnLoaded(TableText(rows), Manager::AssetAddress());
    ASSERT_TRUE(manager->GetLoadErrors().empty()) << manager->GetLoadErrors().front();
}

inline game::MonsterBean Monster(int id, float hp, bool ranged = false, bool boss = false, bool elite = false) {
    game::MonsterBean m;
    m.id = id;
    m.Name = "M" + std::to_string(id);
    m.HP_Rate = hp;
    m.Atk_Rate = 1.5f;
    m.Speed = 1;
    m.Atk_Spd = 1;
    m.is_ADC = ranged;
    m.is_BOSS = boss;
    m.is_Elite = elite;
    m.Bullet_speed = ranged ? 10.0f : 0.0f;
    return m;
}

inline game::LevelBean Level(int wave, int count, int duration, int group = 1) {
    game::LevelBean l;
    l.Id = 7;
    l.Theme = 1;
    l.Hp_Base = 10;
    l.Atk_Base = 2;
    l.Wave = wave;
    l.Count = count;
    l.Duration = duration;
    l.Group = group;
    l.SPD_rate = 1;
    l.time_delay = 0.5f;
    return l;
}

/// The Monster rows every battle test starts with.
inline std::vector<game::MonsterBean> Monsters() {
    return {Monster(101, 1), Monster(104, 2), Monster(105, 2), Monster(106, 1),
            Monster(111, 1, true), Monster(121, 2, true), Monster(122, 2, true),
            Monster(131, 4, false, false, true), Monster(133, 4, false, false, true),
            Monster(141, 10, false, true)};
}

/// Groups: 1 only grunts (101), 2 only splitters (105), 3 only blinkers (106), 4 shieldbearers
/// (104), 5 archers (111), 6 drummers (122), 7 totems (121), 8 bosses (141), 9 elite knights (131).
inline std::vector<game::MonsterGroupBean> Groups() {
    std::vector<game::MonsterGroupBean> rows;
    int row = 1;
    for (const char* id : {"101", "105", "106", "104", "111", "122", "121", "141", "131"}) {
        game::MonsterGroupBean g;
        g.id = row++;
        g.MonsterID = id;
        g.Weight = "1";
        rows.push_back(g);
    }
    return rows;
}

class BattleFixture : public testing_support::EngineTest {
protected:
    /// Kinds with a template; tests that need a missing kind leave one out before SetUp.
    std::vector<int> kinds{101, 104, 105, 106, 111, 121, 122, 131, 133, 141};

    void SetUp() override {
        EngineTest::SetUp();
        game::LayerInfo::DefineGameLayers();
        Fill<game::MonsterManager>(Monsters());
        Fill<game::MonsterGroupManager>(Groups());

        levelGo = engine::GameObject::Create("Level");
        levelGo->SetActive(false);
        engine::GameObject* heroGo = engine::GameObject::Create("Hero", &levelGo->transform());
        heroGo->SetActive(false);  // its numbers are set by hand; it never wakes
        hero = heroGo->AddComponent<game::PlayerBase>();
        hero->mHealth = 1000;
        hero->mDataModel.HP = 1000;
        engine::GameObject* aim = engine::GameObject::Create("EnemyShootPos", &heroGo->transform());
        aim->transform().SetLocalPosition({0, 1.5f, 0});
        hero->mEnemyShootPos = &aim->transform();

        engine::GameObject* ctrlGo = engine::GameObject::Create("Enemies", &levelGo->transform());
        ctrl = ctrlGo->AddComponent<game::EnemyControl>();
        for (int id : kinds) {
            auto prefab = engine::Catalogue::Get().GetPrefab("Assets/UIKit/Res/Lvobjs/Enemies/Enemy_" + std::to_string(id) +
                                                             ".lvobj");
            ASSERT_TRUE(prefab) << id;
            engine::GameObject* t = engine::Instantiate(*prefab, &ctrlGo->transform());
            ASSERT_TRUE(t) << id;
            t->SetActive(false);
            ctrl->mEnemies.push_back(t->GetComponent<game::EnemyBase>());
            ASSERT_TRUE(ctrl->mEnemies.back()) << id;
        }
        engine::GameObject* area = engine::GameObject::Create("Spawn", &ctrlGo->transform());
        area->transform().SetPosition(spawnAt);
        area->transform().SetLocalScale({2, 1, 2});
        ctrl->mBornPos.push_back(&area->transform());

        level = levelGo->AddComponent<game::LevelBase>();
        levelGo->SetActive(true);
        StepFrames(1);  // the root's first frame starts the (empty) level of the game flow
        engine::Time::SetTimeScale(1);
    }

    /// A trigger volume at the tower on `layer` ("PlayerItem": the body; "Player": the ranged stop).
    void AddTowerVolume(int layer, float radius) {
        engine::GameObject* go = engine::GameObject::Create("Volume", &levelGo->transform());
        go->SetLayer(layer);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->isTrigger = true;
        c->radius = radius;
    }

    void Begin(const game::LevelBean& row) { ctrl->BeginGame(row); }

    game::EnemyBase* Alive(size_t i) const { return ctrl->mCurrenLevelEnemies().at(i); }
    size_t AliveCount() const { return ctrl->mCurrenLevelEnemies().size(); }
    game::GameType State() const { return game::GameManager::Instance()->currentGameType(); }

    /// Seconds of the state's clip on the enemy's controller.
    static float ClipLength(game::EnemyBase* e, const char* state);

    engine::Vector3 spawnAt{0, 0, 30};
    engine::GameObject* levelGo = nullptr;
    game::LevelBase* level = nullptr;
    game::EnemyControl* ctrl = nullptr;
    game::PlayerBase* hero = nullptr;
};

inline float BattleFixture::ClipLength(game::EnemyBase* e, const char* state) {
    const engine::AnimatorController* c = e->mAnimator ? e->mAnimator->runtimeController() : nullptr;
    if (!c) return 0;
    for (const auto& clip : c->clips())
        if (clip.name == state) return clip.length;
    return 0;
}

}  // namespace battle_test
