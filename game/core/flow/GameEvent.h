#pragma once
// The game's event hub: one static multicast event per kind of news. Listeners add themselves
// when created and remove themselves when destroyed.
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/core/config/SkillBean.h"

#include <cstdint>

namespace game {

class UIViewBase;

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
    /// A hero card of the heroes panel was selected (the others close their action bars);
    /// null asks every card to close its bar.
    static inline engine::Event<UIViewBase*> OnMainHeroItemSelected;
    /// A hero card was put into use (the others hide their in-use mark).
    static inline engine::Event<UIViewBase*> OnMainHeroItemUse;
    /// A reward to fly to the purse: amount, true for coins (false: diamonds), the world
    /// position the flight starts at, and whether it is the big burst. The flight overlay
    /// credits the amount when its first icon lands.
    static inline engine::Event<int32_t, bool, engine::Vector3, bool> OnGetCoinOrDiamondKey;
};

}  // namespace game
