/*
 * Maps a quest's type text to its enum value through a fixed table; the match is exact and
 * case-sensitive, and an unknown name leaves the output untouched.
 */
#include "game/core/config/QuestBean.h"

namespace game {

bool TryParseQuestType(std::string_view name, QuestType& out) {
    static constexpr std::pair<std::string_view, QuestType> kinds[] = {
        {"playGames", QuestType::playGames},     {"upgrades", QuestType::upgrades},
        {"killEnemies", QuestType::killEnemies}, {"openChests", QuestType::openChests},
        {"killBosses", QuestType::killBosses},
    };
    for (const auto& [text, kind] : kinds) {
        if (text == name) {
            out = kind;
            return true;
        }
    }
    return false;
}

}  // namespace game
