/*
 * Gives the Level table's base template its single explicit instantiation.
 */
#include "game/core/config/LevelManager.h"

namespace game {

template class ConfigBase<LevelManager, LevelBean>;

}  // namespace game
