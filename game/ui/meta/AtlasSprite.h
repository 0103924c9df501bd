#pragma once
// Puts a sprite of the main atlas, by its name, on an image at the image's own size; a name the
// atlas lacks is logged and leaves the image as it was.
#include <string_view>

namespace engine::ui {
class Image;
}

namespace game {

void SetAtlasSprite(engine::ui::Image* img, std::string_view name);

/// A claim button's look: `sprite` on the button, its "Label" caption shown unless taken.
void SetClaimLook(engine::ui::Image* buttonImage, std::string_view sprite, bool taken);

}  // namespace game
