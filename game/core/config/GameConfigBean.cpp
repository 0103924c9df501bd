/*
 * Fills a default bean from the asset text and logs the faults.
 */
#include "game/core/config/GameConfigBean.h"

#include "engine/core/Log.h"

namespace game {

GameConfigBean GameConfigBean::FromText(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    GameConfigBean bean;
    const size_t before = errors.size();
    TableReader::ReadObject(text, file, bean, errors);
    // Starts at `before` so faults already in the caller's list are not logged again.
    for (size_t i = before; i < errors.size(); ++i) engine::Log::Error("{}", errors[i]);
    return bean;
}

}  // namespace game
