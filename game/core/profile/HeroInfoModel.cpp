#include "game/core/profile/HeroInfoModel.h"

#include "game/core/profile/SaveFieldReader.h"

namespace game {

nlohmann::ordered_json HeroInfoModel::ToSaveJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = id;
    j["level"] = level;
    j["count"] = count;
    j["start"] = start;
    j["end"] = end;
    return j;
}

void HeroInfoModel::ReadSave(SaveFieldReader& reader) {
    reader.Read("id", id);
    reader.Read("level", level);
    reader.Read("count", count);
    reader.Read("start", start);
    reader.Read("end", end);
}

}  // namespace game
