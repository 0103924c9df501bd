/*
 * Connects one tower with its separate weapon controllers. Awake finds the PlayerBase above it and
 * registers there, OnDestroy withdraws, and in between the tower's calls go on to the controllers;
 * one that is not set is skipped. SwitchedOn works apart from this: it reads the running battle's
 * stats, lists the weapons they turn on and asks the controllers only for a few details.
 */
#include "game/skills/launchers/TowerWeapons.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/skills/areas/CircleBallCtrl.h"
#include "game/skills/areas/FieldBlackHoleCtrl.h"
#include "game/skills/areas/FieldCtrl.h"
#include "game/skills/areas/ShockWaveItem.h"
#include "game/skills/areas/TriangleFieldCtrl.h"
#include "game/skills/launchers/PlayerArrowCtrl.h"
#include "game/skills/launchers/PlayerArrowShowerCtrl.h"
#include "game/skills/launchers/PlayerMultiArrowCtrl.h"
#include "game/skills/launchers/PlayerReboundCtrl.h"
#include "game/skills/launchers/PlayerTimeBombCtrl.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::TowerWeapons)

void TowerWeapons::Reflect(engine::Reflector<TowerWeapons>& r) {
    r.Field("mTowerCtrl", &TowerWeapons::mTowerCtrl)
        .Field("mMultiArrowCtrl", &TowerWeapons::mMultiArrowCtrl)
        .Field("mReboundCtrl", &TowerWeapons::mReboundCtrl)
        .Field("mTimeBombCtrl", &TowerWeapons::mTimeBombCtrl)
        .Field("mArrowShowerCtrl", &TowerWeapons::mArrowShowerCtrl)
        .Field("mFieldCtrl", &TowerWeapons::mFieldCtrl)
        .Field("mCircleCtrl", &TowerWeapons::mCircleCtrl)
        .Field("mShockWave", &TowerWeapons::mShockWave);
}

void TowerWeapons::Awake() {
    _player = gameObject()->GetComponentInParent<PlayerBase>();
    if (!_player) return;
    _player->mWeapons = this;
    if (mShockWave) {
        // The wave object is a template, so it is hidden whether or not the tower takes it. A
        // default item the tower already has is kept.
        mShockWave->SetActive(false);
        if (!_player->mDefaultItem) _player->mDefaultItem = mShockWave;
    }
}

void TowerWeapons::OnDestroy() {
    // Another TowerWeapons may have registered on the same tower since, and its registration must
    // survive this one's end.
    if (_player && _player->mWeapons == this) _player->mWeapons = nullptr;
}

TowerWeapons* TowerWeapons::Current() {
    PlayerBase* hero = SkillContext::Hero();
    // The tower knows its weapons only as PlayerWeapons, so the cast gives null for any other
    // implementation. Callers must be ready for null even during a battle.
    return hero ? dynamic_cast<TowerWeapons*>(hero->mWeapons) : nullptr;
}

void TowerWeapons::OnMainShot() {
    if (mMultiArrowCtrl) mMultiArrowCtrl->Shoot();
}

int32_t TowerWeapons::ArrowShowerShootCount() const { return mArrowShowerCtrl ? mArrowShowerCtrl->mPlayerShootCount : 0; }

void TowerWeapons::ShootArrowShower(EnemyBase* des) {
    if (mArrowShowerCtrl) mArrowShowerCtrl->Shoot(des);
}

void TowerWeapons::BeginShockWave(engine::GameObject* wave) {
    if (!wave) return;
    if (auto* item = wave->GetComponent<ShockWaveItem>()) item->Begin();
}

void TowerWeapons::OnRestartGame() {
    if (mFieldCtrl) mFieldCtrl->Restart();
    if (mCircleCtrl) mCircleCtrl->ResetData();
    if (mTimeBombCtrl) mTimeBombCtrl->BeginGame();
}

std::vector<TowerWeapons::WeaponInfo> TowerWeapons::SwitchedOn() {
    std::vector<WeaponInfo> out;
    const PlayerDamgaInfoModle* s = SkillContext::Stats();
    if (!s) return out;
    // This can be null although the stats exist. Weapons that need a controller for a detail are
    // still listed then, with 0 in its place.
    const TowerWeapons* w = Current();
    // TNU may have a fraction, and only its whole part counts: 2.7 becomes 2 and is reported as
    // 16.
    if (s->TNU >= 1) out.push_back({"ring", std::trunc(s->TNU) * 8, s->TCD});
    // MST counts pairs, so MST = 2 is reported as 4 arrows. The interval is 0 because they leave
    // with the main shot and have no timer of their own.
    if (s->MST > 0) out.push_back({"side", static_cast<float>(2 * s->MST), 0});
    if (s->RIC) out.push_back({"rebound", 1, 0});
    if (s->BMN > 0) out.push_back({"bomb", static_cast<float>(s->BMN), s->BMCD});
    if (s->ARS)
        out.push_back({"shower", 1, w && w->mArrowShowerCtrl ? static_cast<float>(w->mArrowShowerCtrl->mPlayerShootCount) : 0});
    const FieldCtrl* field = w ? w->mFieldCtrl : nullptr;
    if (s->BHN > 0)
        out.push_back({"blackhole", static_cast<float>(s->BHN),
                       field && field->mFieldBlackHoleCtrl ? field->mFieldBlackHoleCtrl->mCd : 0});
    // Here the count slot carries the FRA value itself, not a number of objects.
    if (s->FRA > 1) out.push_back({"field", s->FRA, 2});
    if (s->TGB) {
        const TriangleFieldCtrl* tri = field ? field->mTriangleFieldCtrl : nullptr;
        out.push_back({"triangle", tri ? static_cast<float>(tri->mItems.size()) : 0, tri ? tri->mTakeDamageBetween : 0});
    }
    // One more than the whole part of ONU is reported, so 2.5 gives 3. The interval is the time of
    // a full turn: OSP = 90 gives 4 seconds, and an OSP of 0 or less gives 0 instead of a
    // division.
    if (s->ONU >= 1) out.push_back({"orb", std::trunc(s->ONU) + 1, s->OSP > 0 ? 360.0f / s->OSP : 0});
    if (s->SW) out.push_back({"shockwave", 1, s->ST});
    return out;
}

}  // namespace game
