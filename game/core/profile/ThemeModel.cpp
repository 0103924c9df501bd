/*
 * Writes and reads one scene's progress through SaveRecord, which walks the SaveFields list both
 * ways.
 */
#include "game/core/profile/ThemeModel.h"

#include "game/core/profile/SaveRecord.h"

namespace game {

nlohmann::ordered_json ThemeModel::ToSaveJson() const { return SaveRecord::Write(*this); }

void ThemeModel::ReadSave(SaveFieldReader& reader) { SaveRecord::Read(reader, *this); }

}  // namespace game
