// The battle under its worst load, every game rule and engine system except drawing: scene 1
// as shipped, 300 enemies of every kind walking to the tower and attacking it (melee blows and
// homing shots), 2 000 hero shots in flight (topped up as they hit), coins thrown and swept,
// hit effects. One frame per iteration at 60 frames a second.
// Counters: ms_per_frame, allocs_per_frame (steady state, after the pools have grown),
// warm_up_frames (the frames stepped before the timed ones). A row's repetitions play the same
// battle frame for frame: each boots a freshly reset world.
//
// BM_SceneOneLevel plays the first normal level of scene 1 headless, as the game does, and
// reports sim_speed_x: seconds of play per second of computer time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/battle/drops/CoinManager.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/enemies/EnemyBulletBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/hero/PlayerShot.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/UtilsLog.h"
#include "game/skills/launchers/PlayerArrowCtrl.h"
#include "game/skills/launchers/PlayerMultiArrowCtrl.h"
#include "game/skills/launchers/PlayerTimeBombCtrl.h"
#include "game/ui/guide/GuideUI.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemies = 300, kShots = 2000;

struct Rng {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

/// Tables and scene 1 in a fresh world; false (with a message) when something is missing.
bool BootSceneOne(benchmark::State& state) {
    World::Reset();
    // The pools outlive a world; a fresh battle starts with empty ones.
    game::BufferPool::Depose();
    game::EffectManager::Depose();
    game::LayerInfo::DefineGameLayers();
    game::RandomUtil::Seed(1);
    Tweens::SetCapacity(4096, 64);
    const auto errors = game::ConfigTables::LoadAllFromDirectory(SPIREWARDEN_CONTENT_DIR);
    if (!errors.empty()) {
        state.SkipWithError(("tables: " + errors.front()).c_str());
        return false;
    }
    // As the play button does: the flow picks the Level row and loads the scene by address.
    game::GameManager* gm = game::GameManager::Instance();
    World::Get().StepFrames(2, kFrame);
    // The tutorial is behind this player: its battle lessons would hold the battle still until a
    // stroke is drawn, and a held battle measures nothing.
    for (int32_t step = 0; step < game::GuideUI::kPromptCount; ++step)
        game::UserInfoManager::Instance()->_data.mGuideStep[step] = 1;
    gm->SetGameState(game::GameType::None);
    for (int i = 0; i < 600 && !(game::LevelBase::Current() && gm->currentGameType() == game::GameType::Gameing); ++i)
        World::Get().StepFrames(1, kFrame);
    World::Get().StepFrames(5, kFrame);  // the hero model arrives
    game::LevelBase* level = game::LevelBase::Current();
    if (!level || !level->mPlayer || !level->mEnemyCtrl) {
        state.SkipWithError("scene 1 has no battle root with tower and spawner");
        return false;
    }
    return true;
}

class Stress {
public:
    game::LevelBase* level = game::LevelBase::Current();
    game::PlayerBase* tower = level->mPlayer;
    game::EnemyControl* ctrl = level->mEnemyCtrl;
    game::CoinManager* coins = nullptr;
    std::vector<game::EnemyBase*> enemies;
    std::vector<std::string> kinds;
    Rng rng{7};
    int frame = 0;

    explicit Stress(float bounces, int count = kEnemies) {
        std::vector<game::CoinManager*> found;
        World::Get().FindObjectsOfType<game::CoinManager>(found, false);
        if (!found.empty()) coins = found.front();
        for (game::EnemyBase* t : ctrl->mEnemies)
            if (t && !t->mData().is_BOSS) kinds.push_back(std::to_string(t->mId));
        // An endless battle: neither side may fall, and the hero shoots at its usual rate.
        tower->mDataModel.HP = 1e12f;
        tower->mHealth = 1e12f;
        tower->mDataModel.BNU = bounces;  // with 1 every hit also runs the jump search
        enemies.reserve(size_t(count));
        for (int i = 0; i < count; ++i) Spawn(kinds[size_t(i) % kinds.size()]);
    }

    void Spawn(const std::string& key) {
        game::EnemyBase* e = nullptr;
        game::BufferPool* pool = game::BufferPool::instance();
        pool->GetItem<game::EnemyBase>(key, [&e](game::EnemyBase* b) { e = b; });
        if (!e) pool->CreatItem(ctrl, key, [&e](GameObject* go) { e = go ? go->GetComponent<game::EnemyBase>() : nullptr; });
        if (!e) return;
        const float a = rng.Range(0, 6.2831853f), r = rng.Range(6, 26);
        e->gameObject()->transform().SetPosition({std::cos(a) * r, 0, std::sin(a) * r});
        e->SetDes(tower->transform());
        e->mHealth = 1e12f;
        enemies.push_back(e);
    }

