#pragma once
// The kind of a floating damage number: it picks the glyph sheet the number is drawn with.
#include <cstdint>

#include "engine/assets/Reflect.h"

namespace game {

enum class FontType : int32_t {
    /// Ordinary damage.
    Blood = 0,
    /// Critical damage.
    CriticalFont = 1,
    /// A plain "+" amount.
    Normal = 2,
};

SW_ENUM(FontType, {{FontType::Blood, "Blood"}, {FontType::CriticalFont, "CriticalFont"}, {FontType::Normal, "Normal"}})

}  // namespace game
