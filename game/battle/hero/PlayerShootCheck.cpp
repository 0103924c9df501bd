#include "game/battle/hero/PlayerShootCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/HeroChoice.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/BufferPool.h"

namespace game {

SW_COMPONENT(game::PlayerShootCheck)

void PlayerShootCheck::Reflect(engine::Reflector<PlayerShootCheck>& r) {
    r.Field("mDelay", &PlayerShootCheck::mDelay)
        .Field("mKey", &PlayerShootCheck::mKey)
        .Field("mCircleBallCount", &PlayerShootCheck::mCircleBallCount);
}

void PlayerShootCheck::Awake() {
    // Levels beyond the list keep its last count rather than reading past it.
    if (!mCircleBallCount.empty()) {
        const size_t index = static_cast<size_t>(std::max(0, HeroChoice::Level() - 1));
        _shootCount = mCircleBallCount[std::min(index, mCircleBallCount.size() - 1)];
    }
    _wait = mDelay;
    GameEvent::OnLevleFailed.Add(this, &PlayerShootCheck::OnLevleFailed);
    if (!mPlayerBase)
        if (LevelBase* level = LevelBase::Current()) mPlayerBase = level->mPlayer;
}

void PlayerShootCheck::OnDestroy() { GameEvent::OnLevleFailed.Remove(this, &PlayerShootCheck::OnLevleFailed); }

// A volley cut short by the run's end returns too: paused game time would otherwise hold it
// out of its pool until the next run.
void PlayerShootCheck::OnLevleFailed() {
    if (!gameObject()->activeSelf()) return;
    StopAllRoutines();
    Recircle();
}

void PlayerShootCheck::Recircle() {
    _des.Reset();
    BufferPool::instance()->EnQueuePool(mKey, gameObject());
    gameObject()->SetActive(false);
}

void PlayerShootCheck::BeginCheck(EnemyBase* des) {
    gameObject()->SetActive(true);
    _des = des;
    StartRoutine(Volley());
}

engine::Routine PlayerShootCheck::Volley() {
    for (int32_t i = 0; i < _shootCount; ++i) {
        if (mPlayerBase) mPlayerBase->Shoot(_des.Get());
        co_await engine::Wait::Seconds(_wait);
    }
    if (mPlayerBase) mPlayerBase->AddShootingCount(_des.Get());
    // Hiding stops this routine, so it is the last step.
    Recircle();
}

}  // namespace game
