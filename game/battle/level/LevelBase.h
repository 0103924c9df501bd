#pragma once
// The root of a battle scene: ties the spawner, the hero tower, the battle camera and the purse
// of the run together, registers with the game flow and starts the first level on its first
// frame. The scene stays loaded for the following levels and runs.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "game/core/flow/BattleScene.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
class Animator;
class CameraRig;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class CameraShake;
class EnemyBase;
class EnemyControl;
class PlayerBase;

class LevelBase : public BaseBehaviour, public BattleScene {
public:
    // mCurrentCoin, mCurrentDiamond and isShowRevive come from BattleScene.
    EnemyControl* mEnemyCtrl = nullptr;
    PlayerBase* mPlayer = nullptr;
    /// The boss most recently set up (the HUD's boss bar).
    EnemyBase* mCurrentBoss = nullptr;
    engine::CameraRig* mCamera = nullptr;
    float mCameraRangeRate = 1.1f;
    float mCameraFieldOfView = 65;
    float mCamerashakeintensity = 1;
    float mCamerashaketime = 1;
    engine::Animator* mTower = nullptr;
    /// The tower's particle effects, played when it falls.
    std::vector<engine::ParticleSystem*> mTowerEffects;

    /// Raised right after the first level of a freshly loaded scene has begun (the loading
    /// screen listens to know the battle is ready).
    static inline engine::Event<> OnLevelLoaded;

    /// The live battle root (none outside battle).
    static LevelBase* Current();

    void BeginGame();
    void ShowTower() override;
    void HiddenTower();
    void CheckFov() override;
    void Shake();
    void BeginRotate(float angle);
    void EndRotate();
    void SetDistance(float value);
    void SetRotation(float value);
    void ChangeToNormal();

    float fovTarget() const { return _fovTarget; }
    bool isRotating() const { return _isRotate; }

    // BattleScene
    engine::GameObject* LevelObject() override;
    void BeginEnemyWaves() override;
    void OpenHeroInvincible(float time) override;
    void AddHeroHealth(float health) override;
    float HeroHealth() const override;
    float HeroStat(const char* code) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::Reflector<LevelBase>& r);

private:
    void FreeLook();
    engine::Transform* HeroPoint() const;

    engine::Quaternion _localRotation{};
    engine::Vector3 _localPosition{};
    float _fovTarget = -1;
    bool _isRotate = false;
    float _rotateSpeed = 0;
    engine::Tween _fovTween;
    engine::Tween _rotationTween;
    engine::Vector3 _rotationEuler{};
    CameraShake* _shake = nullptr;
    engine::ObjectRef<engine::GameObject> _lookAt;  // what the rig aimed at when the scene began
};

}  // namespace game
