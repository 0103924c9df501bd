#include "game/ui/meta/MainCoinArea.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"

namespace game {

void MainCoinArea::Reflect(engine::Reflector<MainCoinArea>& r) {
    r.Base<UIViewBase>().Field("ui_Icon", &MainCoinArea::ui_Icon).Field("ui_Count", &MainCoinArea::ui_Count);
}

void MainCoinArea::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserCoinChanged.Add(this, &MainCoinArea::OnCoinChanged);
}

void MainCoinArea::OnDestroy() { GameEvent::OnUserCoinChanged.Remove(this, &MainCoinArea::OnCoinChanged); }

void MainCoinArea::OnEnable() { OnCoinChanged(static_cast<double>(UserInfoManager::Instance()->_data.money)); }

void MainCoinArea::OnCoinChanged(double coins) {
    if (ui_Count) ui_Count->SetText(NumberExt::FormatKM(static_cast<float>(coins), 1));
}

}  // namespace game

SW_COMPONENT(game::MainCoinArea)
