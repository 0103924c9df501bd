#include "game/ui/meta/MianDiamondArea.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"

namespace game {

void MianDiamondArea::Reflect(engine::Reflector<MianDiamondArea>& r) {
    r.Base<UIViewBase>().Field("ui_Icon", &MianDiamondArea::ui_Icon).Field("ui_Count", &MianDiamondArea::ui_Count);
}

void MianDiamondArea::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserDiamondChanged.Add(this, &MianDiamondArea::OnDiamondChanged);
}

void MianDiamondArea::OnDestroy() { GameEvent::OnUserDiamondChanged.Remove(this, &MianDiamondArea::OnDiamondChanged); }

void MianDiamondArea::OnEnable() { OnDiamondChanged(UserInfoManager::Instance()->_data.mDiamond); }

void MianDiamondArea::OnDiamondChanged(int32_t diamonds) {
    if (ui_Count) ui_Count->SetText(NumberExt::FormatKM(diamonds, 1));
}

}  // namespace game

SW_COMPONENT(game::MianDiamondArea)
