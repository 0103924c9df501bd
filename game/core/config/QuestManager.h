#pragma once
// The Quest table: the daily quests.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/QuestBean.h"

namespace game {

class QuestManager : public ConfigBase<QuestManager, QuestBean> {};

extern template class ConfigBase<QuestManager, QuestBean>;

}  // namespace game
