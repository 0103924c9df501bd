/*
 * Runs a cycle of active and resting phases for a ring of damage zones. Show makes the zones
 * visible, sends them to their places through UpdatePos and, the first time, starts Cycle, which
 * then alternates Show, a series of Tick calls, and Hidden. The trigger callbacks maintain _items,
 * the enemies that Tick hurts. Zones, volumes and tweens are matched by index across mItems,
 * mColliders and _animations. RecirclItem ends the cycle when the level fails and readies the
 * object for another Show.
 */
#include "game/skills/areas/TriangleFieldCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/areas/CriticalRoll.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::TriangleFieldCtrl)

void TriangleFieldCtrl::Reflect(engine::Reflector<TriangleFieldCtrl>& r) {
    r.Field("mItems", &TriangleFieldCtrl::mItems)
        .Field("mDamageRate", &TriangleFieldCtrl::mDamageRate)
        .Field("mCd", &TriangleFieldCtrl::mCd)
        .Field("mStateTime", &TriangleFieldCtrl::mStateTime)
        .Field("mTakeDamageBetween", &TriangleFieldCtrl::mTakeDamageBetween)
        .Field("mColliders", &TriangleFieldCtrl::mColliders)
        .Field("mSpinSpeed", &TriangleFieldCtrl::mSpinSpeed);
}

void TriangleFieldCtrl::Awake() {
    _items.reserve(128);
    if (mColliders.empty()) gameObject()->GetComponents(mColliders);
    // UpdatePos indexes this list by zone, so it needs one slot for each entry of mItems.
    _animations.resize(mItems.size());
    GameEvent::OnLevleFailed.Add(this, &TriangleFieldCtrl::RecirclItem);
    for (engine::GameObject* zone : mItems)
        if (zone) zone->SetActive(false);
    for (engine::SphereCollider* c : mColliders)
        if (c) c->SetEnabled(false);
}

void TriangleFieldCtrl::OnDestroy() {
    GameEvent::OnLevleFailed.Remove(this, &TriangleFieldCtrl::RecirclItem);
    // The tweens move zones and their callbacks hold raw collider pointers, so they must not
    // outlive this object.
    for (engine::Tween& t : _animations) t.Kill();
}

void TriangleFieldCtrl::UpdatePos() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || !stats->TGB) return;
    const size_t n = mItems.size();
    for (size_t a = 0; a < n; ++a) {
        engine::GameObject* zone = mItems[a];
        if (!zone) continue;
        // Spreads the zones evenly: three of them stand at 0, 120 and 240 degrees. With FRA 2 the
        // radius is 6, which puts the second at about (-3, 0, 5.2).
        const float theta = static_cast<float>(a) * 360.0f / static_cast<float>(n) * 3.1415927f / 180.0f;
        const float radius = stats->FRA + 4;
        _localPos = engine::Vector3{std::cos(theta) * radius, 0, std::sin(theta) * radius};
        engine::SphereCollider* volume = a < mColliders.size() ? mColliders[a] : nullptr;
        // The volume stays off until its zone arrives, so enemies aren't caught at the old place
        // or along the way.
        if (volume) volume->SetEnabled(false);
        _animations[a].Kill();
        // Copied because _localPos is overwritten by the next zone before this tween completes.
        const engine::Vector3 target = _localPos;
        _animations[a] = engine::Tweens::DoLocalMove(&zone->transform(), target, 1.0f)
                             .SetEase(engine::Ease::Linear)
                             .OnComplete([volume, target] {
                                 if (!volume) return;
                                 volume->center = target;
                                 volume->SetEnabled(true);
                             });
    }
}

void TriangleFieldCtrl::Show() {
    for (engine::GameObject* zone : mItems)
        if (zone) {
            zone->SetActive(true);
            EffectManager::instance()->PlayEff(zone);
        }
    UpdatePos();
    _spinning = true;
    SkillContext::PlaySound(gameObject());
    // Cycle itself calls Show, so the flag is set before the routine starts; without it each round
    // would launch another cycle.
    if (!_isOnPlay) {
        _isOnPlay = true;
        _cycle = StartRoutine(Cycle());
    }
}

// Ends the active phase but leaves Cycle running, which is how the zones come back after the rest.
// RecirclItem is the way to stop them for good.
void TriangleFieldCtrl::Hidden() {
    for (engine::GameObject* zone : mItems)
        if (zone) zone->SetActive(false);
    for (engine::SphereCollider* c : mColliders)
        if (c) c->SetEnabled(false);
    _spinning = false;
}

void TriangleFieldCtrl::Update() {
    if (!_spinning) return;
    const float step = mSpinSpeed * engine::Time::deltaTime();
    for (engine::GameObject* zone : mItems)
        if (zone) zone->transform().Rotate(engine::Vector3{0, step, 0});
}

engine::Routine TriangleFieldCtrl::Cycle() {
    for (;;) {
        Show();
        _cd = 0;
        // The comparison includes equality, so the defaults of 5 and 1 seconds give six ticks, at
        // 1 to 6 seconds, before the 5 second rest.
        while (mStateTime >= _cd) {
            co_await engine::Wait::Seconds(mTakeDamageBetween);
            _cd += mTakeDamageBetween;
            Tick();
        }
        Hidden();
        co_await engine::Wait::Seconds(mCd);
    }
}

void TriangleFieldCtrl::Tick() {
    PlayerBase* hero = SkillContext::Hero();
    if (!hero) return;
    const PlayerDamgaInfoModle& s = hero->mDataModel;
    for (size_t i = 0; i < _items.size(); ++i) {
        EnemyBase* e = _items[i].Get();
        if (!e || e->mHealth <= 0) continue;
        // Uses the hero's current health, so the damage falls as the hero is hurt: 200 health at
        // rate 0.5 deals 100 before the critical roll.
        _currentDamage = hero->mHealth * mDamageRate;
        // Cleared for each enemy because Apply doesn't touch the flag when CRI is 0.
        _isCRD = false;
        _currentDamage = CriticalRoll::Apply(_currentDamage, s.CRI, s.CRF, _isCRD);
        e->AttackDamage(_currentDamage, false, 1, _isCRD);
        RunDamageRecord::Add(DamageSource::triangle, _currentDamage);
        hero->CheckLifeSteal(_currentDamage);
    }
}

void TriangleFieldCtrl::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // Zones can overlap, and a second entry for the same enemy would double its damage per tick.
    for (const auto& e : _items)
        if (e == enemy) return;
    _items.emplace_back(enemy);
}

void TriangleFieldCtrl::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    for (auto it = _items.begin(); it != _items.end(); ++it)
        if (*it == enemy) {
            _items.erase(it);
            return;
        }
}

void TriangleFieldCtrl::RecirclItem() {
    Hidden();
    if (_cycle) StopRoutine(_cycle);
    _cycle = {};
    // Lets the next Show start a new cycle; the stopped one can't clear this itself.
    _isOnPlay = false;
    for (engine::Tween& t : _animations) t.Kill();
    _items.clear();
}

}  // namespace game
