/*
 * Steers a pooled shot at the hero each frame until it hits, the level fails or the game state
 * ends the battle. Each of those paths leads to RecirclItem, and mCanMove marks a shot as in
 * flight, so it is queued once per flight.
 */
#include "game/battle/enemies/EnemyBulletBase.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/LayerInfo.h"

namespace game {

void EnemyBulletBase::Reflect(engine::Reflector<EnemyBulletBase>& r) {
    r.Field("mShootSpeed", &EnemyBulletBase::mShootSpeed).Field("mId", &EnemyBulletBase::mId);
}
SW_COMPONENT(EnemyBulletBase)

std::string EnemyBulletBase::PoolKey(int32_t id) { return "EnemyBullet_" + std::to_string(id); }

void EnemyBulletBase::Awake() {
    // Subscribed from creation to destruction, so hidden pooled shots hear the event too; the
    // guard in RecirclItem makes them ignore it.
    GameEvent::OnLevleFailed.Add(this, &EnemyBulletBase::OnLevleFailed);
    _subscribed = true;
}

void EnemyBulletBase::OnDestroy() {
    if (_subscribed) GameEvent::OnLevleFailed.Remove(this, &EnemyBulletBase::OnLevleFailed);
    _subscribed = false;
}

void EnemyBulletBase::OnLevleFailed() { RecirclItem(); }

void EnemyBulletBase::RecirclItem() {
    // The template itself (under its shooter) is never handed out, so never pooled.
    if (!gameObject()->activeSelf() || !mCanMove) return;
    gameObject()->SetActive(false);
    mCanMove = false;
    // The key is cached to avoid building a string per return, and rebuilt when the shot carries
    // another id.
    if (_poolKey.empty() || _poolId != mId) {
        _poolKey = PoolKey(mId);
        _poolId = mId;
    }
    BufferPool::instance()->EnQueuePool(_poolKey, gameObject());
}

void EnemyBulletBase::Update() {
    GameManager* gm = GameManager::Instance();
    const GameType state = gm->currentGameType();
    if (state == GameType::Main || state == GameType::GameFailure || state == GameType::GameSuccess) {
        RecirclItem();
        return;
    }
    // A paused shot stays where it is and continues afterwards.
    if (state != GameType::Gameing || gm->isPauseGame || !mCanMove) return;
    engine::Transform* t = transform();
    if (PlayerBase* hero = EnemyBase::Hero(); hero && hero->mEnemyShootPos) {
        const engine::Vector3 aim = hero->mEnemyShootPos->position();
        // Aiming at its own position would give no direction. Without a hero the shot keeps its
        // last heading.
        if (aim != t->position()) t->LookAt(aim);
    }
    // Scaled by frame time: speed 10 over 0.02 s moves it 0.2 units.
    t->SetPosition(t->position() + t->forward() * (mShootSpeed * engine::Time::deltaTime()));
}

void EnemyBulletBase::OnTriggerEnter(engine::Collider& other) {
    // A shot already returned has mCanMove false, so touching a second collider does no further
    // damage.
    if (!mCanMove || other.gameObject()->layer() != LayerInfo::PlayerItem()) return;
    if (PlayerBase* hero = EnemyBase::Hero()) hero->GetAttack(mDamage);
    RecirclItem();
}

}  // namespace game
