/*
 * Unpacks a reward row and a column flag from the user data, finds the hero's card in the Cards
 * table and shows its icon, background and frame. The caller must pass a std::vector<std::any>
 * with the LevelRewardBean first and the bool second. Anything else is logged and leaves the
 * images as they were.
 */
#include "game/ui/meta/reward/LevelRewardHeroUI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/config/CardsManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/ui/meta/AtlasSprite.h"

namespace game {

void LevelRewardHeroUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    const auto* list = std::any_cast<std::vector<std::any>>(&userData);
    // The size is tested before each element is touched, so a short list ends in the error below.
    const LevelRewardBean* row = list && list->size() > 0 ? std::any_cast<LevelRewardBean>(&(*list)[0]) : nullptr;
    const bool* pay = list && list->size() > 1 ? std::any_cast<bool>(&(*list)[1]) : nullptr;
    if (!row || !pay) {
        PlatformLog::LogError("LevelRewardHeroUI: the user data is not [LevelReward row, is second column]");
        return;
    }
    _data = *row;
    _isPay = *pay;
    const std::string& hero = _isPay ? _data.hero_pay : _data.hero_free;
    if (ui_cards) ui_cards->Play("cards", 0, 0);
    // The text has the form "hero,count" and atoi stops at the comma: "3,10" gives 3. Text without
    // a leading number gives 0, which the range check rejects.
    const int h = std::atoi(hero.c_str());
    const auto& cards = CardsManager::Instance()->GetAllData();
    if (h < 1 || static_cast<size_t>(h) > cards.size()) {
        PlatformLog::LogError("LevelRewardHeroUI: hero " + hero + " has no row in the Cards table");
        return;
    }
    // Heroes are numbered from 1 and rows from 0, so hero 3 is row 2.
    const CardsBean& card = cards[static_cast<size_t>(h - 1)];
    SetAtlasSprite(ui_Icon, card.Icon_name);
    SetAtlasSprite(ui_IconBg, card.Icon_Card);
    // The three conditions exclude each other, so one frame shows for whatever type the card has:
    // 1 is blue, 2 is purple and the rest are yellow.
    if (ui_blue) ui_blue->gameObject()->SetActive(card.Card_type == 1);
    if (ui_purpre) ui_purpre->gameObject()->SetActive(card.Card_type == 2);
    if (ui_yellor) ui_yellor->gameObject()->SetActive(card.Card_type != 1 && card.Card_type != 2);
}

void LevelRewardHeroUI::OnButtonClick(engine::ui::Button* item) {
    if (item && item == ui_close) Close();
}

void LevelRewardHeroUI::Reflect(engine::Reflector<LevelRewardHeroUI>& r) {
    r.Base<UIBase>()
        .Field("ui_close", &LevelRewardHeroUI::ui_close)
        .Field("ui_Icon", &LevelRewardHeroUI::ui_Icon)
        .Field("ui_IconBg", &LevelRewardHeroUI::ui_IconBg)
        .Field("ui_blue", &LevelRewardHeroUI::ui_blue)
        .Field("ui_purpre", &LevelRewardHeroUI::ui_purpre)
        .Field("ui_yellor", &LevelRewardHeroUI::ui_yellor)
        .Field("ui_cards", &LevelRewardHeroUI::ui_cards);
}

}  // namespace game

SW_COMPONENT(game::LevelRewardHeroUI)
