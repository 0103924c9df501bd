/*
 * Acts as the root of a battle scene: it gathers the spawner, hero and camera, starts the level
 * and passes outside requests on to them. The camera is either aimed by its rig or free. FreeLook
 * removes the aim so that orbiting, turning and zooming can take over, and ChangeToNormal puts
 * back the pose and look target that Awake stored. Field of view and rotation each have one tween
 * slot, and a new tween kills the one before it so that two never write the same value.
 */
#include "game/battle/level/LevelBase.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/hero/PlayerConfig.h"
#include "game/battle/level/CameraShake.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/stats/StatFields.h"
#include "game/core/config/developManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"

namespace game {

namespace {
// The scene root in play; a battle scene holds exactly one.
LevelBase* s_current = nullptr;
}  // namespace

void LevelBase::Reflect(engine::Reflector<LevelBase>& r) {
    r.Field("mEnemyCtrl", &LevelBase::mEnemyCtrl)
        .Field("mPlayer", &LevelBase::mPlayer)
        .Field("mCamera", &LevelBase::mCamera)
        .Field("mCameraRangeRate", &LevelBase::mCameraRangeRate)
        .Field("mCameraFieldOfView", &LevelBase::mCameraFieldOfView)
        .Field("mCamerashakeintensity", &LevelBase::mCamerashakeintensity)
        .Field("mCamerashaketime", &LevelBase::mCamerashaketime)
        .Field("mTower", &LevelBase::mTower)
        .Field("mTowerEffects", &LevelBase::mTowerEffects);
}
SW_COMPONENT(LevelBase)

LevelBase* LevelBase::Current() { return s_current; }

void LevelBase::Awake() {
    s_current = this;
    if (!mEnemyCtrl) mEnemyCtrl = gameObject()->GetComponentInChildren<EnemyControl>(true);
    if (!mPlayer) mPlayer = gameObject()->GetComponentInChildren<PlayerBase>(true);
    _shake = gameObject()->GetComponentInChildren<CameraShake>(true);
    if (!_shake && mCamera) _shake = mCamera->gameObject()->GetComponent<CameraShake>();
    if (mCamera) {
        // Stored before FreeLook can clear or turn anything, since ChangeToNormal has no other
        // record of the starting pose.
        _localRotation = mCamera->transform()->localRotation();
        _localPosition = mCamera->transform()->localPosition();
        _lookAt = mCamera->lookAt;
    }
    GameManager::Instance()->RegisterLevel(this);
}

// The level starts before the event is raised, so listeners find the state already set to Gameing
// and the spawn routine under way.
void LevelBase::Start() {
    BeginGame();
    OnLevelLoaded.Raise();
}

// The tweens hold raw pointers to the rig and to this object, so they must not outlive it.
void LevelBase::OnDestroy() {
    _fovTween.Kill();
    _rotationTween.Kill();
    if (GameManager::HasInstance()) GameManager::Instance()->UnregisterLevel(this);
    // The next scene's root may already have taken the slot in its own Awake; only the current
    // holder clears it.
    if (s_current == this) s_current = nullptr;
}

void LevelBase::Update() {
    if (_isRotate && mCamera && mPlayer)
        mCamera->OrbitAbout(mPlayer->transform()->position(), _rotateSpeed * engine::Time::unscaledDeltaTime());
}

// ------------------------------------------------------------------ the level

void LevelBase::BeginGame() {
    mCurrentCoin = 0;
    mCurrentDiamond = 0;
    // Set before the waves begin, because the spawner declares a win and shows guide prompts only
    // in this state.
    GameManager::Instance()->SetGameState(GameType::Gameing);
    if (mEnemyCtrl) mEnemyCtrl->BeginGame();
}

engine::GameObject* LevelBase::LevelObject() { return gameObject(); }

// Restarts the waves alone: coins, diamonds and the game state keep their values, unlike in
// BeginGame.
void LevelBase::BeginEnemyWaves() {
    if (mEnemyCtrl) mEnemyCtrl->BeginGame();
}

void LevelBase::OpenHeroInvincible(float time) {
    if (mPlayer) mPlayer->OpenInvincible(time);
}

void LevelBase::AddHeroHealth(float health) {
    if (mPlayer) mPlayer->AddHealth(health);
}

float LevelBase::HeroHealth() const { return mPlayer ? mPlayer->mHealth : 0.0f; }

// Each stat is found by its code as a pointer to member held in a variant, and the visit reads it
// under its own type before converting to float. A missing hero, null or unknown code gives 0,
// which looks the same as a real 0.
float LevelBase::HeroStat(const char* code) const {
    if (!mPlayer || !code) return 0;
    const auto* field = StatFields::FindBattle(code);
    if (!field) return 0;
    const PlayerDamgaInfoModle& block = mPlayer->mDataModel;
    return std::visit([&](auto member) { return static_cast<float>(block.*member); }, field->member);
}

// ------------------------------------------------------------------ the tower

void LevelBase::ShowTower() {
    if (mTower) mTower->Play("TowerShow", -1, 0.0f);
    if (mPlayer && mPlayer->mPlayer && mPlayer->mPlayer->mAnimator) mPlayer->mPlayer->mAnimator->Play("HeroAppear", -1, 0.0f);
}

void LevelBase::HiddenTower() {
    SoundsManger::Instance()->PlaySound(AudioSourceType::Tower_Destroy);
    if (mTower) mTower->Play("Ta_xiaoshi", -1, 0.0f);
    if (mPlayer && mPlayer->mPlayer && mPlayer->mPlayer->mAnimator) mPlayer->mPlayer->mAnimator->Play("HeroDisappear", -1, 0.0f);
    for (engine::ParticleSystem* p : mTowerEffects)
        if (p) {
            p->gameObject()->SetActive(true);
            p->Play();
        }
}

void LevelBase::Shake() {
    if (_shake) _shake->ShakeCamera(mCamerashakeintensity, mCamerashaketime);
}

// ------------------------------------------------------------------ the camera

void LevelBase::CheckFov() {
    if (!mCamera) return;
    float range = 0;
    if (mPlayer) range = std::max(mPlayer->mDataModel.ARA, mPlayer->mDataModel.FRA);
    float range0 = 0;
    const auto& rows = developManager::Instance()->GetAllData();
    if (!rows.empty()) range0 = rows.front().ARA;
    // Widens the view by the hero's longer range beyond the first row's ARA. With a base view of
    // 40, a rate of 2, a range of 7 and a first row of 5, the target is 40 + 2 * 2 = 44.
    const float target = mCameraFieldOfView + (range - range0) * mCameraRangeRate;
    if (target == _fovTarget) return;
    _fovTarget = target;
    _fovTween.Kill();
    engine::CameraRig* rig = mCamera;
    _fovTween = engine::Tweens::To([rig] { return rig->fieldOfView; }, [rig](float v) { rig->fieldOfView = v; }, target, 1.0f)
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true)
                    .SetTarget(rig);
}

