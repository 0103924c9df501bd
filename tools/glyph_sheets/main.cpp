// Renders the damage-number glyph sheets: one PNG per character and sheet, filled with a
// vertical gradient and ringed by an outline, ready for the atlas packer.
//
//   glyph_sheets --font FONT.ttf --config Sheets.json --out DIR --list LIST
//
// Every glyph of a sheet has the same height and baseline, so that a row of inline sprites
// reads as one line of text. The sprite of character c in sheet S is named "S_c" (for
// example "CriticalFont_-"); the file is DIR/S_<c>.png with '-', '.' and '+' spelt
// "minus", "dot" and "plus". LIST receives one "name<TAB>file" line per glyph.
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns a font and a JSON list of sheet styles into one RGBA image per sheet and character, plus a
// list file naming them. For each sheet, main derives a common cell height and baseline, then
// rasterises each character into a float coverage mask. dilate() widens that mask into the
// outline, an optional shifted copy is merged in as the shadow, and gradient and outline are
// blended into pixels. Problems are thrown as exceptions and end the run with exit code 1. The
// list is written last, after the images it names.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Rgb = std::array<float, 3>;

// Maps two hex digits per channel to 0..1, so "#ff8000" becomes about 1.0, 0.502 and 0. The
// `where` text puts the config file and sheet into the error message.
Rgb parseColour(const std::string& s, const std::string& where) {
    if (s.size() != 7 || s[0] != '#') throw Failure(where + ": colour \"" + s + "\" must be #rrggbb");
    Rgb c{};
    for (int i = 0; i < 3; ++i) c[i] = static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f;
    return c;
}

// Applies to file names alone; the sprite name in the list keeps the raw character.
std::string fileSafe(char c) {
    switch (c) {
        case '-': return "minus";
        case '.': return "dot";
        case '+': return "plus";
        default: return std::string(1, c);
    }
}

// The size, outline width and shadow defaults apply when the config omits them. The name and the
// three colours are required there, so their initial values are overwritten.
struct Sheet {
    std::string name;
    float size = 48;
    Rgb top{1, 1, 1}, bottom{1, 1, 1}, outline{0, 0, 0};
    float outlineWidth = 3;
    int shadowX = 0, shadowY = 0;
};

