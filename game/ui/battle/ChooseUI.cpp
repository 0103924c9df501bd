#include "game/ui/battle/ChooseUI.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/ui/Text.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/UtilsLog.h"
#include "game/ui/battle/ChooseUIItem.h"

namespace game {

PlayerDamgaInfoModle* ChooseUI::HeroStats() {
    auto* level = dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel);
    if (!level || !level->mPlayer) return nullptr;
    return &level->mPlayer->mDataModel;
}

bool ChooseUI::ApplyCard(const SkillBean& card) {
    PlayerDamgaInfoModle* stats = HeroStats();
    if (!stats) {
        UtilsLog::LogError("ChooseUI: no hero in play to take card " + std::to_string(card.ID));
        return false;
    }
    stats->UpdateInfo(card);
    SkillManager::Instance()->UpdateSkillDatas(card);
    return true;
}

void ChooseUI::Awake() {
    UIBase::Awake();
    _items = {ui_First, ui_Second, ui_Third};
    for (ChooseUIItem* item : _items)
        if (item) item->mParent = this;
}

void ChooseUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    if (auto* callback = std::any_cast<std::function<void()>>(&userData)) {
        _onClose = *callback;
    } else {
        if (userData.has_value()) UtilsLog::LogWarning("ChooseUI: user data is not a close callback");
        _onClose = nullptr;
    }
    const GameConfigBean defaults;
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    if (ui_ReRollText)
        ui_ReRollText->SetText(std::to_string(config ? config->mReRollDiamondCount : defaults.mReRollDiamondCount));
    RefreshData();
    GameManager::Instance()->PauseGame();
}

void ChooseUI::RefreshData() {
    info.clear();
    SkillManager* skills = SkillManager::Instance();
    skills->SetPickRecord(HeroStats());
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    // Until guide step 4 is done the offer ends with the tutorial card; afterwards every offer
    // comes from all cards together.
    if (profile.mGuideStep.find(4) == profile.mGuideStep.end() && !GameManager::Instance()->mIsOnGuide) {
        const int32_t levelId = GameManager::Instance()->mLevelBean().Id;
        const size_t position = static_cast<size_t>(((levelId - 1) % 5 + 5) % 5);
        const auto& offer = skills->GetRandomItems(skills->mLevelSkillInfo[position], true);
        info.assign(offer.begin(), offer.end());
    } else {
        const auto& offer = skills->RandomItemWhenUseDiamond();
        info.assign(offer.begin(), offer.end());
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        _items[i]->gameObject()->SetActive(i < info.size());
        if (i < info.size()) _items[i]->RefreshData(info[i]);
    }
}

void ChooseUI::OnClose() {
    UIBase::OnClose();
    if (_onClose) {
        std::function<void()> callback = std::move(_onClose);
        _onClose = nullptr;
        callback();
    }
    GameManager::Instance()->RestartGame();
}

void ChooseUI::Reflect(engine::Reflector<ChooseUI>& r) {
    r.Base<UIBase>()
        .Field("ui_First", &ChooseUI::ui_First)
        .Field("ui_Second", &ChooseUI::ui_Second)
        .Field("ui_Third", &ChooseUI::ui_Third)
        .Field("ui_ReRollText", &ChooseUI::ui_ReRollText);
}

}  // namespace game

SW_COMPONENT(game::ChooseUI)
