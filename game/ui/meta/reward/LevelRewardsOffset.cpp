/*
 * Makes the spacer cell known to the component system, reflecting only what its base does.
 */
#include "game/ui/meta/reward/LevelRewardsOffset.h"

#include "engine/assets/Reflect.h"

namespace game {

void LevelRewardsOffset::Reflect(engine::Reflector<LevelRewardsOffset>& r) { r.Base<engine::ui::RecyclingCell>(); }

}  // namespace game

SW_COMPONENT(game::LevelRewardsOffset)
