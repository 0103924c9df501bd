#pragma once
// A spell effect: the particles of the spell and its hit volumes (PlayerManaSkillCheck). The
// values set on the effect's template decide its damage: the attack part ATK x ATR x
// mAtkDamageRate, the health part (the hero's current health) x mHPDamageRate, or both. A
// spell is never critical and does not feed life steal. At the end of a run it hides itself.
#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine {
class Animator;
}

namespace game {

class EnemyBase;

class PlayerManaSkillItem : public BaseBehaviour {
public:
    bool mUseATK = false;
    bool mUseHP = false;
    float mAtkDamageRate = 1;
    float mHPDamageRate = 1;
    /// Hit enemies light up with their holy-light effect.
    bool mIsHolylight = false;
    /// Optional: plays the state "Mana".
    engine::Animator* mAnimator = nullptr;

    /// Starts the spell: its particles, and its "Mana" animation from 10 % of its length.
    void Play();
    /// The damage one hit deals now, from the hero's current stats and health.
    float Damage() const;
    /// One hit on an enemy that entered a hit volume of this spell.
    void Hit(EnemyBase& enemy);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<PlayerManaSkillItem>& r);

private:
    void OnLevleFailed();
};

}  // namespace game
