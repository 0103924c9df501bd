#include "game/core/profile/ThemeModel.h"

#include "game/core/profile/SaveFieldReader.h"

namespace game {

nlohmann::ordered_json ThemeModel::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["mThemeId"] = mThemeId;
    j["leveleId"] = leveleId;
    j["maxLevelId"] = maxLevelId;
    return j;
}

void ThemeModel::ReadSave(SaveFieldReader& reader) {
    reader.Read("mThemeId", mThemeId);
    reader.Read("leveleId", leveleId);
    reader.Read("maxLevelId", maxLevelId);
}

}  // namespace game
