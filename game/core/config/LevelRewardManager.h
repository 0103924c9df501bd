#pragma once
// The LevelReward table: the steps of the level reward track.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/LevelRewardBean.h"

namespace game {

class LevelRewardManager : public ConfigBase<LevelRewardManager, LevelRewardBean> {};

extern template class ConfigBase<LevelRewardManager, LevelRewardBean>;

}  // namespace game
