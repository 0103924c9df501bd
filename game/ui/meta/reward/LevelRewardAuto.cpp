/*
 * Takes a LevelReward row as user data, shows its paid-column icon with an animation and closes on
 * its button; the switch itself is set by whoever opens the screen.
 */
#include "game/ui/meta/reward/LevelRewardAuto.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/util/PlatformLog.h"
#include "game/ui/meta/AtlasSprite.h"

namespace game {

void LevelRewardAuto::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // The pointer form of any_cast gives null for a wrong type instead of throwing, and the copy
    // keeps the row beyond this call.
    if (const auto* row = std::any_cast<LevelRewardBean>(&userData)) _data = *row;
    else PlatformLog::LogError("LevelRewardAuto: the user data is no LevelReward row; the last one is shown");
    if (ui_Bg) ui_Bg->Play("LevelRewardAuto", 0, 0);
    SetAtlasSprite(ui_Icon, _data.icon_pay);
}

void LevelRewardAuto::OnButtonClick(engine::ui::Button* item) {
    if (item && item == ui_close) Close();
}

void LevelRewardAuto::Reflect(engine::Reflector<LevelRewardAuto>& r) {
    r.Base<UIBase>()
        .Field("ui_Icon", &LevelRewardAuto::ui_Icon)
        .Field("ui_close", &LevelRewardAuto::ui_close)
        .Field("ui_Bg", &LevelRewardAuto::ui_Bg);
}

}  // namespace game

SW_COMPONENT(game::LevelRewardAuto)
