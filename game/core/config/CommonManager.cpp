/*
 * Instantiates the shared table code for the Common table once, here.
 */
#include "game/core/config/CommonManager.h"

namespace game {

template class ConfigBase<CommonManager, CommonBean>;

}  // namespace game