    /// Every enemy hit at once, as a shock wave through the whole crowd does: each starts its
    /// hit reaction, so the routines' frames are carved for the crowd before any frame is timed
    /// rather than on some later frame where more enemies react together than ever before.
    void HitEveryEnemyOnce() {
        for (game::EnemyBase* e : enemies) e->AttackDamage(0, false, -1, false);
    }

    /// Every enemy's coins thrown at once, as when the whole field is swallowed together: the
    /// coin pool has grown for the worst burst before any frame is timed.
    void DropEveryEnemysCoins() {
        if (!coins) return;
        for (game::EnemyBase* e : enemies) coins->Drop(e->transform()->position(), false);
    }

    /// The tower's own launch (PlayerBase::Shoot) without its sound: 2 000 launches a second
    /// would pile up sound players that a real battle never asks for.
    void Launch(game::EnemyBase* des) {
        game::PlayerShot* shot = nullptr;
        game::BufferPool* pool = game::BufferPool::instance();
        pool->GetItem<game::PlayerShot>(tower->ShotKey(), [&shot](game::PlayerShot* s) { shot = s; });
        if (!shot)
            pool->CreatItem(tower, tower->ShotKey(), [&shot](GameObject* go) {
                shot = go ? go->GetComponent<game::PlayerShot>() : nullptr;
            });
        if (!shot) return;
        const float a = rng.Range(0, 6.2831853f);
        shot->transform()->SetPositionAndRotation({std::cos(a) * 2, 6, std::sin(a) * 2},
                                                  Quaternion::Euler(0, a * 57.29578f, 0));
        shot->SetShootSpeed(tower->mDataModel.BTS);
        shot->InitShootFrom(tower->mDataModel.BaseATK(), tower->mDataModel.CRI, tower->mDataModel.CRF, des);
        shot->gameObject()->SetActive(true);
    }

    /// Enemy shots made so far, over every kind (a steady battle stops making them).
    size_t EnemyShotsMade() const {
        size_t n = 0;
        for (game::EnemyBase* t : ctrl->mEnemies)
            if (t) n += game::BufferPool::instance()->InUseCount(game::EnemyBulletBase::PoolKey(t->mId));
        return n;
    }

    int ShotsInFlight() const {
        game::BufferPool* pool = game::BufferPool::instance();
        return int(pool->InUseCount(tower->ShotKey())) - int(pool->FreeCount(tower->ShotKey()));
    }

    /// Before each frame: shots topped up to 2 000, now and then a death's worth of coins.
    void Feed() {
        ++frame;
        for (int n = ShotsInFlight(); n < kShots; ++n) Launch(enemies[size_t(rng.Next() * float(enemies.size())) % enemies.size()]);
        if (coins && frame % 4 == 0) {
            game::EnemyBase* e = enemies[size_t(frame / 4) % enemies.size()];
            coins->Drop(e->transform()->position(), false);
        }
        for (game::EnemyBase* e : enemies) e->mHealth = 1e12f;
        KeepTheLevelGoing();
    }

    /// The level must not end: the spawner's own enemies live too, and kills are not counted.
    /// A level won in the middle of a row would leave it timing a battle held by the skill choice.
    void KeepTheLevelGoing() {
        for (game::EnemyBase* e : ctrl->mCurrenLevelEnemies()) e->mHealth = 1e12f;
        ctrl->mCurrentKillCount = 0;
    }

    /// Fails the row when the battle stopped, so no figure of a held battle is reported.
    static bool StillFighting(benchmark::State& state) {
        if (game::GameManager::Instance()->currentGameType() == game::GameType::Gameing) return true;
        state.SkipWithError("the battle stopped during the row (the level ended or the tower fell)");
        return false;
    }
};

/// Steps `frame` (the row's feed and one world frame) for at least `frames` frames and then on
/// until half a minute of battle has gone by without an allocation, at most as long again: a
/// pool that a rare burst grows (more shots in flight, more effects at once than ever before)
/// grows here rather than in a timed frame. The first repetition of a row settles its length
/// and the later ones warm up exactly as long, so every repetition times the same frames of the
/// same battle (later ones find the process's own caches grown and would stop sooner).
/// Returns the frames stepped.
template <typename Frame>
int WarmUp(const std::string& row, int frames, Frame&& frame) {
    static std::map<std::string, int> settled;
    constexpr int kQuietFrames = 1800;
    const auto known = settled.find(row);
    if (known != settled.end()) {
        for (int i = 0; i < known->second; ++i) frame();
        return known->second;
    }
    uint64_t allocs = bench::AllocationCount();
    int quiet = 0, stepped = 0;
    while (stepped < frames || (quiet < kQuietFrames && stepped < 2 * frames)) {
        frame();
        ++stepped;
        const uint64_t now = bench::AllocationCount();
        quiet = now == allocs ? quiet + 1 : 0;
        allocs = now;
    }
    settled[row] = stepped;
    return stepped;
}

/// Two volleys at once from every launcher of kind T in the battle.
template <typename T>
void FireTwice() {
    std::vector<T*> launchers;
    World::Get().FindObjectsOfType<T>(launchers, false);
    for (T* launcher : launchers)
        for (int volley = 0; volley < 2; ++volley) launcher->Shoot();
}

/// Times the frames a row steps and counts what they allocate.
struct FrameMeter {
    double ms = 0;
    uint64_t allocs = 0;
    int64_t frames = 0;

