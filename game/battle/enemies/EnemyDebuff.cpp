/*
 * Readies a standing caster and ends its hit reaction. SetDes loads the numbers, shows the object,
 * switches navigation off and then starts the attack routine inherited from EnemyBase. A speed-up
 * kind also raises the rate on the level's shared enemy control.
 */
#include "game/battle/enemies/EnemyDebuff.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"

namespace game {

void EnemyDebuff::Reflect(engine::Reflector<EnemyDebuff>& r) {
    r.Base<EnemyBase>().Field("mCurrentType", &EnemyDebuff::mCurrentType).Field("mDebuffRate", &EnemyDebuff::mDebuffRate);
}
SW_COMPONENT(EnemyDebuff)

void EnemyDebuff::SetDes(engine::Transform* des) {
    UpdateData();
    _des = des;
    gameObject()->SetActive(true);
    if (mRigidbody) mRigidbody->SetVelocity({});
    if (mAgent) {
        mAgent->speed = 0;
        mAgent->SetEnabled(false);
    }
    _lastSpeed = 0;
    if (des) {
        engine::Vector3 look = des->position();
        const engine::Vector3 here = transform()->position();
        // Level with its own height, so it turns without tilting; at the same spot there is no
        // direction to face.
        look.y = here.y;
        if (look != here) transform()->LookAt(look);
    }
    if (mHolylightEffect) mHolylightEffect->SetActive(false);
    if (mCurrentType == EnemyDebuffType::EnemyAddSpeed) {
        LevelBase* level = LevelBase::Current();
        // Only ever raised, so casters do not add up: at 0.5 a rate of 1 becomes 1.5, while 1.8
        // stays.
        if (level && level->mEnemyCtrl && level->mEnemyCtrl->mSpeedRate < 1 + mDebuffRate)
            level->mEnemyCtrl->mSpeedRate = 1 + mDebuffRate;
    }
    // A repeated SetDes must not leave two attack routines running.
    StopRoutineIfRunning(_attackRoutine);
    _attackRoutine = StartRoutine(BeginAttack());
}

void EnemyDebuff::AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) {
    EnemyBase::AttackDamage(damage, isKill, mEffectType, isCR);
}

engine::Routine EnemyDebuff::CheckReactionAnimationEnd() {
    co_await WaitStateEnd("Reaction");
    // Always cleared: a standing caster is attacking all its life, and a flag left set would
    // hold it in its reaction for good.
    if (mAnimator) mAnimator->SetBool("Reaction", false);
}

}  // namespace game
