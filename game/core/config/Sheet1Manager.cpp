/*
 * Instantiates this table's shared base code for other sources to link.
 */
#include "game/core/config/Sheet1Manager.h"

namespace game {

template class ConfigBase<Sheet1Manager, Sheet1Bean>;

}  // namespace game
