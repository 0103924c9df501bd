#pragma once
// The Common table. Loaded with the others; nothing in the game reads it.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/CommonBean.h"

namespace game {

class CommonManager : public ConfigBase<CommonManager, CommonBean> {};

extern template class ConfigBase<CommonManager, CommonBean>;

}  // namespace game
