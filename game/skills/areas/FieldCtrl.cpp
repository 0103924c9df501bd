/*
 * Keeps a list of the enemies that entered the field's trigger and damages them in a repeating
 * routine. Each finished pick reaches OnChooseEnd, which recounts the owned field upgrades, opens
 * or resizes the field and passes the pick on to the triangle field. OpenField starts DamageLoop
 * once, and the loop then works on _enemies, filled by OnTriggerEnter and emptied by OnEnemyDead.
 * Restart stops the loop and clears the list, so the next pick can open the field afresh.
 */
#include "game/skills/areas/FieldCtrl.h"

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/areas/CriticalRoll.h"
#include "game/skills/areas/FieldBlackHoleCtrl.h"
#include "game/skills/areas/TriangleFieldCtrl.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::FieldCtrl)

void FieldCtrl::Reflect(engine::Reflector<FieldCtrl>& r) {
    r.Field("mCollider", &FieldCtrl::mCollider)
        .Field("mFields", &FieldCtrl::mFields)
        .Field("mField", &FieldCtrl::mField)
        .Field("mRate", &FieldCtrl::mRate)
        .Field("mTriangleFieldCtrl", &FieldCtrl::mTriangleFieldCtrl)
        .Field("mFieldBlackHoleCtrl", &FieldCtrl::mFieldBlackHoleCtrl);
}

void FieldCtrl::Awake() {
    _enemies.reserve(256);
    GameEvent::OnEnemyDead.Add(this, &FieldCtrl::OnEnemyDead);
    GameEvent::OnChooseEnd.Add(this, &FieldCtrl::OnChooseEnd);
    if (mCollider) mCollider->radius = 0;
    HideStages();
    if (mField) mField->transform().SetLocalScale(engine::Vector3{});
}

void FieldCtrl::OnDestroy() {
    GameEvent::OnEnemyDead.Remove(this, &FieldCtrl::OnEnemyDead);
    GameEvent::OnChooseEnd.Remove(this, &FieldCtrl::OnChooseEnd);
    _grow.Kill();
}

void FieldCtrl::HideStages() {
    for (engine::Animator* stage : mFields) {
        if (!stage) continue;
        if (stage->runtimeController()) stage->SetBool("Show", false);
        stage->gameObject()->SetActive(false);
    }
}

// Recounts from zero on each pick, so _count follows the current stats and not the number of
// picks. With FRA 3, FDR owned, FDA 0.1 and FSW 0 the count is 2, which shows the stage at index
// 1. A count of 0 looks for index -1, matches nothing and leaves the stages off.
void FieldCtrl::OnChooseEnd(const SkillBean& choose) {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats) return;
    _count = 0;
    if (stats->FRA > 1) {
        ++_count;
        OpenField();
    }
    if (stats->FDR) ++_count;
    if (stats->FDA > 0.2f) ++_count;
    if (stats->FSW > 0) ++_count;
    if (_count > 0 && mField) {
        mField->SetActive(true);
        EffectManager::instance()->PlayEff(mField);
    }
    for (size_t j = 0; j < mFields.size(); ++j) {
        engine::Animator* stage = mFields[j];
        if (!stage) continue;
        if (static_cast<int32_t>(j) == _count - 1) {
            stage->gameObject()->SetActive(true);
            if (stage->runtimeController()) stage->SetBool("Show", true);
        } else {
            stage->gameObject()->SetActive(false);
        }
    }
    if (mTriangleFieldCtrl) {
        if (choose.TGB) mTriangleFieldCtrl->Show();
        if (choose.FRA > 0) mTriangleFieldCtrl->UpdatePos();
    }
}

void FieldCtrl::OpenField() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats) return;
    if (mCollider) mCollider->radius = stats->FRA;
    if (mField) {
        // Ends a growth still under way, so two tweens don't drive the same scale. The collider
        // above takes the new radius at once, while the look needs half a second.
        _grow.Kill();
        const float s = stats->FRA * mRate;
        _grow = engine::Tweens::DoScale(&mField->transform(), engine::Vector3{s, s, s}, 0.5f).SetEase(engine::Ease::Linear);
    }
    // A second loop would hurt the same enemies twice per round, so a later pick just changes the
    // radius.
    if (!_isOnCheck) _loop = StartRoutine(DamageLoop());
}

void FieldCtrl::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // An enemy already listed is skipped, which keeps it from being slowed again and from taking
    // damage twice in a round.
    for (const auto& e : _enemies)
        if (e == enemy) return;
    enemy->UpdateSpeed(true, enemy->mBallSlowDown);
    _enemies.emplace_back(enemy);
}

void FieldCtrl::OnEnemyDead(EnemyBase& enemy) {
    for (auto it = _enemies.begin(); it != _enemies.end(); ++it) {
        if (*it != &enemy) continue;
        const PlayerDamgaInfoModle* stats = SkillContext::Stats();
        // Only enemies in the list count for this bonus. One with 5000 maximum health adds 0.0002
        // * 5000 = 1 to the hero's maximum.
        if (stats && stats->FDR)
            if (PlayerBase* hero = SkillContext::Hero()) hero->AddMaxHealth(0.0002f * enemy.mMaxHealth());
        _enemies.erase(it);
        return;
    }
}

engine::Routine FieldCtrl::DamageLoop() {
    _isOnCheck = true;
    while (_isOnCheck) {
        while (!SkillContext::IsPlaying()) co_await engine::Wait::NextFrame();
        while (_enemies.empty()) co_await engine::Wait::NextFrame();
        PlayerBase* hero = SkillContext::Hero();
        if (hero) {
            const PlayerDamgaInfoModle& s = hero->mDataModel;
            bool any = false;
            // Walks by index and rereads the size, because OnEnemyDead erases from _enemies and
            // would invalidate an iterator if a death were reported during the loop.
            for (size_t i = 0; i < _enemies.size(); ++i) {
                EnemyBase* e = _enemies[i].Get();
                if (!e || e->mHealth <= 0) continue;
                // With ATK 100, ATR 1, FAK 0.5, 200 health and FDA 0.1 this is 50 + 20 = 70; a
                // critical at CRF 2 makes it 140.
                _damage = s.ATK * s.ATR * s.FAK + hero->mHealth * s.FDA;
                // Must be cleared per enemy: Apply leaves the flag alone when CRI is 0, and an old
                // critical would carry over.
                _isCRD = false;
                _damage = CriticalRoll::Apply(_damage, s.CRI, s.CRF, _isCRD);
                e->AttackDamage(_damage, false, 1, _isCRD);
                RunDamageRecord::Add(DamageSource::field, _damage);
                hero->CheckLifeSteal(_damage);
                any = true;
            }
            if (any) SkillContext::PlaySound(gameObject());
        }
        // Stays outside the hero check so that the loop still yields when there is no hero;
        // otherwise it would spin without end.
        co_await engine::Wait::Seconds(2.0f);
    }
    _loop = {};
}

void FieldCtrl::Restart() {
    // A stopped routine doesn't reach its own end, so the flag is cleared here; left true, it
    // would keep OpenField from starting a new loop.
    _isOnCheck = false;
    if (_loop) StopRoutine(_loop);
    _loop = {};
    _enemies.clear();
    _grow.Kill();
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (mCollider) mCollider->radius = stats ? stats->FRA : 0.0f;
    if (mField) mField->transform().SetLocalScale(engine::Vector3{});
    HideStages();
}

}  // namespace game
