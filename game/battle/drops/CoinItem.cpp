/*
 * Takes one drop from a physical throw to a tweened flight and back to its pool. Both stages keep
 * their tween in _anim, so starting one first kills the other's. BeginOutPut also undoes the
 * physics state that an earlier flight left behind, which is what makes a pooled drop usable
 * again.
 */
#include "game/battle/drops/CoinItem.h"

#include "engine/core/GameObject.h"
#include "game/battle/drops/CoinManager.h"
#include "game/core/util/BufferPool.h"

namespace game {

SW_COMPONENT(game::CoinItem)

void CoinItem::Reflect(engine::Reflector<CoinItem>& r) {
    r.Field("mRig", &CoinItem::mRig)
        .Field("mCollider", &CoinItem::mCollider)
        .Field("mIsCoin", &CoinItem::mIsCoin)
        .Field("mCoinKey", &CoinItem::mCoinKey)
        .Field("mDiamondKey", &CoinItem::mDiamondKey);
}

void CoinItem::StopAnimation() { _anim.Kill(); }

// Hiding the drop by any route ends its tween, so a pooled object is not moved or scaled further.
void CoinItem::OnDisable() {
    StopAnimation();
    _flying = false;
}

void CoinItem::BeginOutPut(float anitime, engine::Vector3 force, engine::Vector3 torque, engine::Vector3 scale) {
    StopAnimation();
    _flying = false;
    if (mRig) {
        // Leave the kinematic state first, because impulses do not move a kinematic body. The old
        // velocities are cleared before the impulses are added, or they would mix into the new
        // throw.
        mRig->isKinematic = false;
        mRig->useGravity = true;
        mRig->WakeUp();
        mRig->SetVelocity(engine::Vector3{});
        mRig->SetAngularVelocity(engine::Vector3{});
        mRig->AddForce(force, engine::ForceMode::Impulse);
        mRig->AddTorque(torque, engine::ForceMode::Impulse);
    }
    if (mCollider) mCollider->isTrigger = false;
    _anim = engine::Tweens::DoScale(transform(), scale, anitime);
}

void CoinItem::BeginMoveToPlayer(engine::Vector3 des, float anitime, bool isNeedCallBack, CoinManager* parent) {
    (void)isNeedCallBack;  // every arrival reports; the manager decides which one counts
    StopAnimation();
    if (mRig) {
        mRig->useGravity = false;
        mRig->SetVelocity(engine::Vector3{});
        mRig->SetAngularVelocity(engine::Vector3{});
        // Moved by the flight alone, through everything.
        mRig->isKinematic = true;
    }
    if (mCollider) mCollider->isTrigger = true;
    _parent = parent;
    _flying = true;
    _anim = engine::Tweens::DoMove(transform(), des, anitime).OnComplete([this] { OnMoveEnd(); });
}

void CoinItem::OnMoveEnd() {
    _flying = false;
    // Take the parent out before calling it, so the drop keeps no link to the manager once it is
    // pooled.
    CoinManager* parent = _parent;
    _parent = nullptr;
    if (parent) parent->OnAnimationEnd();
    Recircle();
}

void CoinItem::Recircle() {
    StopAnimation();
    _flying = false;
    // An inactive drop counts as already returned. Without this test a second call would queue the
    // same object twice, and the pool could hand it out to two users.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    BufferPool::instance()->EnQueuePool(PoolKey(), gameObject());
}

}  // namespace game
