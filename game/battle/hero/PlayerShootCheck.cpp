#include "game/battle/hero/PlayerShootCheck.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/HeroChoice.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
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
    if (!mPlayerBase)
        if (LevelBase* level = LevelBase::Current()) mPlayerBase = level->mPlayer;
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
    _des.Reset();
    // Hiding stops this routine, so the pool return comes first.
    BufferPool::instance()->EnQueuePool(mKey, gameObject());
    gameObject()->SetActive(false);
}

}  // namespace game
