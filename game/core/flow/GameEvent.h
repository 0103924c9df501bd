#pragma once
// The game's event hub: one static multicast event per kind of news. Listeners add themselves
// when created and remove themselves when destroyed.
#include "engine/core/Event.h"
#include "game/core/config/SkillBean.h"

#include <cstdint>

namespace game {

struct GameEvent {
    /// The new coin balance.
    static inline engine::Event<double> OnUserCoinChanged;
    /// The new diamond balance.
    static inline engine::Event<int32_t> OnUserDiamondChanged;
    /// The number of hero cards just added.
    static inline engine::Event<int32_t> OnUserCarNumberChanged;
    /// A hero got its first cards.
    static inline engine::Event<> OnGetNewHero;
    /// A picked skill card, just added to the hero's battle stats.
    static inline engine::Event<const SkillBean&> OnChooseEnd;
};

}  // namespace game
