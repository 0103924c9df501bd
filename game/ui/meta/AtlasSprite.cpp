#include "game/ui/meta/AtlasSprite.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/util/PlatformLog.h"

namespace game {

void SetAtlasSprite(engine::ui::Image* img, std::string_view name) {
    if (!img) return;
    std::string key = AddressPathConfig::MainTexturePath;
    key += '[';
    key += name;
    key += ']';
    if (!img->SetSprite(key)) PlatformLog::LogError("sprite \"" + key + "\" is missing; the picture is left as it was");
}

}  // namespace game
