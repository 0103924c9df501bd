#pragma once
// Text: TrueType fonts baked glyph by glyph (stb_truetype) into one atlas texture at the
// pixel sizes asked for, rich-text parsing and layout. Everything here is CPU work and runs
// headless too; only drawing the resulting quads needs a renderer.
//
// Rich text understands
//     <color=#RRGGBB> … </color>   (also #RRGGBBAA; tags nest)
//     <sprite name="Coin">          an inline sprite from the style's atlas, one line high
// Anything else in angle brackets is kept as written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDraw.h"

namespace engine {

class Texture;

class Font {
public:
    struct Glyph {
        float advance = 0;
        /// The bitmap's box relative to the pen on the baseline, Y up; empty for blanks.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        UvRect uv;
        bool visible = false;
    };

    /// DejaVu Sans, loaded once; nullptr (and a log line) when the font file is missing.
    /// The UI font shipped with the content (kShippedAddress), loaded once.
    static Font* Default();
    /// Loads the shipped UI font through the asset catalogue's roots; never the system's fonts,
    /// which a browser or another desktop does not have.
    static std::unique_ptr<Font> LoadShipped(std::string* error = nullptr);
    static constexpr const char* kShippedAddress = "Assets/Fonts/DejaVuSans.ttf";
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string* error = nullptr);
    ~Font();

    float Ascent(float pixelSize) const { return _ascent * Scale(pixelSize); }
    float Descent(float pixelSize) const { return _descent * Scale(pixelSize); }  // negative
    float LineHeight(float pixelSize) const { return (_ascent - _descent + _lineGap) * Scale(pixelSize); }
    float Kerning(uint32_t left, uint32_t right, float pixelSize) const;

    /// The glyph at a whole pixel size, baked into the atlas on first use.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    /// The atlas all glyphs of this font live in (white, coverage in alpha).
    const Texture* atlas() const;

private:
    Font() = default;
    float Scale(float pixelSize) const;
    bool Pack(int w, int h, int& x, int& y);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    int _shelfX = 1, _shelfY = 1, _shelfH = 0;
    bool _full = false;
};

/// A piece of parsed rich text: characters in one colour, or one inline sprite.
struct TextRun {
    std::string text;
    Color color = Color::white();
    bool colored = false;  // false: the style's colour
    std::string sprite;    // an inline sprite's name (then `text` is empty)
};
/// Splits rich text into runs; with `rich` false the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich = true);

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    Font* font = nullptr;  // nullptr: Font::Default()
    float size = 32;       // pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float lineSpacing = 1.0f;
    /// Breaks lines at spaces to fit the box width.
    bool wrap = false;
    bool richText = true;
    /// Where <sprite> tags find their sprites; nullptr: such tags draw nothing.
    const SpriteAtlas* sprites = nullptr;
};

struct PlacedGlyph {
    UiRect rect;  // relative to the box's bottom-left corner
    UvRect uv;
    Color color;
    const Texture* texture = nullptr;
    bool sprite = false;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// The text's own extent: the widest line and the height of all lines.
    Vector2 size;
    int lineCount = 0;
};

/// Lays text out in a box of `boxSize` pixels (a width of 0 with wrap off: no limit).
void LayoutText(std::string_view text, const TextStyle& style, Vector2 boxSize, TextLayout& out);
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vector2 boxSize);
/// The size the text needs: its widest line (wrapped at `maxWidth` when wrapping) and its height.
Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);

}  // namespace engine
