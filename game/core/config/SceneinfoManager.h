#pragma once
// The Sceneinfo table: the scenes, by position = scene number - 1.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/SceneinfoBean.h"

namespace game {

class SceneinfoManager : public ConfigBase<SceneinfoManager, SceneinfoBean> {};

extern template class ConfigBase<SceneinfoManager, SceneinfoBean>;

}  // namespace game
