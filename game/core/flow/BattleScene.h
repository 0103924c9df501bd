#pragma once
// What the game flow needs of a loaded battle scene. The battle scene's root component
// (LevelBase) implements it and registers itself with GameManager::RegisterLevel when created
// and UnregisterLevel when destroyed; the flow holds it only through this face, because the
// flow sits below the battle and must not reach into it.
//
// The run's purse and the revive flag are plain fields here so that the scene root carries them
// under their own names (`level->mCurrentCoin`) and the flow reads and writes them directly.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class BattleScene {
public:
    /// Coins won in this run so far.
    float mCurrentCoin = 0;
    /// Diamonds won in this run so far.
    int32_t mCurrentDiamond = 0;
    /// No revive is to be offered any more in this run.
    bool isShowRevive = false;

    virtual ~BattleScene() = default;

    /// The scene root's object.
    virtual engine::GameObject* LevelObject() = 0;
    /// Fits the camera to the hero's range (before each level of a running scene).
    virtual void CheckFov() = 0;
    /// Starts the spawner on the current Level row (EnemyControl::BeginGame).
    virtual void BeginEnemyWaves() = 0;
    /// Plays the tower's (and the hero's) appear animation.
    virtual void ShowTower() = 0;
    /// Hits on the tower are ignored for `time` seconds of game time (PlayerBase::OpenInvincible).
    virtual void OpenHeroInvincible(float time) = 0;
    /// Heals the tower, never above its maximum (PlayerBase::AddHealth).
    virtual void AddHeroHealth(float health) = 0;
    /// The tower's current health (below 0 once it has fallen to a blow bigger than what was left).
    virtual float HeroHealth() const { return 0; }
    /// The hero's current value of a battle stat by its code ("HP", "Bonus", ...), 0 for an
    /// unknown code.
    virtual float HeroStat(const char* code) const = 0;
};

}  // namespace game
