#pragma once
// The player's progress in one scene.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

class SaveFieldReader;

class ThemeModel {
public:
    int32_t mThemeId = 0;
    /// 1-based number of the level the scene continues at.
    int32_t leveleId = 1;
    /// The furthest level reached in the scene; never goes down.
    int32_t maxLevelId = 1;

    /// The saved keys, in file order (SaveRecord).
    template <class V>
    static void SaveFields(V& v) {
        v("mThemeId", &ThemeModel::mThemeId);
        v("leveleId", &ThemeModel::leveleId);
        v("maxLevelId", &ThemeModel::maxLevelId);
    }

    nlohmann::ordered_json ToSaveJson() const;
    void ReadSave(SaveFieldReader& reader);

    bool operator==(const ThemeModel&) const = default;
};

}  // namespace game
