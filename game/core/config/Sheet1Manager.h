#pragma once
// The Sheet1 table. Loaded with the others; nothing in the game reads it.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/Sheet1Bean.h"

namespace game {

class Sheet1Manager : public ConfigBase<Sheet1Manager, Sheet1Bean> {};

extern template class ConfigBase<Sheet1Manager, Sheet1Bean>;

}  // namespace game
