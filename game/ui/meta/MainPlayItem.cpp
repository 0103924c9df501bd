/*
 * Fills one scene card from two sources that share the scene index: the Sceneinfo table for name,
 * picture and level range, and the profile for the best level. RefresUI also keeps the row in
 * _data, from which the play panel takes its title.
 */
#include "game/ui/meta/MainPlayItem.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/Show.h"

namespace game {

// A missing table row is logged and leaves the card's visuals as they were, though _idx has
// already changed.
void MainPlayItem::RefresUI(int32_t idx, bool isUnlock) {
    _idx = idx;
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    if (idx < 0 || static_cast<size_t>(idx) >= scenes.size()) {
        engine::Log::Error("MainPlayItem: scene {} has no Sceneinfo row ({} rows)", idx, scenes.size());
        return;
    }
    // A scene without a profile entry counts as best level 0.
    const int32_t best = static_cast<size_t>(idx) < profile.mthemeInfo.size()
                             ? profile.mthemeInfo[static_cast<size_t>(idx)].maxLevelId : 0;
    if (ui_Level) ui_Level->SetText(std::to_string(best));
    Show(ui_Lock, isUnlock);
    Show(ui_LockImg, isUnlock);
    // A best level means nothing on a scene not yet reached.
    if (mLevelLine) mLevelLine->SetActive(!isUnlock);
    if (mLockedLine) mLockedLine->SetActive(isUnlock);
    _data = scenes[static_cast<size_t>(idx)];
    // The address is the atlas path with the sprite name in brackets. A failure is only logged,
    // and the name and seal are still set.
    if (ui_Top && !ui_Top->SetSprite(AddressPathConfig::MainTexturePath + "[" + _data.Icon_scene + "]"))
        engine::Log::Error("MainPlayItem: scene {} names the picture \"{}\", which the atlas lacks", idx, _data.Icon_scene);
    if (ui_Name) ui_Name->SetText(_data.Scene_name);
    // Star and End both belong to the scene: 11 to 20 makes 20 - 11 + 1 = 10 levels, so the seal
    // needs a best level of 10, counted within the scene.
    Show(ui_Pass, best >= _data.End - _data.Star + 1);
}

void MainPlayItem::Reflect(engine::Reflector<MainPlayItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Level", &MainPlayItem::ui_Level)
        .Field("ui_Name", &MainPlayItem::ui_Name)
        .Field("ui_Top", &MainPlayItem::ui_Top)
        .Field("ui_Lock", &MainPlayItem::ui_Lock)
        .Field("ui_LockImg", &MainPlayItem::ui_LockImg)
        .Field("ui_Pass", &MainPlayItem::ui_Pass)
        .Field("mLevelLine", &MainPlayItem::mLevelLine)
        .Field("mLockedLine", &MainPlayItem::mLockedLine);
}

}  // namespace game

SW_COMPONENT(game::MainPlayItem)
