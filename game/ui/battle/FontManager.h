#pragma once
// Damage numbers are drawn with per-character sprites from a glyph sheet of the main atlas, one
// sheet per kind of number: each character becomes an inline sprite tag naming "<sheet>_<c>".
#include <array>
#include <string>
#include <string_view>

#include "game/core/flow/FontType.h"

namespace game {

class FontManager {
public:
    /// The sheet of each FontType by index; Normal has none.
    static constexpr std::array<std::string_view, 2> names = {"Blodd", "CriticalFont"};

    /// `text` as glyph sprites of `type`'s sheet; a space stays a space. A type without a
    /// sheet gives the text as it is.
    static std::string FetchTextWithFontType(FontType type, std::string_view text);
    /// The same, written into `out` (cleared first) so a caller can reuse its buffer.
    static void FetchTextWithFontType(FontType type, std::string_view text, std::string& out);
};

}  // namespace game
