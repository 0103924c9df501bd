#pragma once
// The shop table: the store entries.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/shopBean.h"

namespace game {

class shopManager : public ConfigBase<shopManager, shopBean> {};

extern template class ConfigBase<shopManager, shopBean>;

}  // namespace game