    void Step(World& world) {
        const uint64_t before = bench::AllocationCount();
        bench::TraceAllocations(true);
        const auto t0 = std::chrono::steady_clock::now();
        world.StepFrames(1, kFrame);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        bench::TraceAllocations(false);
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["ms_per_frame"] = ms / double(frames);
        state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    }
};

/// `count` enemies against the 2 000 topped-up shots, each shot bouncing `bounces` times.
void RunStress(benchmark::State& state, float bounces, int count) {
    game::UtilsLog::isDebug = false;
    if (!BootSceneOne(state)) return;
    Stress stress(bounces, count);
    if (stress.enemies.size() != size_t(count)) {
        state.SkipWithError("the spawner made fewer enemies than asked");
        return;
    }
    World& world = World::Get();
    stress.HitEveryEnemyOnce();
    // Ninety seconds at least: every pool, list and buffer at its steady size.
    const int warmUp = WarmUp("stress/" + std::to_string(bounces) + "/" + std::to_string(count), 5400, [&] {
        stress.Feed();
        world.StepFrames(1, kFrame);
    });
    FrameMeter meter;
    double inFlight = 0;
    const size_t enemyShotsBefore = stress.EnemyShotsMade();
    for (auto _ : state) {
        stress.Feed();
        inFlight += stress.ShotsInFlight();
        meter.Step(world);
    }
    if (!Stress::StillFighting(state)) return;
    meter.Report(state);
    state.counters["us_per_enemy"] = meter.ms * 1000.0 / double(meter.frames) / double(count);
    state.counters["shots_in_flight"] = inFlight / double(meter.frames);
    state.counters["enemy_shots_made"] = double(stress.EnemyShotsMade() - enemyShotsBefore);
    state.counters["enemies"] = double(stress.ctrl->mCurrenLevelEnemies().size() + stress.enemies.size());
    state.counters["warm_up_frames"] = warmUp;
    World::Reset();
}

void BM_BattleStress(benchmark::State& state) { RunStress(state, static_cast<float>(state.range(0)), kEnemies); }
// Argument: the main shot's bounces (0 as a run starts; 1 adds a sphere query to every hit).
BENCHMARK(BM_BattleStress)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(0)->Arg(1);


// The same battle with every weapon of the skill cards switched on at its highest count, as the
// cards give them (each weapon card taken as often as the Skill table allows): rings of 32
// arrows every 1.7 s, six side arrows with every hero shot, the rebound ball, three bombs every
// 3 s, arrow showers, the field at its widest with triangle zones and two black holes at a time,
// four orbiting balls and a shock wave every 3 s. Ordinary enemies a black hole swallows are
// sent in again, so 300 stay on the field. Argument: 1 adds the 2 000 topped-up hero shots of
// BM_BattleStress, 0 leaves the hero to its own attack.
void BM_BattleStressAllWeapons(benchmark::State& state) {
    game::UtilsLog::isDebug = false;
    if (!BootSceneOne(state)) return;
    Stress stress(0);
    if (stress.enemies.size() != size_t(kEnemies)) {
        state.SkipWithError("the spawner made fewer enemies than asked");
        return;
    }
    game::PlayerDamgaInfoModle& stats = stress.tower->mDataModel;
    for (int id : {101, 21, 22, 23, 30, 31, 32, 50, 51, 60, 61, 70, 71, 80, 81, 82, 83, 84, 85, 86, 87, 90, 91, 92, 93, 94,
                   95, 96, 97}) {
        const game::SkillBean* card = game::SkillManager::Instance()->GetDataWithId(id);
        if (!card) {
            state.SkipWithError(("the Skill table has no card " + std::to_string(id)).c_str());
            return;
        }
        for (int n = 0; n < card->Cards; ++n) stats.UpdateInfo(*card);
    }
    stats.HP = 1e12f;
    stress.tower->mHealth = 1e12f;
    const bool topUp = state.range(0) != 0;
    World& world = World::Get();
    auto frame = [&] {
        if (topUp) {
            stress.Feed();
        } else {
            ++stress.frame;
            for (game::EnemyBase* e : stress.enemies) e->mHealth = 1e12f;
        }
        stress.KeepTheLevelGoing();
        // Swallowed enemies come back through the pool, as the spawner would send new ones.
        for (size_t i = 0; i < stress.enemies.size(); ++i) {
            game::EnemyBase* e = stress.enemies[i];
            if (e->gameObject()->activeSelf()) continue;
            stress.enemies[i] = stress.enemies.back();
            stress.enemies.pop_back();
            const std::string key = std::to_string(e->mId);
            game::BufferPool::instance()->EnQueuePool(key, e->gameObject());  // the bench's own, not the spawner's
            stress.Spawn(key);
        }
    };
    stress.HitEveryEnemyOnce();
    stress.DropEveryEnemysCoins();  // black holes swallow in bursts
    // A volley of each launcher on top of one still in flight: the most a slow volley and the
    // next one ever keep out at once.
    FireTwice<game::PlayerArrowCtrl>();
    FireTwice<game::PlayerMultiArrowCtrl>();
    FireTwice<game::PlayerTimeBombCtrl>();
    // Three minutes at least: besides the pools, every enemy has shown each of its hit effects once.
    const int warmUp = WarmUp("weapons/" + std::to_string(state.range(0)), 10800, [&] {
        frame();
        world.StepFrames(1, kFrame);
    });
    FrameMeter meter;
    const double before0 = game::RunDamageRecord::Get(game::DamageSource::ring);
    for (auto _ : state) {
        frame();
        meter.Step(world);
    }
    if (!Stress::StillFighting(state)) return;
    meter.Report(state);
    const double frames = double(meter.frames);
    state.counters["shots_in_flight"] = stress.ShotsInFlight();
    state.counters["enemies"] = double(stress.enemies.size());
    state.counters["warm_up_frames"] = warmUp;
    state.counters["gameing"] = game::GameManager::Instance()->currentGameType() == game::GameType::Gameing ? 1 : 0;
    state.counters["ring_damage_per_frame"] =
        (game::RunDamageRecord::Get(game::DamageSource::ring) - before0) / frames;
    World::Reset();
}
BENCHMARK(BM_BattleStressAllWeapons)->Unit(benchmark::kMillisecond)->Iterations(600)->Arg(0)->Arg(1);

// The first normal level of scene 1, headless at the profile's game speed, until it is won
// or lost (or ten minutes of play).
void BM_SceneOneLevel(benchmark::State& state) {
    game::UtilsLog::isDebug = false;
    double played = 0, wall = 0;
    int won = 0;
    for (auto _ : state) {
        if (!BootSceneOne(state)) return;
        World& world = World::Get();
        game::GameManager* gm = game::GameManager::Instance();
        const auto t0 = std::chrono::steady_clock::now();
        int frames = 0;
        while (gm->currentGameType() == game::GameType::Gameing && frames < 60 * 600) {
            world.StepFrames(1, kFrame);
            ++frames;
            if (getenv("HERO_TRACE") && frames % 600 == 0) {
                auto* lv = game::LevelBase::Current();
                fprintf(stderr, "t=%d alive=%zu kills=%d total=%d hero=%.1f enemiesInRange=%zu player=%p range=%p\n", frames / 60,
                        lv->mEnemyCtrl->mCurrenLevelEnemies().size(), lv->mEnemyCtrl->mCurrentKillCount,
                        lv->mEnemyCtrl->mTotalEnemyCount(), lv->mPlayer->mHealth, lv->mPlayer->Enemies().size(),
                        (void*)lv->mPlayer->mPlayer, (void*)lv->mPlayer->mRange);
            }
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        played += frames * kFrame;
        won += gm->currentGameType() == game::GameType::GameSuccess ? 1 : 0;
        World::Reset();
    }
    state.counters["sim_speed_x"] = played / wall;
    state.counters["seconds_played"] = played / double(state.iterations());
    state.counters["won"] = double(won) / double(state.iterations());
}
BENCHMARK(BM_SceneOneLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

// Last of the rows: a crowd of thousands leaves the process's allocator and caches in a state
// that the rows after it would otherwise inherit.
// The same battle as the crowd grows: 100 to 3 000 enemies against the 2 000 shots. The cost
// of one more enemy should stay flat as the field fills, and a crowd of any size should
// allocate nothing once its pools have grown.
void BM_BattleStressScale(benchmark::State& state) { RunStress(state, 0, int(state.range(0))); }
BENCHMARK(BM_BattleStressScale)->ArgName("enemies")->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
