#pragma once
// The Level table: every level of every scene, by position = level Id - 1.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/LevelBean.h"

namespace game {

class LevelManager : public ConfigBase<LevelManager, LevelBean> {};

extern template class ConfigBase<LevelManager, LevelBean>;

}  // namespace game
