/*
 * Fills one card slot from a SkillBean and turns a press on it into a taken skill. RefreshData
 * copies the card, and its picture depends on how often the hero already took it. The glow is off
 * from Awake until CheckEffect turns it on. A press has to pass the parent's BeginTake, then the
 * offer is logged, the card applied and the screen closed.
 */
#include "game/ui/battle/ChooseUIItem.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/battle/ChooseUI.h"

namespace game {

namespace {
void SetCardPicture(engine::ui::Image* image, const std::string& name) {
    // Set at once, not on a later frame: the card is being dealt in front of the player.
    if (image) image->SetSprite(AddressPathConfig::MainTexturePath + "[" + name + "]");
}
}  // namespace

// With UI_dif set, a card named "Fire" that was taken twice before gives "Fire2"; without it the
// name stays "Fire".
std::string ChooseUIItem::PictureName(const SkillBean& card, int32_t taken) {
    return card.UI_dif ? card.Name + std::to_string(taken) : card.Name;
}

void ChooseUIItem::Awake() {
    UIViewBase::Awake();
    StopAllEffect();
}

void ChooseUIItem::RefreshData(const SkillBean& skillBean) {
    _data = skillBean;
    if (ui_Name) ui_Name->SetText(_data.Name);
    if (ui_Detail) ui_Detail->SetText(_data.Describe);
    const PlayerDamgaInfoModle* stats = ChooseUI::HeroStats();
    SetCardPicture(ui_Icon, PictureName(_data, stats ? stats->GetSkillCountWithId(_data.ID) : 0));
    SetCardPicture(ui_IconBg, _data.Card_Bg);
}

void ChooseUIItem::CheckEffect() {
    if (!ui_Effect || _data.Type <= 2) return;
    ui_Effect->gameObject()->SetActive(true);
    ui_Effect->SetEnabled(true);
    EffectManager::instance()->PlayEff(ui_Effect->gameObject());
}

void ChooseUIItem::StopAllEffect() {
    if (!ui_Effect) return;
    ui_Effect->gameObject()->SetActive(false);
    ui_Effect->SetEnabled(false);
}

void ChooseUIItem::OnButtonClick(engine::ui::Button* item) {
    if (!item || item != ui_Btn) return;
    // A choice already made stops here, before anything is logged or applied. A slot without a
    // parent has no such guard and still applies its card.
    if (mParent && !mParent->BeginTake()) return;
    if (SDKManager* sdk = DataManager::_SDKManager.Get(); sdk && mParent) {
        int ids[3] = {};
        // The smaller of offer size and array size keeps the copy inside ids, and the span then
        // passes on just the filled entries.
        const size_t count = std::min(mParent->mInfo().size(), std::size(ids));
        for (size_t i = 0; i < count; ++i) ids[i] = mParent->mInfo()[i].ID;
        sdk->LogEventGame_Choose(GameManager::Instance()->mLevelBean().Id, _data.ID, std::span<const int>(ids, count));
    }
    // Applied before Close, since closing hands control back to the game flow, which should find
    // the new stats in place.
    ChooseUI::ApplyCard(_data);
    if (mParent) mParent->Close();
    GameManager::Instance()->CheckGuideAndSetEnd(4);
}

void ChooseUIItem::Reflect(engine::Reflector<ChooseUIItem>& r) {
    r.Base<UIViewBase>()
        .Field("mParent", &ChooseUIItem::mParent)
        .Field("ui_Name", &ChooseUIItem::ui_Name)
        .Field("ui_Icon", &ChooseUIItem::ui_Icon)
        .Field("ui_Btn", &ChooseUIItem::ui_Btn)
        .Field("ui_Detail", &ChooseUIItem::ui_Detail)
        .Field("ui_Effect", &ChooseUIItem::ui_Effect)
        .Field("ui_IconBg", &ChooseUIItem::ui_IconBg);
}

}  // namespace game

SW_COMPONENT(game::ChooseUIItem)
