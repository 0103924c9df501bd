/*
 * Runs a shield as a two-state timer driven by Update: _mark holds the moment of the last change,
 * and _isInvincible decides which of the two durations is measured from it. OnEnable restarts the
 * cycle unshielded. Hits pass through AttackDamage, which sends zero damage to the base class
 * while the shield is up.
 */
#include "game/battle/enemies/EnemyInvincible.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void EnemyInvincible::Reflect(engine::Reflector<EnemyInvincible>& r) {
    r.Base<EnemyBase>()
        .Field("mInvincibleTime", &EnemyInvincible::mInvincibleTime)
        .Field("mInvincibleBetween", &EnemyInvincible::mInvincibleBetween)
        .Field("mShieldShowEffect", &EnemyInvincible::mShieldShowEffect);
}
SW_COMPONENT(EnemyInvincible)

void EnemyInvincible::Notice(bool show) {
    if (ShowInvicibaleBossNotice) ShowInvicibaleBossNotice(show);
}

void EnemyInvincible::OnEnable() {
    EnemyBase::OnEnable();
    _isInvincible = false;
    if (mShieldShowEffect) mShieldShowEffect->SetActive(false);
    // The wait starts anew on enabling, so with mInvincibleBetween 1 the first shield rises about
    // a second later.
    _mark = engine::Time::timeAsDouble();
}

void EnemyInvincible::OnDisable() {
    EnemyBase::OnDisable();
    // An enemy disabled while shielded may not reach EndShield, so the notice is withdrawn here.
    Notice(false);
}

void EnemyInvincible::Update() {
    EnemyBase::Update();
    if (!IsPlaying() || _isDead) return;
    const double now = engine::Time::timeAsDouble();
    if (_isInvincible && now - _mark >= mInvincibleTime)
        EndShield();
    else if (!_isInvincible && now - _mark >= mInvincibleBetween)
        BeginShield();
}

void EnemyInvincible::BeginShield() {
    _isInvincible = true;
    _mark = engine::Time::timeAsDouble();
    if (mShieldShowEffect) {
        ShowEffect(mShieldShowEffect);
        if (auto* anim = mShieldShowEffect->GetComponent<engine::Animator>()) anim->Play("shield_born", -1, 0.0f);
    }
    Notice(true);
}

void EnemyInvincible::EndShield() {
    if (!_isInvincible) return;
    _isInvincible = false;
    _mark = engine::Time::timeAsDouble();
    if (mShieldShowEffect) mShieldShowEffect->SetActive(false);
    Notice(false);
}

void EnemyInvincible::AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) {
    // The shield falls before the damage is chosen, so the hit that breaks it passes its damage
    // on.
    if (mEffectType == 3) EndShield();
    EnemyBase::AttackDamage(_isInvincible ? 0.0f : damage, isKill, mEffectType, isCR);
}

}  // namespace game
