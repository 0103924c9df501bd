/*
 * Plays a spell effect and turns the contacts reported by its hit volumes into enemy damage. The
 * damage is computed afresh for each hit from the hero of the current level, so a change of stats
 * or health during the effect alters later hits. The effect listens for the failed-level event
 * from Awake until OnDestroy.
 */
#include "game/skills/mana/PlayerManaSkillItem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/fx/EffectManager.h"

namespace game {

SW_COMPONENT(game::PlayerManaSkillItem)

void PlayerManaSkillItem::Reflect(engine::Reflector<PlayerManaSkillItem>& r) {
    r.Field("mUseATK", &PlayerManaSkillItem::mUseATK)
        .Field("mUseHP", &PlayerManaSkillItem::mUseHP)
        .Field("mAtkDamageRate", &PlayerManaSkillItem::mAtkDamageRate)
        .Field("mHPDamageRate", &PlayerManaSkillItem::mHPDamageRate)
        .Field("mIsHolylight", &PlayerManaSkillItem::mIsHolylight)
        .Field("mAnimator", &PlayerManaSkillItem::mAnimator);
}

void PlayerManaSkillItem::Awake() { GameEvent::OnLevleFailed.Add(this, &PlayerManaSkillItem::OnLevleFailed); }

void PlayerManaSkillItem::OnDestroy() { GameEvent::OnLevleFailed.Remove(this, &PlayerManaSkillItem::OnLevleFailed); }

void PlayerManaSkillItem::OnLevleFailed() { gameObject()->SetActive(false); }

void PlayerManaSkillItem::Play() {
    EffectManager::instance()->PlayEff(gameObject());
    if (mAnimator) mAnimator->Play("Mana", 0, 0.1f);
}

float PlayerManaSkillItem::Damage() const {
    LevelBase* level = LevelBase::Current();
    const PlayerBase* hero = level ? level->mPlayer : nullptr;
    // Without a level or a hero the hit is worth 0.
    if (!hero) return 0;
    float damage = 0;
    // With ATK 100, ATR 1.5 and rate 2 this part is 300; 400 health at rate 0.1 adds 40, so both
    // flags together give 340.
    if (mUseATK) damage += hero->mDataModel.ATK * hero->mDataModel.ATR * mAtkDamageRate;
    if (mUseHP) damage += hero->mHealth * mHPDamageRate;
    return damage;
}

void PlayerManaSkillItem::Hit(EnemyBase& enemy) {
    if (enemy.isDead()) return;
    // Must be read before the hit. An enemy with 50 health taken to -30 counts as 50 lost, not 80.
    const float before = enemy.mHealth;
    enemy.AttackDamage(Damage(), false, 3, false);
    // What the enemy lost: a shield the spell breaks takes the hit without losing health.
    RunDamageRecord::Add(DamageSource::spell, std::max(0.0f, before - std::max(enemy.mHealth, 0.0f)));
    if (mIsHolylight && enemy.mHolylightEffect) {
        enemy.mHolylightEffect->SetActive(true);
        EffectManager::instance()->PlayEff(enemy.mHolylightEffect);
    }
}

}  // namespace game
