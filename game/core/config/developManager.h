#pragma once
// The develop table: upgrade levels of the permanent stats, by position = level.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/developBean.h"

namespace game {

class developManager : public ConfigBase<developManager, developBean> {};

extern template class ConfigBase<developManager, developBean>;

}  // namespace game
