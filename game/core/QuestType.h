#pragma once
// The kinds of daily quest; a Quest row names one in its `type` text.
#include <cstdint>

namespace game {

enum class QuestType : int32_t {
    playGames = 0,
    upgrades = 1,
    killEnemies = 2,
    openChests = 3,
    killBosses = 4,
};

}  // namespace game
