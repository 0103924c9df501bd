/*
 * Instantiates the quest table's shared base code for other sources to link.
 */
#include "game/core/config/QuestManager.h"

namespace game {

template class ConfigBase<QuestManager, QuestBean>;

}  // namespace game
