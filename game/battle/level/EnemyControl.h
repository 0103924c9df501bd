#pragma once
// The wave spawner of a battle scene: for each level it spawns the Level row's enemies wave by
// wave (boss, elites, regular enemies drawn from the monster group), keeps the registry of the
// live ones, counts kills and declares the level won when every planned enemy has finished
// dying. It is also the pool's maker of enemies, copying the scene's templates.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/battle/enemies/EnemyDebuffType.h"
#include "game/core/config/LevelBean.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class EnemyBase;
class EnemyDebuff;

class EnemyControl : public BaseBehaviour, public BufferPoolDelegate {
public:
    /// One inactive template per monster kind; its mId is the Monster id.
    std::vector<EnemyBase*> mEnemies;
    /// Spawn areas: each point's position is the centre, its horizontal scale the size.
    std::vector<engine::Transform*> mBornPos;
    /// Inner and outer radius of the ring where debuff enemies appear.
    engine::Vector2 mDebuffEnemyBornRange{3, 6};
    /// Speed factor on every enemy's navigation speed.
    float mSpeedRate = 1;
    int32_t mCurrentKillCount = 0;
    /// Where enemies walk when the scene has no hero tower (bare test scenes).
    engine::Transform* mTarget = nullptr;

    const std::map<EnemyDebuffType, std::vector<EnemyDebuff*>>& mAllDeBuffInfo() const { return _allDeBuffInfo; }
    const std::vector<EnemyBase*>& mCurrenLevelEnemies() const { return _enemyBases; }
    int32_t mTotalEnemyCount() const { return _totalCount; }
    /// Zero-based index of the wave being spawned (the last one once all have come).
    int32_t currentWave() const { return _wave; }
    /// True from BeginGame until the last wave has been spawned.
    bool isSpawning() const { return static_cast<bool>(_sequence); }
    /// The Level row of the level being played (valid once a level has begun).
    const LevelBean& currentLevel() const { return _level; }
    bool hasLevel() const { return _hasLevel; }

    /// Starts the current level: raises OnGameBegin, resets and spawns.
    void BeginGame();
    /// The same with an explicit Level row (tests, the debug panel).
    void BeginGame(const LevelBean& level);
    /// One extra enemy of pool key `key` at `pos` (children of a splitting enemy).
    void BornOtherEnemy(engine::Vector3 pos, const std::string& key);
    /// Cancels the pending guide prompts.
    void EndGuideCheck();
    /// Back to the pool: every live enemy; registry and debuff lists emptied; spawning stopped.
    void ResetAll();
    /// Pool maker: a copy of the template whose mId is `key`'s value, under the game-flow root.
    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::Reflector<EnemyControl>& r);

private:
    engine::Routine SpawnSequence();
    engine::Routine GuideDelay(int prompt, float seconds);
    void SpawnOne(const std::string& key);
    EnemyBase* TakeEnemy(const std::string& key);
    void PlaceInArea(EnemyBase* enemy);
    void GuideCheck(int wave);
    void RestartGuide(int slot, int prompt, float seconds);
    engine::Transform* TowerTarget() const;
    void OnEnemyBeginDead(EnemyBase& enemy);
    void OnEnemyDead(EnemyBase& enemy);
    void OnLevleFailed();
    bool InRegistry(const EnemyBase* enemy) const;
    void CheckWon();
    int32_t EliteCount(size_t k) const;
    int TemplateIndex(const std::string& key) const;

    std::map<EnemyDebuffType, std::vector<EnemyDebuff*>> _allDeBuffInfo;
    std::vector<int32_t> _enemiesId;
    std::vector<EnemyBase*> _enemyBases;
    int32_t _totalCount = 0;
    std::string _key;
    std::vector<std::string> _eliteIds;
    std::vector<std::string> _eliteCounts;
    LevelBean _level;
    bool _hasLevel = false;
    float _waveWait = 0;
    int32_t _wave = 0;
    engine::RoutineHandle _sequence;
    engine::RoutineHandle _guides[3];
    bool _subscribed = false;
    std::vector<std::string> _reportedMissing;  // kinds already reported in this level
};

}  // namespace game
