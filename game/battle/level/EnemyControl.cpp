/*
 * Turns a Level row into timed spawns and decides when the battle is won. BeginGame resets the
 * registry and starts one routine, which takes enemies from the pool by kind key, places them and
 * sends them towards the tower; GetData supplies the copies. A kill is counted when dying begins,
 * but the registry lets go of an enemy only when dying ends, and a win needs both the full count
 * and an empty registry. Extra births raise the planned total and failed spawns lower it, so the
 * two must stay in step.
 */
#include "game/battle/level/EnemyControl.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/enemies/EnemyBorn.h"
#include "game/battle/enemies/EnemyDebuff.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UICache.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/RandomUtil.h"
#include "game/services/SDKManager.h"

namespace game {

namespace {

// Drops empty parts, so positions count only the non-empty ones. For "7;8;" the parts start at 0,
// 2 and 4; the last is empty and skipped, and start then passes the size, which ends the loop.
std::vector<std::string> SplitList(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        if (!part.empty()) out.push_back(std::move(part));
        start = end + 1;
    }
    return out;
}

// The whole text must be one number once outer spaces are gone: " 12 " gives 12, while "", "12a",
// "1.5" and values beyond int32_t fail. After "12a" out already holds 12, so callers must test the
// result first.
bool ParseTrimmedWhole(std::string_view text, int32_t& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && p == text.data() + text.size();
}

}  // namespace

void EnemyControl::Reflect(engine::Reflector<EnemyControl>& r) {
    r.Field("mEnemies", &EnemyControl::mEnemies)
        .Field("mBornPos", &EnemyControl::mBornPos)
        .Field("mDebuffEnemyBornRange", &EnemyControl::mDebuffEnemyBornRange);
}
SW_COMPONENT(EnemyControl)

// ------------------------------------------------------------------ life cycle

void EnemyControl::Awake() {
    _enemiesId.clear();
    for (EnemyBase* e : mEnemies) _enemiesId.push_back(e ? e->mId : -1);
    for (size_t i = 0; i < mEnemies.size(); ++i)
        if (!mEnemies[i]) PlatformLog::LogError("EnemyControl: enemy template " + std::to_string(i) + " of mEnemies is missing");
    if (mBornPos.empty())
        PlatformLog::LogError("EnemyControl on \"" + gameObject()->name() +
                              "\": the scene has no spawn areas (mBornPos); enemies appear at the centre");
    GameEvent::OnEnemyBeginDead.Add(this, &EnemyControl::OnEnemyBeginDead);
    GameEvent::OnEnemyDead.Add(this, &EnemyControl::OnEnemyDead);
    GameEvent::OnLevleFailed.Add(this, &EnemyControl::OnLevleFailed);
    _subscribed = true;
    _enemyBases.reserve(256);
}

void EnemyControl::OnDestroy() {
    if (!_subscribed) return;
    GameEvent::OnEnemyBeginDead.Remove(this, &EnemyControl::OnEnemyBeginDead);
    GameEvent::OnEnemyDead.Remove(this, &EnemyControl::OnEnemyDead);
    GameEvent::OnLevleFailed.Remove(this, &EnemyControl::OnLevleFailed);
    _subscribed = false;
}

// ------------------------------------------------------------------ levels

void EnemyControl::BeginGame() { BeginGame(GameManager::Instance()->mLevelBean()); }

// Listeners of OnGameBegin run before ResetAll and so can still see the preceding level's
// registry. The reset must come before the new routine starts, because it stops the old one, which
// would otherwise go on spawning beside it.
void EnemyControl::BeginGame(const LevelBean& level) {
    GameEvent::OnGameBegin.Raise();
    ResetAll();
    _level = level;
    _hasLevel = true;
    _reportedMissing.clear();
    _totalCount = _level.Wave * _level.Count;
    mCurrentKillCount = 0;
    _waveWait = static_cast<float>(_level.Duration);
    mSpeedRate = 1;
    _wave = 0;
    _eliteIds.clear();
    _eliteCounts.clear();
    if (!_level.Elite_Id.empty()) {
        _eliteIds = SplitList(_level.Elite_Id, ';');
        _eliteCounts = SplitList(_level.Elite_Num, ';');
    }
    _sequence = StartRoutine(SpawnSequence());
}

