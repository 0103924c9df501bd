#include "game/ui/meta/MainPlay.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/battle/level/LevelBase.h"

namespace game {

void MainPlay::RefresUI() {
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    for (size_t idx = profile.mthemeInfo.size(); idx < scenes.size(); ++idx) {
        ThemeModel theme;
        theme.mThemeId = static_cast<int32_t>(idx);
        profile.mthemeInfo.push_back(theme);
    }
    if (!_isFirst) {
        _isFirst = true;
        OnItemChange(profile.mMaxThemeId - 1);
    } else {
        OnItemChange(mSelecetIdx);
    }
}

void MainPlay::SetSceneViewSelect() {
    const int32_t count = static_cast<int32_t>(SceneinfoManager::Instance()->GetAllData().size());
    const int32_t target = UserInfoManager::Instance()->_data.mMaxThemeId - 1;
    if (count < target + 1) return;
    OnItemChange(target);
}

void MainPlay::OnItemChange(int32_t p) {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    if (scenes.empty()) return;
    p = std::clamp<int32_t>(p, 0, static_cast<int32_t>(scenes.size()) - 1);
    mSelecetIdx = p;
    if (ui_Play) ui_Play->SetInteractable(p < profile.mMaxThemeId);
    if (ui_Left) ui_Left->gameObject()->SetActive(p != 0);
    if (ui_Right) ui_Right->gameObject()->SetActive(p != static_cast<int32_t>(scenes.size()) - 1);
    if (ui_Name) ui_Name->SetText(scenes[static_cast<size_t>(p)].Scene_name);
    if (ui_Level && static_cast<size_t>(p) < profile.mthemeInfo.size())
        ui_Level->SetText(std::to_string(profile.mthemeInfo[static_cast<size_t>(p)].maxLevelId));
}

void MainPlay::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    if (item == ui_Left || item == ui_Right) {
        OnItemChange(mSelecetIdx + (item == ui_Left ? -1 : 1));
        return;
    }
    if (item != ui_Play) return;
    GameManager* gm = GameManager::Instance();
    gm->CheckGuideAndSetEnd(0);
    UserInfoManager* profile = UserInfoManager::Instance();
    profile->OnDailyAddProgress(QuestType::playGames);
    const LevelBase* level = dynamic_cast<LevelBase*>(gm->mLevel);
    const bool needScene = !(level && level->mPlayer);
    UIManager::Instance()->ShowUI(UIType::LoginUI, needScene);
    if (mSelecetIdx != profile->_data.mCurrentIdx) {
        gm->mLevel = nullptr;
        profile->_data.mCurrentIdx = mSelecetIdx;
    }
    gm->SetGameState(GameType::None);
}

void MainPlay::Reflect(engine::Reflector<MainPlay>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Play", &MainPlay::ui_Play)
        .Field("ui_Left", &MainPlay::ui_Left)
        .Field("ui_Right", &MainPlay::ui_Right)
        .Field("ui_Name", &MainPlay::ui_Name)
        .Field("ui_Level", &MainPlay::ui_Level)
        .Field("mSelecetIdx", &MainPlay::mSelecetIdx);
}

}  // namespace game

SW_COMPONENT(game::MainPlay)
