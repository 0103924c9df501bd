/*
 * Fires pairs of arrows to both sides of the direction the hero's model faces. Shoot resets
 * _currentIdx and takes two arrows per point of MST, and Prepare turns the index into an angle
 * through AngleOf, loads the arrow and activates it once it is in place. GetData supplies copies
 * of the mBullet template for mMultiArrowBulletKey.
 */
#include "game/skills/launchers/PlayerMultiArrowCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/hero/PlayerConfig.h"
#include "game/skills/projectiles/MultiArrowBullet.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::PlayerMultiArrowCtrl)

void PlayerMultiArrowCtrl::Reflect(engine::Reflector<PlayerMultiArrowCtrl>& r) {
    r.Field("mBullet", &PlayerMultiArrowCtrl::mBullet).Field("mMultiArrowBulletKey", &PlayerMultiArrowCtrl::mMultiArrowBulletKey);
}

void PlayerMultiArrowCtrl::Awake() {
    if (mBullet) mBullet->gameObject()->SetActive(false);
}

void PlayerMultiArrowCtrl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    if (key != mMultiArrowBulletKey || !callBack || !mBullet) return;
    engine::GameObject* copy = SkillContext::MakeCopy(mBullet->gameObject());
    if (copy)
        if (auto* arrow = copy->GetComponent<MultiArrowBullet>()) arrow->mKey = mMultiArrowBulletKey;
    callBack(copy);
}

// Even indices go to the positive side and odd ones to the negative: 0 to 3 give 30, -30, 60 and
// -60 degrees. Zero is not among the results, so no arrow of this volley flies straight ahead.
float PlayerMultiArrowCtrl::AngleOf(int32_t i) {
    const float side = i % 2 == 0 ? 30.0f : -30.0f;
    return side * static_cast<float>((i + 2) / 2);  // (i + 1) halved, rounded up
}

void PlayerMultiArrowCtrl::Shoot() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    if (!stats || stats->MST <= 0) return;
    _currentIdx = 0;
    const int32_t count = 2 * stats->MST;
    for (int32_t i = 0; i < count; ++i)
        if (MultiArrowBullet* arrow = SkillContext::Take<MultiArrowBullet>(this, mMultiArrowBulletKey)) Prepare(arrow);
}

void PlayerMultiArrowCtrl::Prepare(MultiArrowBullet* arrow) {
    PlayerBase* hero = SkillContext::Hero();
    const PlayerDamgaInfoModle& stats = hero->mDataModel;
    // Falls back to 0 without a player model. At yaw 90 the first pair flies at 120 and 60
    // degrees.
    const float yaw = hero->mPlayer ? hero->mPlayer->ModelTransform()->eulerAngles().y : 0.0f;
    const engine::Vector3 from = hero->mNormalShootPos ? hero->mNormalShootPos->position() : hero->transform()->position();
    arrow->transform()->SetPositionAndRotation(from, engine::Quaternion::Euler(0, yaw + AngleOf(_currentIdx), 0));
    arrow->InitShootFrom(stats.BaseATK() * (1 - stats.TDA), stats.CRI, stats.CRF);
    arrow->mShootSpeed = stats.BTS;
    arrow->gameObject()->SetActive(true);
    // Moves on only after an arrow was prepared, so a failed take leaves the outermost angle
    // empty.
    ++_currentIdx;
}

}  // namespace game
