/*
 * Turns text into inline sprite tags, one per character; the returning overload wraps the one that
 * fills a caller's buffer.
 */
#include "game/ui/battle/FontManager.h"

namespace game {

void FontManager::FetchTextWithFontType(FontType type, std::string_view text, std::string& out) {
    // Cleared before text is read, so text must not be a view into out.
    out.clear();
    const auto index = static_cast<size_t>(type);
    if (index >= names.size()) {
        out.append(text);
        return;
    }
    const std::string_view sheet = names[index];
    for (const char c : text) {
        if (c == ' ') {
            out.push_back(' ');
            continue;
        }
        // For '7' on sheet Blodd the name is Blodd_7.
        out.append("<sprite=\"").append(sheet).append("\" name=\"").append(sheet).push_back('_');
        out.push_back(c);
        out.append("\">");
    }
}

std::string FontManager::FetchTextWithFontType(FontType type, std::string_view text) {
    std::string out;
    FetchTextWithFontType(type, text, out);
    return out;
}

}  // namespace game
