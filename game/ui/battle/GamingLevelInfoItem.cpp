/*
 * Draws one level of the strip: an icon chosen by progress and boss status, plus a number on
 * bosses. Cells are reused for other rows, so SetData sets everything visible on each call.
 */
#include "game/ui/battle/GamingLevelInfoItem.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AddressPathConfig.h"

namespace game {

void GamingLevelInfoItem::Reflect(engine::Reflector<GamingLevelInfoItem>& r) {
    r.Base<engine::ui::RecyclingCell>()
        .Field("mIcon", &GamingLevelInfoItem::mIcon)
        .Field("mBossLevelText", &GamingLevelInfoItem::mBossLevelText);
}

// With level 8 current, 7 counts as won and 9 as coming; each state has one picture for bosses and
// one for ordinary levels.
std::string_view GamingLevelInfoItem::PictureFor(const LevelBean& level, int32_t currentId) {
    const bool boss = level.BOSS_Id > 0;
    if (level.Id < currentId) return boss ? "Game_icon_lv" : "Gmae_icon_green";
    if (level.Id == currentId) return boss ? "Game_icon_yellor" : "Game_icon_huang";
    return boss ? "Game_icon_grey" : "Game_icon_hui";
}

void GamingLevelInfoItem::SetData(const LevelBean& level, const SceneinfoBean& scene, int32_t currentId) {
    _dataInfo = level;
    _sceneinfo = scene;
    const bool boss = level.BOSS_Id > 0;
    if (mBossLevelText) {
        // Switched both ways, or a cell that last showed a boss would keep its number.
        mBossLevelText->gameObject()->SetActive(boss);
        // The number is the place within the scene: level 20 in a scene starting at 11 shows 10.
        if (boss) mBossLevelText->SetText(std::to_string(level.Id - scene.Star + 1));
    }
    if (mIcon)
        mIcon->SetSprite(AddressPathConfig::MainTexturePath + "[" + std::string(PictureFor(level, currentId)) + "]");
}

}  // namespace game

SW_COMPONENT(game::GamingLevelInfoItem)
