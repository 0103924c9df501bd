/*
 * Maps a picked card to its atlas picture and starts loading it into the icon.
 */
#include "game/ui/battle/GamePauseItem.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Image.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/assets/AssetLoader.h"

namespace game {

// A card named "Fire" with UI_dif set and count 2 gives "Fire2"; without UI_dif it stays "Fire"
// whatever the count.
std::string GamePauseItem::PictureName(const SkillBean& info, int32_t count) {
    return info.UI_dif ? info.Name + std::to_string(count) : info.Name;
}

void GamePauseItem::InitData(const SkillBean& info, int32_t count) {
    _data = info;
    if (mIcon) AssetLoader::LoadSpriteAsync(mIcon, AddressPathConfig::MainTexturePath + "[" + PictureName(info, count) + "]");
}

void GamePauseItem::Reflect(engine::Reflector<GamePauseItem>& r) {
    r.Base<UIViewBase>().Field("mIcon", &GamePauseItem::mIcon);
}

}  // namespace game

SW_COMPONENT(game::GamePauseItem)
