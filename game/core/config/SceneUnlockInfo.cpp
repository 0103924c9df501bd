/*
 * Parses one scene's unlock asset and logs just the errors this read added, since the caller's
 * list may already hold earlier ones.
 */
#include "game/core/config/SceneUnlockInfo.h"

#include "engine/core/Log.h"

namespace game {

SceneUnlockInfo SceneUnlockInfo::FromText(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    SceneUnlockInfo info;
    const size_t before = errors.size();
    TableReader::ReadObject(text, file, info, errors);
    for (size_t i = before; i < errors.size(); ++i) engine::Log::Error("{}", errors[i]);
    return info;
}

}  // namespace game
