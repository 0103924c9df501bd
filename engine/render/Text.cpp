/*
 * Turns UTF-8 text into positioned, textured quads in three passes. WalkRichText splits the string
 * into coloured pieces and sprite names, BuildItems makes them a flat list of items with advances,
 * and BreakLines cuts that list into index ranges that LayoutText places in the box. Advances come
 * from Font::GetGlyph, which also bakes a missing glyph into the font's atlas, so merely measuring
 * text can change the texture. ParseRichText uses the same walker, so its runs and the layout
 * agree on what counts as a tag.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

// stb_truetype stays private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Empty texels kept around a packed glyph, so that linear filtering at its edge does not pick up a
// neighbour.
constexpr int kPad = 1;

// Decodes the character at `i`, which must be below s.size(), and moves `i` past it. Malformed or
// cut-off input yields U+FFFD and moves one byte, so a caller's loop makes progress whatever the
// bytes are. Example: C3 A9 gives 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i);
    // Number of continuation bytes announced by the lead byte's high bits; -1 for a byte that
    // cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The payload mask narrows with the length: 0x1F, 0x0F and 0x07 for one, two and three
    // continuation bytes.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// `at` must not exceed s.size(), because the subtraction is unsigned.
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
    return s.size() - at >= prefix.size() && s.compare(at, prefix.size(), prefix) == 0;
}

// Trims spaces, then removes one pair of matching quotes. Spaces inside the quotes stay, and a
// lone or mismatched quote is kept.
std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

// Walks rich text without allocating: `text(piece, colored, color)` for every plain piece and
// `sprite(name)` for every sprite tag. Colours nest up to a fixed depth.
template <typename OnText, typename OnSprite>
void WalkRichText(std::string_view text, bool rich, OnText&& onText, OnSprite&& onSprite) {
    constexpr int kDepth = 16;
    Color colors[kDepth];
    // `overflow` counts colours opened beyond kDepth. Closing tags use it up first, so the outer
    // colours are still closed by their own tags.
    int depth = 0, overflow = 0;
    auto emit = [&](std::string_view piece) {
        if (!piece.empty()) onText(piece, depth > 0, depth > 0 ? colors[depth - 1] : Color::white());
    };
    if (!rich) {
        emit(text);
        return;
    }
    // `plainStart` marks the first character not yet emitted. It moves only past handled tags, so
    // an unknown tag stays inside the surrounding piece: "a <b> c" comes out whole.
    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // Without a closing bracket no further tag is possible; the final emit delivers the rest
        // as plain text.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (StartsWith(tag, 0, "color=")) {
            Color c;
            char value[16] = {};
            std::string_view v = Unquote(tag.substr(6));
            // A value of at most 15 characters leaves a zero at the end of the zero-filled buffer,
            // which ends the string for the parser. Longer values leave the tag as plain text.
            if (v.size() < sizeof value) {
                std::memcpy(value, v.data(), v.size());
                if (Color::TryParseHtml(value, c)) {
                    // The text before the tag goes out before the stack changes, so it keeps the
                    // colour it was written under.
                    emit(text.substr(plainStart, i - plainStart));
                    if (depth < kDepth) colors[depth++] = c;
                    else ++overflow;
                    handled = true;
                }
            }
        } else if (tag == "/color") {
            // A closing tag with no open colour is still swallowed; it changes nothing but does
            // split the text into two pieces.
            emit(text.substr(plainStart, i - plainStart));
            if (overflow > 0) --overflow;
            else if (depth > 0) --depth;
            handled = true;
        } else if (StartsWith(tag, 0, "sprite")) {
            std::string_view rest = tag.substr(6);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            std::string_view name;
            // "<sprite="Sheet" name="Sheet_1">" names the sheet first; the name attribute wins.
            const size_t named = rest.find(" name=");
            if (StartsWith(rest, 0, "name=")) name = rest.substr(5);
            else if (named != std::string_view::npos) name = rest.substr(named + 6);
            else if (StartsWith(rest, 0, "=")) name = rest.substr(1);
            while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            // Further attributes after an unquoted name ("<sprite name=Coin tint=1>") are ignored.
            if (!name.empty() && name.front() != '"' && name.front() != '\'')
                name = name.substr(0, name.find(' '));
            name = Unquote(name);
            if (!name.empty()) {
                emit(text.substr(plainStart, i - plainStart));
                onSprite(name);
                handled = true;
            }
        }
        if (handled) plainStart = close + 1;
        i = close + 1;
    }
    emit(text.substr(plainStart));
}

}  // namespace

// ------------------------------------------------------------------ Font

struct Font::Impl {
    // `info` points into these bytes, so they must stay unchanged and live as long as it does.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::shared_ptr<Texture> atlas;
    // Coverage of the glyph being baked, kept between calls to reuse its memory.
    std::vector<unsigned char> scratch;
};

// Defined here because destroying `_impl` needs the complete Impl type.
Font::~Font() = default;

// The static owns the font, so callers must not delete the pointer. A failed load is remembered
// too: later calls return nullptr without trying or logging again.
Font* Font::Default() {
    static std::unique_ptr<Font> font = [] {
        std::string error;
        std::unique_ptr<Font> f = LoadShipped(&error);
        if (!f) Log::Error("no UI font: {}", error);
        return f;
    }();
    return font.get();
}

std::unique_ptr<Font> Font::LoadShipped(std::string* error) {
    std::string why;
    const std::optional<std::filesystem::path> path = Catalogue::Get().Resolve(kShippedAddress, &why);
    if (!path) {
        if (error) *error = std::string(kShippedAddress) + " is not in the content" + (why.empty() ? "" : " (" + why + ")");
        return nullptr;
    }
    return LoadFile(path->string(), error);
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = "cannot open '" + path + "'";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    unsigned char buf[16384];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) impl->data.insert(impl->data.end(), buf, buf + n);
    std::fclose(f);
    // Index 0 picks the first font when the file is a collection; a negative offset means the data
    // is not a recognised font.
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        if (error) *error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    Image img;
    img.width = img.height = kAtlasSize;
    img.rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // White everywhere with zero alpha: baking then writes only alpha, and filtering at glyph
    // edges blends white with white instead of darkening the rim.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    impl->atlas = std::make_shared<Texture>(std::move(img), path + "#glyphs");

    std::unique_ptr<Font> font(new Font());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    // Vertical metrics stay in font units and are scaled per request, so one loaded font serves
    // every pixel size.
    font->_ascent = static_cast<float>(ascent);
    font->_descent = static_cast<float>(descent);
    font->_lineGap = static_cast<float>(gap);
    font->_impl = std::move(impl);
    return font;
}

// `pixelSize` is the height of the em square, not of ascent plus descent. In a font with 2048
// units per em, 32 pixels give a scale of 1/64.
float Font::Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelSize); }

float Font::Kerning(uint32_t left, uint32_t right, float pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

const Texture* Font::atlas() const { return _impl->atlas.get(); }

// Fills the atlas in rows, left to right and downwards, and never frees space. A 20 x 30 glyph
// placed at (1, 1) moves the next one to x = 22; when a row has no width left, the next starts at
// y = 1 + 30 + 1 = 32. The largest side that fits is 1022.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > kAtlasSize || h + 2 * kPad > kAtlasSize) return false;
    if (_shelfX + w + kPad > kAtlasSize) {
        _shelfX = kPad;
        _shelfY += _shelfH + kPad;
        _shelfH = 0;
    }
    // A row may already have been started when this fails, and a shorter glyph can still fit in it
    // later.
    if (_shelfY + h + kPad > kAtlasSize) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + kPad;
    // The tallest glyph sets the row's height, which decides where the next row starts.
    _shelfH = std::max(_shelfH, h);
    return true;
}

// The cache has one entry per size and code point. Entries are not erased here and unordered_map
// keeps its elements in place when it grows, so a returned reference survives later bakes.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Size in the high 32 bits and code point in the low 32, so two different pairs cannot
    // collide.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    Glyph g;
    const float scale = Scale(static_cast<float>(pixelSize));
    int cp = static_cast<int>(codepoint);
    // Glyph index 0 means the font lacks the character, so the replacement character is drawn. The
    // cache key keeps the original code point.
    if (!stbtt_FindGlyphIndex(&_impl->info, cp)) cp = 0xFFFD;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, cp, &advance, &lsb);
    g.advance = static_cast<float>(advance) * scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetCodepointBitmapBox(&_impl->info, cp, scale, scale, &ix0, &iy0, &ix1, &iy1);
    int w = ix1 - ix0, h = iy1 - iy0, x = 0, y = 0;
    if (w > 0 && h > 0) {
        if (Pack(w, h, x, y)) {
            auto& scratch = _impl->scratch;
            scratch.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            stbtt_MakeCodepointBitmap(&_impl->info, scratch.data(), w, h, w, scale, scale, cp);
            Image& img = _impl->atlas->editableImage();
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    img.rgba[(static_cast<size_t>(y + row) * kAtlasSize + static_cast<size_t>(x + col)) * 4 + 3] =
                        scratch[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
            // Raises the texture's version, without which the renderer would keep drawing its old
            // copy.
            _impl->atlas->MarkChanged();
            const float S = static_cast<float>(kAtlasSize);
            g.x0 = static_cast<float>(ix0);
            g.x1 = static_cast<float>(ix1);
            // The bitmap box has Y down while glyph boxes have Y up, so the ends are negated and
            // swapped: iy0 = -20 and iy1 = 4 become y0 = -4 and y1 = 20.
            g.y0 = static_cast<float>(-iy1);
            g.y1 = static_cast<float>(-iy0);
            // v0 belongs to the bottom edge and image rows run down, so v0 takes the larger row, y
            // + h.
            g.uv = {x / S, (y + h) / S, (x + w) / S, y / S};
            g.visible = true;
        } else if (!_full) {
            _full = true;
            Log::Warning("the glyph atlas is full; some text will be missing");
        }
    }
    // Blank glyphs and those that found no room are cached too, with `visible` false but a valid
    // advance, so spacing holds and packing is not tried again.
    return _glyphs.emplace(key, g).first->second;
}

// ------------------------------------------------------------------ rich text

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    WalkRichText(
        text, rich,
        [&](std::string_view piece, bool colored, Color c) {
            // Joins a piece to the previous run when both look the same, so a swallowed tag does
            // not leave needless splits. The colour is compared only for coloured runs, and a
            // sprite run is never extended.
            if (!runs.empty() && runs.back().sprite.empty() && runs.back().colored == colored &&
                (!colored || runs.back().color == c)) {
                runs.back().text.append(piece);
                return;
            }
            runs.push_back({std::string(piece), c, colored, {}});
        },
        [&](std::string_view name) {
            TextRun run;
            run.sprite = std::string(name);
            runs.push_back(std::move(run));
        });
    return runs;
}

// ------------------------------------------------------------------ layout

namespace {

struct Item {
    uint32_t cp;  // 0 for a sprite
    Color color;
    const Sprite* sprite;
    float advance;
};

struct Line {
    // A half-open range of items; the newline or space that ended the line is left out.
    size_t begin, end;
    float width;
};

void BuildItems(std::string_view text, const TextStyle& style, Font& font, int px, std::vector<Item>& items) {
    items.clear();
    const float spriteHeight = font.Ascent(static_cast<float>(px)) - font.Descent(static_cast<float>(px));
    WalkRichText(
        text, style.richText,
        [&](std::string_view piece, bool colored, Color color) {
            Color c = colored ? color : style.color;
            for (size_t i = 0; i < piece.size();) {
                uint32_t cp = DecodeUtf8(piece, i);
                // Dropping the carriage return makes "\r\n" count as one line break.
                if (cp == '\r') continue;
                if (cp == '\t') cp = ' ';
                float adv = cp == '\n' ? 0.0f : font.GetGlyph(cp, px).advance;
                items.push_back({cp, c, nullptr, adv});
            }
        },
        [&](std::string_view name) {
            const Sprite* s = style.sprites ? style.sprites->Find(name) : nullptr;
            // Scales the sprite to line height and keeps its proportions: 64 x 32 in a 40 pixel
            // line advances 80. The height test prevents a division by zero, and an unknown name
            // adds no item.
            if (s && s->size.y > 0) items.push_back({0, style.color, s, s->size.x * spriteHeight / s->size.y});
        });
    // Kerning goes into the left character's advance.
    for (size_t i = 0; i + 1 < items.size(); ++i)
        if (items[i].cp > ' ' && items[i + 1].cp > ' ')
            items[i].advance += font.Kerning(items[i].cp, items[i + 1].cp, static_cast<float>(px));
}

// Breaks greedily. With advances of 10 and a limit of 40, "ab cd" reaches 40 after "c"; "d" would
// make 50, so the line ends at the space with width 20 and the next starts at "c". There is always
// at least one line, and text ending in a newline gets an empty last one.
void BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap, std::vector<Line>& lines) {
    lines.clear();
    auto width = [&](size_t b, size_t e) {
        while (e > b && items[e - 1].cp == ' ') --e;  // trailing blanks take no room
        float w = 0;
        for (size_t k = b; k < e; ++k) w += items[k].advance;
        return w;
    };
    const bool limit = wrap && maxWidth > 0;
    size_t start = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == '\n') {
            lines.push_back({start, i, width(start, i)});
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Spaces never cause a break, so they may hang over the edge. Requiring i > start puts at
        // least one item on a line, even one wider than the box.
        if (limit && it.cp != ' ' && i > start && x + it.advance > maxWidth) {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                lines.push_back({start, lastSpace, width(start, lastSpace)});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i, width(start, i)});  // a word longer than the line
                start = i;
            }
            x = 0;
            // Items after the break space were already passed, so their advances are added up
            // again for the new line.
            for (size_t k = start; k < i; ++k) x += items[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (it.cp == ' ') lastSpace = i;
        x += it.advance;
    }
    lines.push_back({start, items.size(), width(start, items.size())});
}

}  // namespace

// Clears `out` but keeps its glyph memory for reuse. No font or empty text leaves zero size and
// zero lines. The glyphs point at the font's and sprites' textures, which must outlive the layout.
void LayoutText(std::string_view text, const TextStyle& style, Vector2 boxSize, TextLayout& out) {
    out.glyphs.clear();
    out.size = {};
    out.lineCount = 0;
    Font* font = style.font ? style.font : Font::Default();
    if (!font || text.empty()) return;
    const int px = std::max(1, static_cast<int>(std::lround(style.size)));
    const float fpx = static_cast<float>(px);

    // Shared by all calls to reuse their memory, so only one layout may run at a time.
    static std::vector<Item> items;
    static std::vector<Line> lines;
    BuildItems(text, style, *font, px, items);
    BreakLines(items, boxSize.x, style.wrap, lines);

    const float ascent = font->Ascent(fpx), descent = font->Descent(fpx);
    const float lineHeight = font->LineHeight(fpx) * style.lineSpacing;
    // The last line adds no line gap: three lines with line height 40, ascent 30 and descent -8
    // take 2 * 40 + 38 = 118.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (ascent - descent);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    out.size = {widest, blockHeight};
    out.lineCount = static_cast<int>(lines.size());

    float blockTop = boxSize.y;
    // Y runs up, so this is the block's top edge: a 118 pixel block in a 200 pixel box starts at
    // 159, leaving 41 above and below.
    if (style.verticalAlign == TextVerticalAlign::Middle) blockTop = (boxSize.y + blockHeight) * 0.5f;
    else if (style.verticalAlign == TextVerticalAlign::Bottom) blockTop = blockHeight;

    const Texture* atlas = font->atlas();
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = 0;
        if (style.align == TextAlign::Center) x = (boxSize.x - line.width) * 0.5f;
        else if (style.align == TextAlign::Right) x = boxSize.x - line.width;
        // Whole pixels keep small text crisp.
        x = std::round(x);
        const float baseline = std::round(blockTop - ascent - lineHeight * static_cast<float>(n));
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = items[k];
            if (it.sprite) {
                float h = ascent - descent;
                // The quad starts at the descent below the baseline and is tinted white, so the
                // sprite keeps its own colours whatever the text colour.
                out.glyphs.push_back({{x, baseline + descent, it.advance, h}, it.sprite->uv, Color::white(),
                                      it.sprite->texture, true});
            } else if (it.cp > ' ') {
                const Font::Glyph& g = font->GetGlyph(it.cp, px);
                if (g.visible) {
                    // Only the drawn position is rounded; the pen keeps its fraction, so errors do
                    // not add up. Advances of 10.4 draw at 0, 10 and 21.
                    float gx = std::round(x);
                    out.glyphs.push_back({{gx + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0}, g.uv, it.color, atlas, false});
                }
            }
            x += it.advance;
        }
    }
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vector2 boxSize) {
    TextLayout layout;
    LayoutText(text, style, boxSize, layout);
    return layout;
}

// Runs the full layout and keeps only its size, which alignment and box height do not affect. A
// `maxWidth` of 0 sets no limit even with wrapping on.
Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    static TextLayout scratch;
    LayoutText(text, style, {maxWidth, 0}, scratch);
    return scratch.size;
}

}  // namespace engine