// Works once per release: after RemoveAim the hasAim test turns later calls away, so they do not
// restart the turn towards the hero.
void LevelBase::FreeLook() {
    if (!mCamera || !mCamera->hasAim()) return;
    mCamera->follow = {};
    mCamera->lookAt = {};
    mCamera->RemoveAim();
    engine::Transform* cam = mCamera->transform();
    const engine::Vector3 hero = mPlayer ? mPlayer->transform()->position() : engine::Vector3{};
    engine::Vector3 dir = hero - cam->position();
    // Closer than 0.001 units there is no usable direction to look along.
    if (dir.sqrMagnitude() < 1e-6f) return;
    _rotationTween.Kill();
    _rotationTween = engine::Tweens::DoRotateQuaternion(cam, engine::Quaternion::LookRotation(dir), 0.5f)
                         .SetEase(engine::Ease::Linear)
                         .SetUpdate(true);
}

void LevelBase::BeginRotate(float angle) {
    FreeLook();
    _isRotate = true;
    _rotateSpeed = angle;
}

// Stops the orbit only; the camera stays free until ChangeToNormal.
void LevelBase::EndRotate() { _isRotate = false; }

// Changes the field of view, not the position. _fovTarget is left alone, so ChangeToNormal still
// writes back the value from CheckFov.
void LevelBase::SetDistance(float value) {
    if (!mCamera) return;
    FreeLook();
    _fovTween.Kill();
    engine::CameraRig* rig = mCamera;
    _fovTween = engine::Tweens::To([rig] { return rig->fieldOfView; }, [rig](float v) { rig->fieldOfView = v; }, value, 0.5f)
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true)
                    .SetTarget(rig);
}

void LevelBase::SetRotation(float value) {
    if (!mCamera) return;
    engine::Transform* cam = mCamera->transform();
    // Read before FreeLook begins its own turn, which is then killed below. Angles (20, 45, 0)
    // with a value of 35 become (35, 45, 0).
    const engine::Vector3 e = cam->localEulerAngles();
    FreeLook();
    _rotationEuler = {value, e.y, e.z};
    _rotationTween.Kill();
    _rotationTween = engine::Tweens::DoLocalRotate(cam, _rotationEuler, 0.5f)
                         .SetEase(engine::Ease::Linear)
                         .SetUpdate(true)
                         .OnComplete([this, cam] { cam->SetLocalEulerAngles(_rotationEuler); });
}

void LevelBase::ChangeToNormal() {
    _isRotate = false;
    if (!mCamera) return;
    // A running turn would overwrite the restored rotation on its next step.
    _rotationTween.Kill();
    engine::Transform* cam = mCamera->transform();
    cam->SetLocalRotation(_localRotation);
    cam->SetLocalPosition(_localPosition);
    if (_lookAt.Get())
        mCamera->lookAt = _lookAt;
    else if (mTower)
        mCamera->lookAt = mTower->gameObject();
    // A negative target means CheckFov has not set one yet.
    if (_fovTarget >= 0) mCamera->fieldOfView = _fovTarget;
    mCamera->AddAim();
}

}  // namespace game
