/*
 * Supplies the single ConfigBase instantiation promised by the header's extern template.
 */
#include "game/core/config/shopManager.h"

namespace game {

template class ConfigBase<shopManager, shopBean>;

}  // namespace game
