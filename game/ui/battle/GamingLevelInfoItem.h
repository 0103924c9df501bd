#pragma once
// One level of the HUD's level strip: a dot for an ordinary level (green when won, yellow when
// current, grey ahead), a larger marker with its number for a boss level.
#include <string_view>

#include "engine/ui/RecyclingList.h"
#include "game/core/config/LevelBean.h"
#include "game/core/config/SceneinfoBean.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class GamingLevelInfoItem : public engine::ui::RecyclingCell {
public:
    engine::ui::Image* mIcon = nullptr;
    engine::ui::Text* mBossLevelText = nullptr;
    LevelBean _dataInfo;
    SceneinfoBean _sceneinfo;

    /// Shows `level` of `scene` while `currentId` is being played.
    void SetData(const LevelBean& level, const SceneinfoBean& scene, int32_t currentId);
    /// The atlas picture of a level relative to the current one.
    static std::string_view PictureFor(const LevelBean& level, int32_t currentId);

    static void Reflect(engine::Reflector<GamingLevelInfoItem>& r);
};

}  // namespace game
