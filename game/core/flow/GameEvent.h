#pragma once
// The game's event hub: one static multicast event per kind of news. Listeners add themselves
// when created and remove themselves when destroyed.
//
// Core cannot see the battle, skill or screen classes some events carry, so those are named
// here by forward declaration only; raisers and listeners include the full class.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/core/config/SkillBean.h"
#include "game/core/flow/FontType.h"

#include <cstdint>

namespace game {

class EnemyBase;
class MainHeroItem;
struct GestureResult;

/// One hit worth a floating number: what the damage-number screen reads from a report.
/// A plain record rather than a keyed map, so that a hit allocates nothing.
struct CharacterAttackInfo {
    /// The damage dealt.
    float damage = 0;
    /// Where the hit took place, world space.
    engine::Vector3 localPos;
    FontType fontType = FontType::Blood;
};

/// A reward announced to the flight layer, in the order the announcement lists it.
struct CoinOrDiamondKey {
    /// The amount to credit.
    double amount = 0;
    /// True for coins, false for diamonds.
    bool isCoin = true;
    /// Where the icons appear, world space.
    engine::Vector3 startPos;
    /// A big reward (12 to 15 icons) rather than 4 to 7.
    bool bigBurst = false;
};

struct GameEvent {
    /// The new coin balance.
    static inline engine::Event<double> OnUserCoinChanged;
    /// The new diamond balance.
    static inline engine::Event<int32_t> OnUserDiamondChanged;
    /// The number of hero cards just added.
    static inline engine::Event<int32_t> OnUserCarNumberChanged;
    /// A hero got its first cards.
    static inline engine::Event<> OnGetNewHero;
    /// Every return from a battle to the main menu, won or lost: battle objects go back to their
    /// pools and the spawner, the hero and the drops reset.
    static inline engine::Event<> OnLevleFailed;
    /// Half a second of real time after a level was won: the level's coins fly to the purse.
    static inline engine::Event<> OnLevelWaveSuccess;
    /// The level's coins have arrived in the purse counter.
    static inline engine::Event<> OnFlyCoineEndCallBack;
    /// One hit on an enemy, for the floating damage numbers.
    static inline engine::Event<const CharacterAttackInfo&> OnCharacterGetAttack;
    /// A reward to fly to the coin or diamond counter and credit on arrival.
    static inline engine::Event<const CoinOrDiamondKey&> OnGetCoinOrDiamondKey;
    /// An enemy starts to die (kill count, drops).
    static inline engine::Event<EnemyBase&> OnEnemyBeginDead;
    /// An enemy's death has finished and it is hidden (pool return).
    static inline engine::Event<EnemyBase&> OnEnemyDead;
    /// A picked skill card, just added to the hero's battle stats.
    static inline engine::Event<const SkillBean&> OnChooseEnd;
    /// A level's spawner has started.
    static inline engine::Event<> OnGameBegin;
    /// The tutorial step on screen is done.
    static inline engine::Event<> CloseGuide;
    /// A hero of the menu's list was selected.
    static inline engine::Event<MainHeroItem&> OnMainHeroItemSelected;
    /// A hero of the menu's list was put to use.
    static inline engine::Event<MainHeroItem&> OnMainHeroItemUse;
    /// The drawn-shape recogniser's verdict on a finished stroke.
    static inline engine::Event<const GestureResult&> OnUserDrawEnd;
    /// The calendar day has ended (daily quests were reset).
    static inline engine::Event<> OnTodayEnd;
};

}  // namespace game
