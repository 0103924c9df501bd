#pragma once
// What the unlock screen shows for one scene: the lines listed when it unlocks and its icon.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/TableReader.h"

namespace game {

struct SceneUnlockInfo {
    std::vector<std::string> mUnlockItems;
    std::string mUnlcokIcon;  // sprite name in the main menu atlas

    template <class V>
    static void Columns(V& v) {
        using Self = SceneUnlockInfo;
        TABLE_COLUMN(mUnlockItems); TABLE_COLUMN(mUnlcokIcon);
    }

    /// Reads one asset (a JSON object of the two fields); faults go to `errors` and the log.
    static SceneUnlockInfo FromText(std::string_view text, std::string_view file, std::vector<std::string>& errors);
};

}  // namespace game
