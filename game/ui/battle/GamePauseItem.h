#pragma once
// One picked card on the pause screen: the card's picture as the choice screen showed it when
// it was taken (with its take count in the name for cards whose picture changes).
#include <cstdint>

#include "game/core/config/SkillBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Image;
}

namespace game {

class GamePauseItem : public UIViewBase {
public:
    engine::ui::Image* mIcon = nullptr;
    SkillBean _data;

    void InitData(const SkillBean& info, int32_t count);
    /// The atlas picture of a card taken `count` times before.
    static std::string PictureName(const SkillBean& info, int32_t count);

    static void Reflect(engine::Reflector<GamePauseItem>& r);
};

}  // namespace game
