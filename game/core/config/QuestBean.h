#pragma once
// One row of the Quest table (daily quests), and the quest kinds its `type` names.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

enum class QuestType : int32_t {
    playGames = 0,
    upgrades = 1,
    killEnemies = 2,
    openChests = 3,
    killBosses = 4,
};

/// The kind named by a Quest row's `type`; false when the text names none.
bool TryParseQuestType(std::string_view name, QuestType& out);

struct QuestBean {
    static constexpr std::string_view RowClassName = "QuestBean";

    int32_t ID = 0;
    std::string des;
    std::string dic;   // title; "0$" stands for `count`
    std::string icon;
    std::string type;  // a QuestType name
    int32_t count = 0;
    int32_t reward_type = 0;  // 0 coins, otherwise diamonds
    int32_t reward_count = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = QuestBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(des); TABLE_COLUMN(dic); TABLE_COLUMN(icon); TABLE_COLUMN(type);
        TABLE_COLUMN_IN(count, ColumnRange::Count(0, 1000000)); TABLE_COLUMN(reward_type);
        TABLE_COLUMN_IN(reward_count, ColumnRange::AtLeastZero());
    }
};

}  // namespace game
