/*
 * Counts running time and drops a batch of black holes whenever the cooldown is reached. Update
 * keeps the timer, Spawn repeats SpawnOne BHN times, and SpawnOne takes a hole under
 * mBlackHoleKey, sets its place, damage and speed, and activates it last. GetData answers requests
 * for that same key with a copy of the mBullet template, which Awake switches off so that it
 * serves as a pattern.
 */
#include "game/skills/areas/FieldBlackHoleCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/util/RandomUtil.h"
#include "game/skills/projectiles/BlackHoleBullet.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::FieldBlackHoleCtrl)

void FieldBlackHoleCtrl::Reflect(engine::Reflector<FieldBlackHoleCtrl>& r) {
    r.Field("mBullet", &FieldBlackHoleCtrl::mBullet)
        .Field("mBlackHoleKey", &FieldBlackHoleCtrl::mBlackHoleKey)
        .Field("mCd", &FieldBlackHoleCtrl::mCd)
        .Field("mCreatRange", &FieldBlackHoleCtrl::mCreatRange);
}

void FieldBlackHoleCtrl::Awake() {
    if (mBullet) mBullet->gameObject()->SetActive(false);
}

void FieldBlackHoleCtrl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    if (key != mBlackHoleKey || !callBack || !mBullet) return;
    engine::GameObject* copy = SkillContext::MakeCopy(mBullet->gameObject());
    if (copy)
        if (auto* hole = copy->GetComponent<BlackHoleBullet>()) hole->mKey = mBlackHoleKey;
    // Runs even when the copy is null, so the callback has to cope with that; a foreign key
    // returns above without any callback.
    callBack(copy);
}

void FieldBlackHoleCtrl::Update() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->BHN <= 0 || !SkillContext::IsGameing()) return;
    // Time adds up only while BHN is above 0 and IsGameing holds, so an interruption keeps the
    // progress made.
    if (_cd >= mCd) {
        _cd = 0;
        Spawn();
    } else {
        _cd += engine::Time::deltaTime();
    }
}

void FieldBlackHoleCtrl::Spawn() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats) return;
    for (int32_t i = 0; i < stats->BHN; ++i) SpawnOne();
}

void FieldBlackHoleCtrl::SpawnOne() {
    BlackHoleBullet* hole = SkillContext::Take<BlackHoleBullet>(this, mBlackHoleKey);
    if (!hole) return;
    const PlayerDamgaInfoModle& s = SkillContext::Hero()->mDataModel;
    _randomAngle = RandomUtil::RandomFromRange(0.0f, 1.0f) * 3.1415927f * 2;
    _randomRadius = RandomUtil::RandomFromRange(mCreatRange, s.FRA);
    // A draw of 0.25 is a quarter turn, so with radius 5 the hole lands at about (0, 0.4, 5).
    _randomPos = engine::Vector3{_randomRadius * std::cos(_randomAngle), 0.4f, _randomRadius * std::sin(_randomAngle)};
    hole->transform()->SetPositionAndRotation(_randomPos, engine::Quaternion::identity());
    hole->InitShootFrom(s.BaseATK() * (1 - s.TDA), s.CRI, s.CRF);
    hole->mShootSpeed = s.BTS;
    hole->gameObject()->SetActive(true);
}

}  // namespace game