std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw Failure(p.string() + ": cannot open");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Grows a coverage mask by `radius` pixels with an anti-aliased round pen.
std::vector<float> dilate(const std::vector<float>& cov, int w, int h, float radius) {
    std::vector<float> out(cov.size(), 0.f);
    // The pen's weight falls to zero at radius + 0.5, so a window of ceil(radius + 1) pixels to
    // each side covers its whole reach.
    const int r = static_cast<int>(std::ceil(radius + 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                int sy = y + dy;
                if (sy < 0 || sy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx;
                    if (sx < 0 || sx >= w) continue;
                    float c = cov[static_cast<size_t>(sy) * w + sx];
                    // The weight is at most 1, so a source pixel no stronger than the best so far
                    // cannot improve it, and the square root is skipped.
                    if (c <= best) continue;
                    // The pen is full inside and fades over one pixel at its rim: with radius 3,
                    // distance 2 gives 1, distance 3 gives 0.5 and distance 4 gives 0.
                    float weight = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
                    best = std::max(best, c * weight);
                }
            }
            out[static_cast<size_t>(y) * w + x] = best;
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path fontPath, configPath, outDir, listPath;
    // Options are read in pairs. A final option without a value is not looked at, so unless it was
    // given earlier its path stays empty and the usage text follows.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--font") fontPath = argv[i + 1];
        else if (a == "--config") configPath = argv[i + 1];
        else if (a == "--out") outDir = argv[i + 1];
        else if (a == "--list") listPath = argv[i + 1];
        else { std::cerr << "glyph_sheets: unknown option " << a << '\n'; return 2; }
    }
    if (fontPath.empty() || configPath.empty() || outDir.empty() || listPath.empty()) {
        std::cerr << "usage: glyph_sheets --font FONT.ttf --config Sheets.json --out DIR --list LIST\n";
        return 2;
    }
    try {
        // stb_truetype keeps a pointer into this buffer instead of copying it, so the buffer must
        // outlive every use of `font`.
        const auto fontData = readFile(fontPath);
        stbtt_fontinfo font;
        if (!stbtt_InitFont(&font, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0)))
            throw Failure(fontPath.string() + ": not a TrueType font");

        nlohmann::json cfg;
        // The parser's message does not know the file name, so it is added here. A Failure is not
        // a JSON exception and passes through unchanged.
        try {
            std::ifstream in(configPath);
            if (!in) throw Failure(configPath.string() + ": cannot open");
            cfg = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            throw Failure(configPath.string() + ": " + e.what());
        }
        const std::string chars = cfg.at("chars").get<std::string>();
        std::vector<Sheet> sheets;
        for (const auto& s : cfg.at("sheets")) {
            Sheet sh;
            sh.name = s.at("name").get<std::string>();
            const std::string where = configPath.string() + ": sheet " + sh.name;
            sh.size = s.value("size", sh.size);
            sh.top = parseColour(s.at("fill").at(0).get<std::string>(), where);
            sh.bottom = parseColour(s.at("fill").at(1).get<std::string>(), where);
            sh.outline = parseColour(s.at("outline").get<std::string>(), where);
            sh.outlineWidth = s.value("outlineWidth", sh.outlineWidth);
            if (s.contains("shadow")) {
                sh.shadowX = s["shadow"].at(0).get<int>();
                sh.shadowY = s["shadow"].at(1).get<int>();
            }
            sheets.push_back(sh);
        }

        fs::create_directories(outDir);
        std::ostringstream list;
        for (const auto& sh : sheets) {
            // Converts font units to pixels so that the span from ascent to descent equals the
            // sheet's size.
            const float scale = stbtt_ScaleForPixelHeight(&font, sh.size);
            int ascent = 0, descent = 0, gap = 0;
            stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
            // Digits need no descender room; the cell spans the cap height plus a little.
            int capX0, capY0, capX1, capY1;
            stbtt_GetCodepointBox(&font, '0', &capX0, &capY0, &capX1, &capY1);
            // The outline reaches outlineWidth + 0.5 pixels, so this margin keeps it off the image
            // edge: width 3 gives a pad of 4 for a reach of 3.5.
            const int pad = static_cast<int>(std::ceil(sh.outlineWidth)) + 1;
            const int top = static_cast<int>(std::ceil(capY1 * scale)) + 1;  // pixels above the baseline
            // The descent is negative in font units, hence the minus sign. About a third of it is
            // kept for marks that dip under the baseline.
            const int below = static_cast<int>(std::ceil(-descent * scale * 0.35f)) + 1;
            // Computed once per sheet, which is what gives its glyphs one height. With top 36,
            // below 5, pad 4 and no shadow it is 36 + 5 + 8 = 49.
            const int cellH = top + below + 2 * pad + std::abs(sh.shadowY);

            // Walks bytes, so "chars" must consist of single-byte characters.
            for (char c : chars) {
                int adv = 0, lsb = 0;
                stbtt_GetCodepointHMetrics(&font, c, &adv, &lsb);
                int bx0, by0, bx1, by1;
                // This box is in pixels with y pointing down from the baseline, so by0 is negative
                // for ink above it.
                stbtt_GetCodepointBitmapBox(&font, c, scale, scale, &bx0, &by0, &bx1, &by1);
                // Covers the advance as well as ink that sticks out on either side. With advance
                // 20, bx0 -2 and bx1 21 the width is 21 + 2 = 23, and originX moves right by the
                // same 2 so that the ink starts at the pad.
                const int glyphW = std::max(static_cast<int>(std::lround(adv * scale)), bx1) - std::min(0, bx0);
                const int w = glyphW + 2 * pad + std::abs(sh.shadowX);
                const int h = cellH;
                const int originX = pad - std::min(0, bx0);
                const int baseline = pad + top;

                std::vector<float> cov(static_cast<size_t>(w) * h, 0.f);
                const int gw = bx1 - bx0, gh = by1 - by0;
                // A character without ink, such as a space, has an empty box. It skips rasterising
                // and still gets a transparent image of its advance width.
                if (gw > 0 && gh > 0) {
                    std::vector<unsigned char> bmp(static_cast<size_t>(gw) * gh);
                    stbtt_MakeCodepointBitmap(&font, bmp.data(), gw, gh, gw, scale, scale, c);
                    for (int y = 0; y < gh; ++y)
                        for (int x = 0; x < gw; ++x) {
                            // bx0 and by0 place the bitmap relative to the pen: baseline 40 and
                            // by0 -35 put the first row at y 5. Ink beyond the cell, such as a
                            // deep descender, is dropped by the test below.
                            int px = originX + bx0 + x, py = baseline + by0 + y;
                            if (px >= 0 && px < w && py >= 0 && py < h)
                                cov[static_cast<size_t>(py) * w + px] = bmp[static_cast<size_t>(y) * gw + x] / 255.f;
                        }
                }
                std::vector<float> ring = dilate(cov, w, h, sh.outlineWidth);
                if (sh.shadowX || sh.shadowY) {
                    // A drop shadow in the outline colour, under everything.
                    std::vector<float> shadow(ring.size(), 0.f);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            // Looks backwards to the source pixel: with shadowX 2, column 10 takes
                            // the value of column 8.
                            int sx = x - sh.shadowX, sy = y - sh.shadowY;
                            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                                shadow[static_cast<size_t>(y) * w + x] = ring[static_cast<size_t>(sy) * w + sx];
                        }
                    // Merged after the whole shadow is built from the unchanged ring; writing into
                    // the ring directly would let shifted pixels be shifted again.
                    for (size_t i = 0; i < ring.size(); ++i) ring[i] = std::max(ring[i], shadow[i]);
                }

                std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
                const float glyphTop = static_cast<float>(baseline - top), glyphBottom = static_cast<float>(baseline);
                for (int y = 0; y < h; ++y) {
                    // The gradient runs from the top of the cap area to the baseline and stays at
                    // the bottom colour below it. With glyphTop 4 and glyphBottom 40, row 22 gives
                    // 0.5.
                    const float k = std::clamp((y - glyphTop) / std::max(1.f, glyphBottom - glyphTop), 0.f, 1.f);
                    for (int x = 0; x < w; ++x) {
                        const size_t i = static_cast<size_t>(y) * w + x;
                        // The maximum with f matters for outlines thinner than half a pixel, where
                        // the pen's centre weight is below 1 and the ring would be fainter than
                        // the glyph itself.
                        const float f = cov[i], a = std::max(f, ring[i]);
                        for (int ch = 0; ch < 3; ++ch) {
                            const float fill = sh.top[ch] + (sh.bottom[ch] - sh.top[ch]) * k;
                            // Lays the fill over the outline and divides by the alpha, because PNG
                            // stores colour not multiplied by alpha. With f 0.25 and a 1 the pixel
                            // is a quarter fill and three quarters outline; fully transparent
                            // pixels become black to avoid dividing by zero.
                            const float col = a > 0 ? (fill * f + sh.outline[ch] * (a - f)) / a : 0.f;
                            rgba[i * 4 + ch] = static_cast<unsigned char>(std::lround(std::clamp(col, 0.f, 1.f) * 255));
                        }
                        rgba[i * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255));
                    }
                }
                const fs::path file = outDir / (sh.name + "_" + fileSafe(c) + ".png");
                if (!stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4))
                    throw Failure(file.string() + ": cannot write");
                list << sh.name << '_' << c << '\t' << file.string() << '\n';
            }
        }
        // Opened after the last image has been saved, so a run that fails on a glyph leaves an
        // existing list untouched.
        std::ofstream out(listPath, std::ios::binary);
        if (!out) throw Failure(listPath.string() + ": cannot write");
        out << list.str();
    } catch (const std::exception& e) {
        std::cerr << "glyph_sheets: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
