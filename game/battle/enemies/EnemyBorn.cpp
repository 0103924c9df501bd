/*
 * Extends the base enemy with a birth effect and a death that can spawn more enemies of the same
 * id. SetDes stores the generation flags before the usual start, and the replaced death routine
 * reads them once the animation has ended.
 */
#include "game/battle/enemies/EnemyBorn.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/util/RandomUtil.h"

namespace game {

void EnemyBorn::Reflect(engine::Reflector<EnemyBorn>& r) {
    r.Base<EnemyBase>()
        .Field("mRange", &EnemyBorn::mRange)
        .Field("mCreatCount", &EnemyBorn::mCreatCount)
        .Field("mbornEffect", &EnemyBorn::mbornEffect);
}
SW_COMPONENT(EnemyBorn)

void EnemyBorn::SetDes(engine::Transform* des, bool isBorn, bool isCanBorn) {
    _isborn = isBorn;
    _isCanBorn = isCanBorn;
    // Repeats the base sequence of numbers first, then walking, since the walking speed depends on
    // them.
    UpdateData();
    StartWalking(des);
    if (mbornEffect) {
        if (isBorn)
            ShowEffect(mbornEffect);
        else
            mbornEffect->SetActive(false);
    }
}

void EnemyBorn::UpdateData() { EnemyBase::UpdateData(); }

engine::Routine EnemyBorn::CheckDeadAnimationEnd() {
    GameEvent::OnEnemyBeginDead.Raise(*this);
    co_await WaitStateEnd("Death");
    // Looked up after the wait, because the level may have changed while the animation played.
    LevelBase* level = LevelBase::Current();
    if (_isCanBorn && mCreatCount > 0 && level && level->mEnemyCtrl) {
        const engine::Vector3 at = transform()->position();
        const std::string key = std::to_string(mId);
        for (int32_t i = 0; i < mCreatCount; ++i) {
            const float angle = RandomUtil::RandomFromRange(0.0f, 2.0f * engine::Mathf::PI);
            // Distance is drawn evenly from the centre outwards. From (5, 0, 5), angle 0 and
            // distance 0.5 place a child at (5.5, 0, 5).
            const float distance = RandomUtil::RandomFromRange(0.0f, mRange);
            level->mEnemyCtrl->BornOtherEnemy({at.x + std::cos(angle) * distance, at.y, at.z + std::sin(angle) * distance}, key);
        }
    }
    // This routine replaces the base one, so it must finish the death itself; the children are
    // requested before OnEnemyDead is raised.
    FinishDying();
}

}  // namespace game
