/*
 * Opens the hero's inner balls each time the object is enabled, taking the count from the saved
 * profile and the layout from CircleBallCtrl. A level gained while it stays enabled shows at the
 * next enable.
 */
#include "game/skills/areas/CircleBallInsideCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/skills/areas/CircleBallCtrl.h"
#include "game/skills/areas/CircleBallItem.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::CircleBallInsideCtrl)

void CircleBallInsideCtrl::Reflect(engine::Reflector<CircleBallInsideCtrl>& r) {
    r.Field("mItems", &CircleBallInsideCtrl::mItems)
        .Field("mCircleBallCount", &CircleBallInsideCtrl::mCircleBallCount)
        .Field("mSpeed", &CircleBallInsideCtrl::mSpeed)
        .Field("mRadious", &CircleBallInsideCtrl::mRadious);
}

void CircleBallInsideCtrl::OnEnable() {
    if (!UserInfoManager::HasInstance()) return;
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    // A negative id turns into a huge index here, so the single bounds test below rejects it too.
    const auto chosen = static_cast<size_t>(profile.mHeroChooseId);
    if (chosen >= profile.mHeroInfo.size() || mCircleBallCount.empty()) return;
    int32_t level = profile.mHeroInfo[chosen].level;
    if (level < 1) level = 1;
    // Levels past the table use its last entry: with 3 entries, level 5 gives min(4, 2) = 2.
    const size_t at = std::min(static_cast<size_t>(level - 1), mCircleBallCount.size() - 1);
    mOpenCount = static_cast<float>(mCircleBallCount[at]);
    CircleBallCtrl::OpenBalls(mItems, mCircleBallCount[at], mRadious);
}

void CircleBallInsideCtrl::FixedUpdate() {
    if (!SkillContext::IsPlaying()) return;
    transform()->Rotate(engine::Vector3{0, 1, 0}, mSpeed * engine::Time::fixedDeltaTime());
}

}  // namespace game
