/*
 * Instantiates the scene table's shared base code for other sources to link.
 */
#include "game/core/config/SceneinfoManager.h"

namespace game {

template class ConfigBase<SceneinfoManager, SceneinfoBean>;

}  // namespace game