// Stops the routine first so that nothing new is registered once the lists are empty. The
// counters, the level row and pending guide prompts are left alone; EndGuideCheck cancels the
// prompts.
void EnemyControl::ResetAll() {
    if (_sequence) StopRoutine(_sequence);
    _sequence = {};
    // Hiding an enemy never reaches back into the registry, so walking it here is safe.
    for (EnemyBase* e : _enemyBases) {
        if (!e) continue;
        e->gameObject()->SetActive(false);
        BufferPool::instance()->EnQueuePool(e->poolKey().empty() ? std::to_string(e->mId) : e->poolKey(), e->gameObject());
    }
    _enemyBases.clear();
    for (auto& [type, list] : _allDeBuffInfo) list.clear();
    mSpeedRate = 1;
}

int32_t EnemyControl::EliteCount(size_t k) const {
    int32_t n = 0;
    if (k >= _eliteCounts.size() || !ParseTrimmedWhole(_eliteCounts[k], n) || n < 0) return 0;
    return n;
}

// After an opening second, each step is followed by a wait of the row's Duration. With Wave 3,
// Count 10, Duration 20 and a boss due in wave 2, the plan is 31: ten enemies at 1 s, the boss at
// 21 s, ten at 41 s and ten at 61 s. The boss and the elites each push the rest of the plan back
// by one wait.
engine::Routine EnemyControl::SpawnSequence() {
    co_await engine::Wait::Seconds(1.0f);
    _enemyBases.clear();
    // The boss and the elites join the total before the first spawn, so clearing the regular
    // enemies cannot pass for a win while these are still due.
    if (_level.BOSS_Id > 0) _totalCount += 1;
    // Counts that do not read are reported once and taken as none, so the plan stays winnable.
    for (size_t k = 0; k < _eliteIds.size(); ++k) {
        int32_t n = 0;
        if (k >= _eliteCounts.size() || !ParseTrimmedWhole(_eliteCounts[k], n) || n < 0)
            PlatformLog::LogError("Level row " + std::to_string(_level.Id) + ": Elite_Num \"" + _level.Elite_Num +
                                  "\" has no whole count for elite " + _eliteIds[k]);
        _totalCount += EliteCount(k);
    }
    const std::string bossKey = std::to_string(_level.BOSS_Id);
    for (int32_t i = 0; i < _level.Wave; ++i) {
        _wave = i;
        // BOSS_appear and Elite_appear count waves from 1 while i counts from 0: a value of 3 is
        // met when i is 2.
        if (_level.BOSS_Id > 0 && _level.BOSS_appear == i + 1) {
            SpawnOne(bossKey);
            co_await engine::Wait::Seconds(_waveWait);
        }
        if (!_eliteIds.empty() && _level.Elite_appear == i + 1) {
            for (size_t k = 0; k < _eliteIds.size(); ++k) {
                const int32_t n = EliteCount(k);
                for (int32_t c = 0; c < n; ++c) SpawnOne(_eliteIds[k]);
            }
            co_await engine::Wait::Seconds(_waveWait);
        }
        for (int32_t c = 0; c < _level.Count; ++c)
            SpawnOne(MonsterGroupManager::Instance()->GetRandomMonsterIdWithGroup(_level.Group));
        // The zero-based index is passed on, so the guide wave ids in the config count from 0,
        // unlike the appear columns.
        GuideCheck(i);
        co_await engine::Wait::Seconds(_waveWait);
    }
    // Reached only after the last wave's wait, so isSpawning holds for one more Duration after the
    // final spawn.
    _sequence = {};
}

// ------------------------------------------------------------------ spawning

int EnemyControl::TemplateIndex(const std::string& key) const {
    // Keys are compared as numbers, so " 7" finds mId 7, and the first of duplicate ids wins. The
    // pointer test keeps the key "-1" from matching an empty slot.
    int32_t id = 0;
    if (!ParseTrimmedWhole(key, id)) return -1;
    for (size_t i = 0; i < _enemiesId.size(); ++i)
        if (_enemiesId[i] == id && mEnemies[i]) return static_cast<int>(i);
    return -1;
}

void EnemyControl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    const int index = TemplateIndex(key);
    if (index < 0) {
        callBack(nullptr);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(mEnemies[static_cast<size_t>(index)]->gameObject(),
                                                   GameManager::Instance()->transform());
    callBack(copy);
}

