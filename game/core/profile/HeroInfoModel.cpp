/*
 * Saves and loads one hero by handing SaveRecord the key list in its SaveFields.
 */
#include "game/core/profile/HeroInfoModel.h"

#include "game/core/profile/SaveRecord.h"

namespace game {

nlohmann::ordered_json HeroInfoModel::ToSaveJson() const { return SaveRecord::Write(*this); }

void HeroInfoModel::ReadSave(SaveFieldReader& reader) { SaveRecord::Read(reader, *this); }

}  // namespace game
