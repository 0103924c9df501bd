#pragma once
// One row of the Sceneinfo table: one scene, in scene order (Id = position + 1).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct SceneinfoBean {
    static constexpr std::string_view RowClassName = "SceneinfoBean";

    int32_t Id = 0;
    std::string Name;
    std::string Theme;
    int32_t Star = 0;  // Level Id of the scene's first level
    int32_t End = 0;   // Level Id of the scene's last level
    std::string Icon_scene;
    std::string Scene_name;
    std::string Scene_Music;  // an AudioSourceType name

    template <class V>
    static void Columns(V& v) {
        using Self = SceneinfoBean;
        TABLE_COLUMN(Id); TABLE_COLUMN(Name); TABLE_COLUMN(Theme); TABLE_COLUMN(Star); TABLE_COLUMN(End);
        TABLE_COLUMN(Icon_scene); TABLE_COLUMN(Scene_name); TABLE_COLUMN(Scene_Music);
    }
};

}  // namespace game
