/*
 * Shows the purse by listening for coin changes while the counter exists, rereading the profile at
 * each one, and sends a press on its button to the main menu's store opening.
 */
#include "game/ui/meta/MainCoinArea.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/ui/meta/MainUI.h"

namespace game {

void MainCoinArea::Awake() {
    UIViewBase::Awake();
    GameEvent::OnUserCoinChanged.Add(this, &MainCoinArea::OnCoinChanged);
}

// The event reports changes only, so the first amount is drawn by calling the handler directly;
// the argument merely fits its signature, as the handler ignores it.
void MainCoinArea::Start() { OnCoinChanged(static_cast<double>(UserInfoManager::Instance()->money())); }

void MainCoinArea::OnDestroy() {
    // Must match the Add in Awake, or the event would keep calling a destroyed counter.
    GameEvent::OnUserCoinChanged.Remove(this, &MainCoinArea::OnCoinChanged);
    UIViewBase::OnDestroy();
}

void MainCoinArea::OnCoinChanged(double) {
    // The event's figure is a double; the purse itself is the exact count.
    if (ui_AmountText) ui_AmountText->SetText(NumberExt::FormatKM(static_cast<float>(UserInfoManager::Instance()->money())));
}

void MainCoinArea::OnButtonClick(engine::ui::Button* item) {
    if (item != ui_Btn) return;
    MainUI::OpenStoreFromCounter({UIType::NormalStoreUI, UIType::LevelRewardsUI, UIType::LevelRewardAuto});
}

void MainCoinArea::Reflect(engine::Reflector<MainCoinArea>& r) {
    r.Base<UIViewBase>()
        .Field("ui_AmountText", &MainCoinArea::ui_AmountText)
        .Field("ui_Icon", &MainCoinArea::ui_Icon)
        .Field("ui_Btn", &MainCoinArea::ui_Btn);
}

}  // namespace game

SW_COMPONENT(game::MainCoinArea)
