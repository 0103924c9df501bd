#include "app/BattleConsole.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/battle/stats/StatFields.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/BufferPool.h"
#include "game/ui/battle/ChooseUI.h"

namespace app {

namespace {

using game::GameManager;
using game::LevelBase;

nlohmann::ordered_json StatsOf(const game::PlayerDamgaInfoModle& block) {
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    for (const auto& field : game::StatFields::Battle())
        std::visit([&](auto member) { stats[std::string(field.code)] = block.*member; }, field.member);
    return stats;
}

void AddBattleToState(nlohmann::ordered_json& state) {
    LevelBase* level = GameManager::HasInstance() ? dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel) : nullptr;
    if (!level) {
        state["battle"] = nullptr;
        return;
    }
    GameManager* gm = GameManager::Instance();
    nlohmann::ordered_json battle;
    battle["levelId"] = gm->mLevelBean().Id;
    battle["wave"] = gm->mWave();
    const game::EnemyControl* spawner = level->mEnemyCtrl;
    battle["enemies"] = spawner ? spawner->mCurrenLevelEnemies().size() : 0;
    battle["killCount"] = spawner ? spawner->mCurrentKillCount : 0;
    battle["total"] = spawner ? spawner->mTotalEnemyCount() : 0;
    battle["purse"] = {{"coin", level->mCurrentCoin}, {"diamond", level->mCurrentDiamond}};
    if (const game::PlayerBase* hero = level->mPlayer) {
        // The mana pool comes with the spells; until then only its size (the Mana stat) is known.
        battle["hero"] = {{"health", hero->mHealth},
                          {"HP", hero->mDataModel.HP},
                          {"mana", nullptr},
                          {"Mana", hero->mDataModel.Mana}};
        battle["stats"] = StatsOf(hero->mDataModel);
    } else {
        battle["hero"] = nullptr;
        battle["stats"] = nullptr;
    }
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    damage["shot"] = game::RunDamageRecord::Get(game::DamageSource::shot);
    battle["damage"] = damage;
    battle["isShowRevive"] = level->isShowRevive;
    state["battle"] = battle;
}

void AddPoolsToState(nlohmann::ordered_json& state) {
    if (!game::BufferPool::HasInstance()) {
        state["pools"] = nlohmann::ordered_json::object();
        return;
    }
    game::BufferPool* pool = game::BufferPool::instance();
    nlohmann::ordered_json pools = nlohmann::ordered_json::object();
    for (const std::string& key : pool->Keys())
        pools[key] = {{"made", pool->InUseCount(key)}, {"free", pool->FreeCount(key)}};
    state["pools"] = pools;
}

void CardCommand(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer) {
    const auto it = command.find("id");
    if (it == command.end() || !it->is_number_integer())
        throw engine::ConsoleError("\"id\" must be a whole number naming a Skill row's ID");
    const int id = it->get<int>();
    const game::SkillBean* card = game::SkillManager::Instance()->GetDataWithId(id);
    if (!card) throw engine::ConsoleError("no Skill row has ID " + std::to_string(id));
    if (!game::ChooseUI::ApplyCard(*card)) throw engine::ConsoleError("no hero is in play to take a card");
    answer["card"] = card->Name;
}

}  // namespace

void RegisterBattleConsole() {
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("battle", AddBattleToState);
    console.AddStateContributor("pools", AddPoolsToState);
    console.Register("card", CardCommand, "{\"cmd\":\"card\",\"id\":N}: apply the skill card with that ID as a pick does");
}

}  // namespace app