// Tries the pool, then a new copy; the template test in between lets an unknown kind be reported
// by name. Both lambdas write to a local by reference, so they must run before the pool call
// returns.
EnemyBase* EnemyControl::TakeEnemy(const std::string& key) {
    EnemyBase* enemy = nullptr;
    BufferPool::instance()->GetItem<engine::GameObject>(key, [&](engine::GameObject* go) {
        enemy = go ? go->GetComponent<EnemyBase>() : nullptr;
    });
    if (enemy) return enemy;
    if (TemplateIndex(key) < 0) {
        // Reported once per kind and level; the caller takes it off the plan so the level can end.
        if (std::find(_reportedMissing.begin(), _reportedMissing.end(), key) != _reportedMissing.end()) return nullptr;
        _reportedMissing.push_back(key);
        PlatformLog::LogError("Level row " + std::to_string(_level.Id) + ": monster kind \"" + key +
                              "\" has no enemy template in mEnemies of scene object \"" + gameObject()->name() + "\"");
        return nullptr;
    }
    BufferPool::instance()->CreatItem(this, key, [&](engine::GameObject* go) {
        enemy = go ? go->GetComponent<EnemyBase>() : nullptr;
    });
    return enemy;
}

// Picks a point in a box along the world axes; the area's rotation is not read. Centre (10, 0, 5)
// with scale (4, 1, 2) gives x from 8 to 12 and z from 4 to 6. The scale is reset because a pooled
// enemy may still have the 0.7 from BornOtherEnemy.
void EnemyControl::PlaceInArea(EnemyBase* enemy) {
    engine::Transform& t = enemy->gameObject()->transform();
    t.SetLocalScale({1, 1, 1});
    if (mBornPos.empty()) {
        t.SetPosition({0, 0, 20});
        return;
    }
    engine::Transform* area = *RandomUtil::GetRandomItemFromList(mBornPos);
    const engine::Vector3 c = area ? area->position() : engine::Vector3{};
    const engine::Vector3 s = area ? area->localScale() : engine::Vector3{};
    const float x = RandomUtil::RandomFromRange(-0.5f * s.x, 0.5f * s.x);
    const float z = RandomUtil::RandomFromRange(-0.5f * s.z, 0.5f * s.z);
    t.SetPosition({c.x + x, c.y, c.z + z});
}

void EnemyControl::SpawnOne(const std::string& key) {
    _key = key;
    EnemyBase* enemy = TakeEnemy(_key);
    if (!enemy) {
        // What cannot be spawned cannot be killed: the plan shrinks with it.
        --_totalCount;
        // Lowering the total can itself complete the plan; if the other enemies are already gone,
        // no later death would trigger this check.
        CheckWon();
        return;
    }
    _enemyBases.push_back(enemy);
    PlaceInArea(enemy);
    engine::Transform* tower = TowerTarget();
    if (auto* born = dynamic_cast<EnemyBorn*>(enemy)) {
        born->SetDes(tower, false, true);
        return;
    }
    // Replaces the position from PlaceInArea with one on a ring around the world origin: angle 0
    // and radius 4 give (4, 0, 0).
    if (auto* debuff = dynamic_cast<EnemyDebuff*>(enemy)) {
        _allDeBuffInfo[debuff->mCurrentType].push_back(debuff);
        const float angle = RandomUtil::RandomFromRange(0.0f, 2.0f * engine::Mathf::PI);
        const float radius = RandomUtil::RandomFromRange(mDebuffEnemyBornRange.x, mDebuffEnemyBornRange.y);
        enemy->gameObject()->transform().SetPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
    }
    enemy->SetDes(tower);
}

// These enemies are not in the Level row, so the total grows with the registry; otherwise their
// kills would stand in for planned ones and the win could come early. A key that yields no enemy
// changes nothing.
void EnemyControl::BornOtherEnemy(engine::Vector3 pos, const std::string& key) {
    EnemyBase* enemy = TakeEnemy(key);
    if (!enemy) return;
    _enemyBases.push_back(enemy);
    _totalCount += 1;
    engine::Transform& t = enemy->gameObject()->transform();
    t.SetLocalScale({0.7f, 0.7f, 0.7f});
    t.SetPosition(pos);
    if (auto* born = dynamic_cast<EnemyBorn*>(enemy)) born->SetDes(TowerTarget(), true, false);
}

engine::Transform* EnemyControl::TowerTarget() const {
    LevelBase* level = LevelBase::Current();
    if (level && level->mPlayer) return level->mPlayer->transform();
    return mTarget;
}

// ------------------------------------------------------------------ kills

bool EnemyControl::InRegistry(const EnemyBase* enemy) const {
    return std::find(_enemyBases.begin(), _enemyBases.end(), enemy) != _enemyBases.end();
}

