/*
 * Compiles the ConfigBase code that the header's extern template suppresses elsewhere.
 */
#include "game/core/config/developManager.h"

namespace game {

template class ConfigBase<developManager, developBean>;

}  // namespace game
