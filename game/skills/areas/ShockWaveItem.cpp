/*
 * Drives a growing trigger sphere with a single tween and pushes enemies as they touch it. Begin
 * activates the object, resets the radius and starts the tween, whose callback sets collider and
 * ring together so that look and reach agree. OnTriggerEnter handles the contacts, and completion
 * deactivates the object until the next Begin.
 */
#include "game/skills/areas/ShockWaveItem.h"

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/fx/EffectManager.h"
#include "game/skills/projectiles/SkillContext.h"
#include "game/core/util/LayerInfo.h"

namespace game {

SW_COMPONENT(game::ShockWaveItem)

void ShockWaveItem::Reflect(engine::Reflector<ShockWaveItem>& r) {
    r.Field("mMaxSize", &ShockWaveItem::mMaxSize)
        .Field("mAnimationTime", &ShockWaveItem::mAnimationTime)
        .Field("mEffect", &ShockWaveItem::mEffect)
        .Field("mCollider", &ShockWaveItem::mCollider)
        .Field("mRing", &ShockWaveItem::mRing)
        .Field("mPush", &ShockWaveItem::mPush);
}

void ShockWaveItem::Begin() {
    gameObject()->SetActive(true);
    if (mEffect) {
        mEffect->SetActive(true);
        EffectManager::instance()->PlayEff(mEffect);
    }
    if (mCollider) mCollider->radius = 0;
    SkillContext::PlaySound(gameObject());
    // Drops a growth still running from an earlier Begin; its completion would otherwise switch
    // off the new wave midway.
    _grow.Kill();
    _grow = engine::Tweens::Virtual(0.0f, mMaxSize, mAnimationTime,
                                    [this](float r) {
                                        if (mCollider) mCollider->radius = r;
                                        // The scale is a diameter: halfway through the default
                                        // wave r is 5, so the ring is 10 wide with its height
                                        // unchanged.
                                        if (mRing) mRing->SetLocalScale(engine::Vector3{2 * r, 1, 2 * r});
                                    })
                .SetEase(engine::Ease::Linear)
                // Switched off rather than destroyed: the tower hands it out again.
                .OnComplete([this] { gameObject()->SetActive(false); })
                .SetTarget(this);
}

void ShockWaveItem::OnTriggerEnter(engine::Collider& other) {
    // The enemies' bodies stop themselves every frame they walk, so the wave shoves them back
    // along the line from the tower instead of through an impulse.
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy || enemy->mHealth <= 0) return;
    engine::Transform* t = enemy->transform();
    engine::Vector3 out = t->position() - transform()->position();
    // Keeps the shove horizontal, so enemies aren't lifted or sunk.
    out.y = 0;
    // An enemy right at the centre has no outward direction to normalize, so it stays put.
    if (out.sqrMagnitude() < 1e-6f) return;
    t->SetPosition(t->position() + out.normalized() * mPush);
}

}  // namespace game