void EnemyControl::OnEnemyBeginDead(EnemyBase& enemy) {
    if (InRegistry(&enemy)) mCurrentKillCount += 1;
}

void EnemyControl::OnEnemyDead(EnemyBase& enemy) {
    if (auto* debuff = dynamic_cast<EnemyDebuff*>(&enemy)) {
        auto it = _allDeBuffInfo.find(debuff->mCurrentType);
        if (it != _allDeBuffInfo.end()) std::erase(it->second, debuff);
        // Looked at after any debuff enemy's death: once the last speed enemy has left its list,
        // the factor returns to 1. Without such a list it stays as it is.
        auto speed = _allDeBuffInfo.find(EnemyDebuffType::EnemyAddSpeed);
        if (speed != _allDeBuffInfo.end() && speed->second.empty()) mSpeedRate = 1;
    }
    auto it = std::find(_enemyBases.begin(), _enemyBases.end(), &enemy);
    if (it == _enemyBases.end()) return;
    BufferPool::instance()->EnQueuePool(enemy.poolKey().empty() ? std::to_string(enemy.mId) : enemy.poolKey(),
                                        enemy.gameObject());
    _enemyBases.erase(it);
    CheckWon();
}

// Before the first level both counts are 0 and the registry is empty, which would read as a win,
// hence _hasLevel. With 31 planned and 31 counted, one enemy still dying holds the win back. The
// state test keeps a lost battle from becoming a win.
void EnemyControl::CheckWon() {
    if (!_hasLevel || mCurrentKillCount < _totalCount || !_enemyBases.empty()) return;
    GameManager* gm = GameManager::Instance();
    if (gm->currentGameType() != GameType::Gameing) return;
    gm->SetGameState(GameType::GameSuccess);
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventLevel_Finish(_level.Id);
}

void EnemyControl::OnLevleFailed() { ResetAll(); }

// ------------------------------------------------------------------ guide prompts

void EnemyControl::GuideCheck(int wave) {
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    if (!config) return;
    const auto& steps = UserInfoManager::Instance()->_data.mGuideStep;
    struct Prompt {
        int number;
        int32_t level, wave;
        float time;
    };
    // The slot is the place of a prompt's routine in _guides, not its number: slot 1 holds prompt
    // 3 and slot 2 holds prompt 2.
    const Prompt prompts[3] = {
        {1, config->mFirLineGuideLevelId, config->mFirLineGuideWaveId, config->FirLineGuideTime},
        {3, config->mSecLineGuideGuideLevelId, config->mSecLineGuideGuideWaveId, config->SecLineGuideTime},
        {2, config->mBookGuideGuideLevelId, config->mBookGuideGuideWaveId, config->BookGuideTime},
    };
    for (int slot = 0; slot < 3; ++slot) {
        const Prompt& p = prompts[slot];
        if (steps.count(p.number)) continue;
        if (_level.Id == p.level && wave == p.wave) RestartGuide(slot, p.number, p.time);
    }
}

void EnemyControl::RestartGuide(int slot, int prompt, float seconds) {
    if (_guides[slot]) StopRoutine(_guides[slot]);
    _guides[slot] = StartRoutine(GuideDelay(prompt, seconds));
}

engine::Routine EnemyControl::GuideDelay(int prompt, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    GameManager* gm = GameManager::Instance();
    // A prompt that comes due while another is up is dropped, not queued.
    if (gm->mIsOnGuide) co_return;
    // A level won or lost before the delay ran out has no battle left to draw in: the lesson,
    // still not done, comes again with its level.
    if (gm->currentGameType() != GameType::Gameing) co_return;
    // Without its screen a prompt would leave the guide flag up for good and hold every later one.
    UICache* cache = UIManager::Instance()->GetUI(UIType::GuideUI);
    if (!cache || !engine::Catalogue::Get().Exists(cache->Address())) {
        PlatformLog::LogError("EnemyControl: guide prompt " + std::to_string(prompt) + " skipped: the guide screen \"" +
                              (cache ? cache->Address() : std::string("GuideUI")) + "\" is missing");
        co_return;
    }
    std::vector<std::any> data{prompt, std::function<void()>([] {})};
    UIManager::Instance()->ShowUI(UIType::GuideUI, std::any(std::move(data)));
    gm->mIsOnGuide = true;
}

void EnemyControl::EndGuideCheck() {
    for (auto& g : _guides) {
        if (g) StopRoutine(g);
        g = {};
    }
}

}  // namespace game
