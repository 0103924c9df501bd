/*
 * Instantiates the LevelReward table's base, which including files only declare extern.
 */
#include "game/core/config/LevelRewardManager.h"

namespace game {

template class ConfigBase<LevelRewardManager, LevelRewardBean>;

}  // namespace game
