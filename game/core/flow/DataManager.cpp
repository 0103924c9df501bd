#include "game/core/flow/DataManager.h"

#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/CommonManager.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/QuestManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/Sheet1Manager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/developManager.h"
#include "game/core/config/shopManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

void DataManager::InitAllData() {
    _CardsManager = CardsManager::Instance();
    _ChestManager = ChestManager::Instance();
    _CommonManager = CommonManager::Instance();
    _developManager = developManager::Instance();
    _HeroManager = HeroManager::Instance();
    _HeroSkillManager = HeroSkillManager::Instance();
    _LevelManager = LevelManager::Instance();
    _LevelRewardManager = LevelRewardManager::Instance();
    _MonsterGroupManager = MonsterGroupManager::Instance();
    _MonsterManager = MonsterManager::Instance();
    _QuestManager = QuestManager::Instance();
    _SceneinfoManager = SceneinfoManager::Instance();
    _Sheet1Manager = Sheet1Manager::Instance();
    _shopManager = shopManager::Instance();
    _SkillManager = SkillManager::Instance();
    // The analytics catalogue comes between the tables and the profile.
    if (MakeServices) MakeServices();
    _userInfoManager = UserInfoManager::Instance();
    // Last, so that its start finds the profile and the tables under way; it owns the tuning
    // asset's load (ConfigTables::RequestGameConfig) and the day watch.
    _gameManager = GameManager::Instance();
}

}  // namespace game
