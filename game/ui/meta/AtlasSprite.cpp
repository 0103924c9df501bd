/*
 * Turns the bare name of a main-atlas sprite into the bracketed key that images load by, and
 * dresses claim buttons with it.
 */
#include "game/ui/meta/AtlasSprite.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

void SetClaimLook(engine::ui::Image* buttonImage, std::string_view sprite, bool taken) {
    if (!buttonImage) return;
    SetAtlasSprite(buttonImage, sprite);
    // A button on which Find gives no "Label" still gets its sprite; only the caption step is
    // skipped.
    if (engine::Transform* label = buttonImage->gameObject()->transform().Find("Label")) label->gameObject()->SetActive(!taken);
}

}  // namespace game
