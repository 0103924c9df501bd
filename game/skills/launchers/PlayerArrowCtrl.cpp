/*
 * Fires a full circle of arrows each time the cooldown runs out. Update accumulates time while TNU
 * is at least 1 and IsGameing holds, then calls Shoot, which fixes the arrow count and hands each
 * arrow it takes to Prepare. The two share _arrowCount and _currentIdx, so Shoot must set both
 * before the first Prepare. GetData supplies copies of the mArrow template for mArrowKey.
 */
#include "game/skills/launchers/PlayerArrowCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/skills/projectiles/SkillContext.h"
#include "game/skills/projectiles/TowerBullet.h"

namespace game {

SW_COMPONENT(game::PlayerArrowCtrl)

void PlayerArrowCtrl::Reflect(engine::Reflector<PlayerArrowCtrl>& r) {
    r.Field("mArrow", &PlayerArrowCtrl::mArrow).Field("mArrowKey", &PlayerArrowCtrl::mArrowKey);
}

void PlayerArrowCtrl::Awake() {
    if (mArrow) mArrow->gameObject()->SetActive(false);
}

void PlayerArrowCtrl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    if (key != mArrowKey || !callBack || !mArrow) return;
    engine::GameObject* copy = SkillContext::MakeCopy(mArrow->gameObject());
    if (copy)
        if (auto* arrow = copy->GetComponent<TowerBullet>()) arrow->mKey = mArrowKey;
    callBack(copy);
}

void PlayerArrowCtrl::Update() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->TNU < 1 || !SkillContext::IsGameing()) return;
    if (_cd >= stats->TCD) {
        _cd = 0;
        Shoot();
    } else {
        _cd += engine::Time::deltaTime();
    }
}

void PlayerArrowCtrl::Shoot() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->TNU < 1) return;
    _currentIdx = 0;
    // The fraction is dropped before multiplying: TNU 2.7 gives 2 * 8 = 16 arrows, 22.5 degrees
    // apart. The check above guarantees at least 8, so Prepare doesn't divide by zero.
    _arrowCount = std::trunc(stats->TNU) * 8;
    const int32_t count = static_cast<int32_t>(_arrowCount);
    for (int32_t i = 0; i < count; ++i)
        if (TowerBullet* arrow = SkillContext::Take<TowerBullet>(this, mArrowKey)) Prepare(arrow);
    if (count > 0) SkillContext::PlaySound(gameObject());
}

void PlayerArrowCtrl::Prepare(TowerBullet* arrow) {
    PlayerBase* hero = SkillContext::Hero();
    const PlayerDamgaInfoModle& stats = hero->mDataModel;
    _normalAngle = 360.0f / _arrowCount;
    const engine::Vector3 from = hero->mNormalShootPos ? hero->mNormalShootPos->position() : hero->transform()->position();
    arrow->transform()->SetPositionAndRotation(
        from, engine::Quaternion::Euler(0, _normalAngle * static_cast<float>(_currentIdx), 0));
    // TDA is a share taken off the attack: 100 at TDA 0.2 leaves 80.
    arrow->InitShootFrom(stats.BaseATK() * (1 - stats.TDA), stats.CRI, stats.CRF);
    arrow->mShootSpeed = stats.BTS;
    arrow->gameObject()->SetActive(true);
    // Advances per arrow delivered, so if one can't be taken, the gap falls at the end of the
    // circle.
    ++_currentIdx;
}

}  // namespace game
