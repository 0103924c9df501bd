#pragma once
// A shape that casts a spell: the common gesture it is, the effect it casts and its mana cost.
#include <cstdint>
#include <string_view>

#include "game/core/fx/EffctType.h"

namespace game {

struct SpellPattern {
    std::string_view mId;       // the gesture's common name ("circle", "star", …)
    EffctType mEffectType = EffctType::mana01;
    int32_t mManaCoast = 0;
};

}  // namespace game
