#pragma once
// The services the whole game reaches, made in one go at boot: every table manager (each starts
// loading its table as it is made), the profile manager (which reads the save) and the game
// manager, in the order the game relies on.
#include "engine/core/ObjectRef.h"

namespace game {

class CardsManager;
class ChestManager;
class CommonManager;
class developManager;
class HeroManager;
class HeroSkillManager;
class LevelManager;
class LevelRewardManager;
class MonsterGroupManager;
class MonsterManager;
class QuestManager;
class SceneinfoManager;
class Sheet1Manager;
class shopManager;
class SkillManager;
class UserInfoManager;
class GameManager;
class SDKManager;

class DataManager {
public:
    // Set by InitAllData. Held with a generation, so a reference outliving its manager (after the
    // world is emptied in tests) reads as null instead of dangling.
    static inline engine::ObjectRef<CardsManager> _CardsManager;
    static inline engine::ObjectRef<ChestManager> _ChestManager;
    static inline engine::ObjectRef<CommonManager> _CommonManager;
    static inline engine::ObjectRef<developManager> _developManager;
    static inline engine::ObjectRef<HeroManager> _HeroManager;
    static inline engine::ObjectRef<HeroSkillManager> _HeroSkillManager;
    static inline engine::ObjectRef<LevelManager> _LevelManager;
    static inline engine::ObjectRef<LevelRewardManager> _LevelRewardManager;
    static inline engine::ObjectRef<MonsterGroupManager> _MonsterGroupManager;
    static inline engine::ObjectRef<MonsterManager> _MonsterManager;
    static inline engine::ObjectRef<QuestManager> _QuestManager;
    static inline engine::ObjectRef<SceneinfoManager> _SceneinfoManager;
    static inline engine::ObjectRef<Sheet1Manager> _Sheet1Manager;
    static inline engine::ObjectRef<shopManager> _shopManager;
    static inline engine::ObjectRef<SkillManager> _SkillManager;
    static inline engine::ObjectRef<SDKManager> _SDKManager;
    static inline engine::ObjectRef<UserInfoManager> _userInfoManager;
    static inline engine::ObjectRef<GameManager> _gameManager;

    /// Reads (and so creates) every service in boot order and keeps a reference to each. Reading
    /// a service that already exists only refreshes the reference, so a second call loads nothing.
    static void InitAllData();

    /// Makes the analytics catalogue (and sets _SDKManager). The services layer installs it at
    /// start-up, since the foundation cannot name what stands on it; unset, boot goes without.
    static inline void (*MakeServices)() = nullptr;
};

}  // namespace game
