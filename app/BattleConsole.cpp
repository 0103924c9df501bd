/*
 * Lets a console client watch and drive a running battle. Registration hooks two contributors into
 * the state report, one for the battle and one for the buffer pools, and adds three commands: one
 * hits the hero tower, one applies a skill card, one runs frames until asked-for conditions hold.
 * They keep no state of their own: each call starts again from the game's singletons and allows
 * for the manager or the level being absent. Contributors report absence as null or an empty
 * object, while commands throw ConsoleError with the reason.
 */
#include "app/BattleConsole.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/NumberFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/battle/stats/StatFields.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/BufferPool.h"
#include "game/skills/launchers/TowerWeapons.h"
#include "game/core/util/EnumExtentions.h"
#include "game/ui/battle/ChooseUI.h"

namespace app {

namespace {

using game::GameManager;
using game::LevelBase;

// Upper bound for HurtCommand's damage, well inside float range, so the narrowing cast there stays
// finite.
constexpr double kMaxBlow = 1e9;

// The stat table drives this: each entry pairs a code, used as the JSON key, with a pointer to
// member held in a variant. The visit reads the member in its own type, and a stat added to the
// table shows up here without a change.
nlohmann::ordered_json StatsOf(const game::PlayerDamgaInfoModle& block) {
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    for (const auto& field : game::StatFields::Battle())
        std::visit([&](auto member) { stats[std::string(field.code)] = block.*member; }, field.member);
    return stats;
}

void AddBattleToState(nlohmann::ordered_json& state) {
    // dynamic_cast of a null pointer gives null, so no manager, no level and a level that is not a
    // LevelBase all end in the same null battle.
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
    // A level may have no spawner; the three counts then read 0 and the keys stay present.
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
    // The loop stops before spell, so it relies on the weapon sources being numbered from 0
    // without gaps and standing ahead of spell in the enum.
    nlohmann::ordered_json damage = nlohmann::ordered_json::object();
    // Every weapon's source, in the record's order; the spells add theirs when they come.
    for (size_t i = 0; i < static_cast<size_t>(game::DamageSource::spell); ++i) {
        const auto source = static_cast<game::DamageSource>(i);
        damage[std::string(game::RunDamageRecord::Name(source))] = game::RunDamageRecord::Get(source);
    }
    battle["damage"] = damage;
    nlohmann::ordered_json weapons = nlohmann::ordered_json::array();
    for (const auto& w : game::TowerWeapons::SwitchedOn())
        weapons.push_back({{"name", w.name}, {"count", w.count}, {"interval", w.interval}});
    battle["weapons"] = weapons;
    battle["isShowRevive"] = level->isShowRevive;
    state["battle"] = battle;
}

void AddPoolsToState(nlohmann::ordered_json& state) {
    // Tested before instance() is called, so without a pool the report holds an empty object and
    // the key is still there.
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

// The checks run from the request to the game: ID in range, row found, battle running, hero
// present. The answer gets the card's name only after ApplyCard has succeeded.
void CardCommand(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer) {
    const auto id = static_cast<int32_t>(engine::IntegerField(command, "id", {INT32_MIN, INT32_MAX}));
    const game::SkillBean* card = game::SkillManager::Instance()->GetDataWithId(id);
    if (!card) throw engine::ConsoleError("no Skill row has ID " + std::to_string(id));
    // A LevelBase alone is not enough: the Main state is refused even while one is set.
    if (!GameManager::HasInstance() || !dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel) ||
        GameManager::Instance()->currentGameType() == game::GameType::Main)
        throw engine::ConsoleError("a card is taken in battle only, and no battle is running");
    if (!game::ChooseUI::ApplyCard(*card)) throw engine::ConsoleError("no hero is in play to take a card");
    answer["card"] = card->Name;
}

void HurtCommand(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer) {
    // A blow far beyond any health the game gives would only turn the tower's into an infinity.
    const double damage = engine::NumberField(command, "damage", {0, kMaxBlow});
    LevelBase* level = GameManager::HasInstance() ? dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel) : nullptr;
    if (!level || !level->mPlayer) throw engine::ConsoleError("no hero tower is in play to hurt");
    level->mPlayer->GetAttack(static_cast<float>(damage));
    // Read after GetAttack, so the answer carries the health as that call leaves it.
    answer["health"] = level->mPlayer->mHealth;
}

// Takes the last name in the list, or an empty string when no screen is open; the timeout message
// of StepUntilCommand uses it.
std::string LastOpenedScreen() {
    const std::vector<std::string> names = game::UIManager::OpenScreenNames();
    return names.empty() ? std::string() : names.back();
}

bool ScreenOpen(const std::string& name) {
    for (const std::string& open : game::UIManager::OpenScreenNames())
        if (open == name) return true;
    return false;
}

// Runs frames until every condition given holds: the game-flow state, an open screen, a
// battle scene present. Fails naming what did not come within the time allowed.
void StepUntilCommand(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer) {
    engine::World& world = engine::World::Get();
    // The addresses are compared: stepping by hand is allowed only when the world's current clock
    // is its virtual one.
    if (&world.clock() != &world.virtualClock())
        throw engine::ConsoleError("frames run on the real clock here; stepuntil needs --headless");
    std::optional<game::GameType> type;
    if (const auto it = command.find("gameType"); it != command.end()) {
        if (!it->is_string()) throw engine::ConsoleError("\"gameType\" must be a state's name");
        type = game::EnumNames<game::GameType>::FromName(it->get<std::string>());
        if (!type) throw engine::ConsoleError("\"gameType\" names no state: \"" + it->get<std::string>() + "\"");
    }
    // Empty stands for no screen condition, which is why an empty name in the command is refused.
    std::string screen;
    if (const auto it = command.find("screen"); it != command.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            throw engine::ConsoleError("\"screen\" must be a screen's name");
        screen = it->get<std::string>();
    }
    // A false value counts the same as leaving the field out, so it cannot be the only condition
    // given.
    const bool needBattle = command.contains("battle") && engine::RequireField<bool>(command, "battle");
    const double seconds = engine::OptionalNumberField(command, "seconds", {0, 3600, true}).value_or(120);
    if (!type && screen.empty() && !needBattle)
        throw engine::ConsoleError("give \"gameType\", \"screen\" or \"battle\" to wait for");
    // Conditions that were not given are skipped and the rest must hold in the same frame. The
    // battle condition asks only for a non-null mLevel, without the cast to LevelBase that the
    // state report makes.
    auto met = [&] {
        if (type && (!GameManager::HasInstance() || GameManager::Instance()->currentGameType() != *type)) return false;
        if (!screen.empty() && !ScreenOpen(screen)) return false;
        if (needBattle && !(GameManager::HasInstance() && GameManager::Instance()->mLevel)) return false;
        return true;
    };
    constexpr double kFrame = 1.0 / 60.0;
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one. The default 120 s gives 7200 frames, 0.01 s gives 1 (0.6 + 0.5, cut), and 0.005 s
    // gives 0, which only tests the conditions.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    int ran = 0;
    // The test comes before each single step, so conditions that already hold cost no frames and
    // the world stops at the first frame that meets them. A quit request also ends the loop.
    while (!met() && ran < frames && !engine::Application::quitRequested()) {
        world.StepFrames(1, kFrame);
        ++ran;
    }
    answer["frame"] = engine::Time::frameCount();
    answer["waited"] = ran * kFrame;
    // Tested again because the loop can also end on the frame limit or a quit.
    if (!met()) {
        // Joins only the conditions that were given: screen X with battle reads "screen X and a
        // battle scene".
        std::string what = type ? std::string("state ") + std::string(game::EnumNames<game::GameType>::Name(*type)) : "";
        if (!screen.empty()) what += (what.empty() ? "" : " and ") + std::string("screen ") + screen;
        if (needBattle) what += (what.empty() ? "" : " and ") + std::string("a battle scene");
        throw engine::ConsoleError(what + " not reached within " + std::to_string(seconds) + " s (state " +
                                   std::string(game::EnumNames<game::GameType>::Name(
                                       GameManager::HasInstance() ? GameManager::Instance()->currentGameType()
                                                                  : game::GameType::None)) +
                                   ", top screen " + LastOpenedScreen() + ")");
    }
}

}  // namespace

// Each contributor writes its own key into the state, so changing a name here does not change that
// key.
void RegisterBattleConsole() {
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("battle", AddBattleToState);
    console.AddStateContributor("pools", AddPoolsToState);
    console.Register("hurt", HurtCommand, "{\"cmd\":\"hurt\",\"damage\":D}: hit the hero tower as an enemy blow does");
    console.Register("stepuntil", StepUntilCommand,
                     "run frames until {\"gameType\":NAME}, {\"screen\":NAME} and/or {\"battle\":true} hold "
                     "(at most {\"seconds\":S} of real time, default 120)");
    console.Register("card", CardCommand, "{\"cmd\":\"card\",\"id\":N}: apply the skill card with that ID as a pick does");
}

}  // namespace app
