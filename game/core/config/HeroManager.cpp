/*
 * Emits the Hero table's shared base code once, for every includer.
 */
#include "game/core/config/HeroManager.h"

namespace game {

template class ConfigBase<HeroManager, HeroBean>;

}  // namespace game
