// Packs sprite PNGs into one atlas texture plus a JSON index of rectangles.
//
//   atlas_packer --json OUT.spriteatlas --png OUT.png [--pot] [--max 4096]
//                [--slices DIR]... INPUT...
//
// An INPUT is a PNG path (sprite name = file stem) or "@LIST", a text file with one
// entry per line: "path" or "name<TAB>path". Blank lines and lines starting with '#'
// are skipped. The 9-slice border of a sprite comes from a sidecar "<stem>.slice.json"
// ({"border":[l,b,r,t]}) next to the PNG, or from the attribute data-slice="l b r t" on
// the root element of "<stem>.svg" in one of the --slices folders.
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Edge pixels are copied outwards into this margin so that bilinear filtering at a
// sprite's border samples its own colours rather than a neighbour's.
constexpr int kPad = 2;

// One image on its way into the atlas. loadSprite fills the size, pixels and border, tryPack the
// position, and blit and the index read them all. x and y point at the image itself, not at the
// margin around it.
struct Sprite {
    std::string name;
    fs::path file;
    int w = 0, h = 0;
    // Four bytes per pixel, row after row without gaps.
    std::vector<unsigned char> rgba;
    // In the order left, bottom, right, top.
    std::array<int, 4> border{0, 0, 0, 0};
    int x = 0, y = 0;
};

// An error whose message is ready for the user; main prints it and returns 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw Failure(p.string() + ": cannot open");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Numbers are separated by white space: "8 6 8 6" gives {8, 6, 8, 6}, while "8,6,8,6" stops at the
// first comma and throws.
std::array<int, 4> parseBorderList(const std::string& text, const fs::path& from) {
    std::istringstream in(text);
    std::array<int, 4> b{};
    for (int& v : b) {
        if (!(in >> v) || v < 0) throw Failure(from.string() + ": data-slice needs four non-negative whole numbers \"l b r t\"");
    }
    return b;
}

std::optional<std::array<int, 4>> borderFromSidecar(const fs::path& png) {
    fs::path side = png.parent_path() / (png.stem().string() + ".slice.json");
    // A missing sidecar is normal and lets the caller try the SVG; one that exists but cannot be
    // parsed stops the run.
    if (!fs::exists(side)) return std::nullopt;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(readText(side));
    } catch (const nlohmann::json::exception& e) {
        throw Failure(side.string() + ": " + e.what());
    }
    const auto& b = j.at("border");
    if (!b.is_array() || b.size() != 4) throw Failure(side.string() + ": \"border\" must be [l,b,r,t]");
    std::array<int, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = b[i].get<int>();
    return out;
}

// The first folder that contains the SVG decides. If that file has no data-slice, the later
// folders are not searched.
std::optional<std::array<int, 4>> borderFromSvg(const std::string& stem, const std::vector<fs::path>& dirs) {
    // [^>]* keeps the match inside the opening svg tag, so a data-slice on an inner element is
    // ignored. The pattern is static because compiling it for each sprite would be slow.
    static const std::regex attr(R"(<svg\b[^>]*\bdata-slice\s*=\s*\"([^\"]*)\")");
    for (const auto& d : dirs) {
        fs::path svg = d / (stem + ".svg");
        if (!fs::exists(svg)) continue;
        std::string text = readText(svg);
        std::smatch m;
        if (std::regex_search(text, m, attr)) return parseBorderList(m[1].str(), svg);
        return std::nullopt;
    }
    return std::nullopt;
}

// A sidecar wins over an SVG, and with neither the border stays at four zeros.
void loadSprite(Sprite& s, const std::vector<fs::path>& sliceDirs) {
    int n = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; n receives the file's own
    // channel count and is not used.
    unsigned char* px = stbi_load(s.file.string().c_str(), &s.w, &s.h, &n, 4);
    if (!px) {
        const char* why = stbi_failure_reason();
        throw Failure(s.file.string() + ": not a readable image (" + (why ? why : "unknown") + ")");
    }
    // The pixels are copied into the sprite so that the decoder's buffer can be freed at once,
    // before the border checks that may throw.
    s.rgba.assign(px, px + static_cast<size_t>(s.w) * s.h * 4);
    stbi_image_free(px);
    if (auto b = borderFromSidecar(s.file)) s.border = *b;
    else if (auto b2 = borderFromSvg(s.file.stem().string(), sliceDirs)) s.border = *b2;
    // Opposite borders may meet but not overlap: for a width of 16, 8 and 8 pass while 9 and 8
    // fail.
    if (s.border[0] + s.border[2] > s.w || s.border[1] + s.border[3] > s.h)
        throw Failure(s.file.string() + ": 9-slice border is larger than the sprite");
}

// Tries one atlas size. Positions are written only when every sprite fits, so after a failure the
// caller can simply try a larger size.
bool tryPack(std::vector<Sprite>& sprites, int W, int H) {
    // One node per pixel of width lets stb_rect_pack place at full resolution; with fewer it may
    // have to round widths up or run out of nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(W));
    stbrp_context ctx;
    stbrp_init_target(&ctx, W, H, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        // The id leads from a rectangle back to its sprite, whatever order the rectangles are in.
        rects[i].id = static_cast<int>(i);
        // The margin is needed on both sides, so a 10x10 sprite takes up 14x14.
        rects[i].w = sprites[i].w + 2 * kPad;
        rects[i].h = sprites[i].h + 2 * kPad;
    }
    if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) return false;
    for (const auto& r : rects) {
        // Moves from the corner of the margin to the corner of the image: a rectangle at 0 puts
        // its sprite at 2.
        sprites[r.id].x = r.x + kPad;
        sprites[r.id].y = r.y + kPad;
    }
    return true;
}

// W is the atlas width in pixels and must match the one dst was allocated with. The writes reach
// kPad beyond the sprite on each side, which is the room tryPack reserved.
void blit(std::vector<unsigned char>& dst, int W, const Sprite& s) {
    // Copy with clamped source coordinates so the pad ring repeats the edge pixels.
    for (int y = -kPad; y < s.h + kPad; ++y) {
        // Rows -2 and -1 read row 0, and rows h and h + 1 read row h - 1. Together with the same
        // clamp for x, the corners of the margin repeat the corner pixel.
        int sy = std::clamp(y, 0, s.h - 1);
        for (int x = -kPad; x < s.w + kPad; ++x) {
            int sx = std::clamp(x, 0, s.w - 1);
            const unsigned char* src = &s.rgba[(static_cast<size_t>(sy) * s.w + sx) * 4];
            unsigned char* d = &dst[(static_cast<size_t>(s.y + y) * W + (s.x + x)) * 4];
            std::copy(src, src + 4, d);
        }
    }
}

// The smallest power of two that is not below v: 64 stays 64, and 65 becomes 128.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

void usage() {
    std::cerr << "usage: atlas_packer --json OUT.spriteatlas --png OUT.png [--pot] [--max N] [--slices DIR]... INPUT...\n"
                 "  INPUT: a PNG (sprite name = file stem) or @LIST (lines \"path\" or \"name<TAB>path\")\n";
}

}  // namespace

int main(int argc, char** argv) {
    fs::path jsonOut, pngOut;
    bool pot = false;
    int maxSize = 4096;
    std::vector<fs::path> sliceDirs;
    std::vector<Sprite> sprites;

    try {
        // An empty name stands for the file stem, so plain paths and list lines without a tab
        // share this path.
        auto addInput = [&](const std::string& name, const fs::path& file) {
            Sprite s;
            s.name = name.empty() ? file.stem().string() : name;
            s.file = file;
            sprites.push_back(std::move(s));
        };
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            // Takes the argument after the option and moves i past it, so the loop does not read
            // the value again as an input.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw Failure("option " + a + " needs a value");
                return argv[++i];
            };
            if (a == "--json") jsonOut = value();
            else if (a == "--png") pngOut = value();
            else if (a == "--pot") pot = true;
            else if (a == "--max") maxSize = std::stoi(value());
            else if (a == "--slices") sliceDirs.emplace_back(value());
            else if (a == "-h" || a == "--help") { usage(); return 0; }
            else if (!a.empty() && a[0] == '@') {
                // The paths inside a list are used as written, so relative ones start at the
                // working directory and not at the list's folder.
                fs::path list = a.substr(1);
                std::ifstream in(list);
                if (!in) throw Failure(list.string() + ": cannot open sprite list");
                std::string line;
                while (std::getline(in, line)) {
                    // getline leaves the carriage return of a Windows line ending, which would
                    // otherwise become part of the path.
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (line.empty() || line[0] == '#') continue;
                    // Only the first tab separates the name from the path.
                    auto tab = line.find('\t');
                    if (tab == std::string::npos) addInput("", line);
                    else addInput(line.substr(0, tab), line.substr(tab + 1));
                }
            } else if (!a.empty() && a[0] == '-') {
                usage();
                throw Failure("unknown option " + a);
            } else addInput("", a);
        }
        if (jsonOut.empty() || pngOut.empty()) { usage(); throw Failure("--json and --png are required"); }
        if (sprites.empty()) throw Failure("no input sprites");

        // The index is keyed by name, so two files with the same stem from different folders would
        // clash there. The error names both files.
        std::map<std::string, fs::path> seen;
        for (auto& s : sprites) {
            auto [it, fresh] = seen.emplace(s.name, s.file);
            if (!fresh) throw Failure(s.file.string() + ": sprite name \"" + s.name + "\" already taken by " + it->second.string());
            loadSprite(s, sliceDirs);
        }

        long long area = 0;
        int widest = 0, tallest = 0;
        for (auto& s : sprites) {
            // Widened before multiplying, and summed as long long, so that many large sprites do
            // not overflow an int.
            area += static_cast<long long>(s.w + 2 * kPad) * (s.h + 2 * kPad);
            widest = std::max(widest, s.w + 2 * kPad);
            tallest = std::max(tallest, s.h + 2 * kPad);
        }
        // Starts with the smallest powers of two, at least 64, that hold the widest and the
        // tallest sprite, then doubles the shorter side until the area suffices. Ten 60x60 sprites
        // need 64x64 each, 40960 in all, so 64x64 grows through 128x64, 128x128 and 256x128 to
        // 256x256.
        int W = nextPow2(std::max(widest, 64));
        int H = nextPow2(std::max(tallest, 64));
        while (static_cast<long long>(W) * H < area) (W <= H ? W : H) <<= 1;
        bool packed = false;
        // Enough area does not mean that the shapes fit, so the size keeps growing until the
        // packing succeeds. The limit applies to these powers of two: with --max 3000 the longest
        // side tried is 2048.
        while (W <= maxSize && H <= maxSize) {
            if (tryPack(sprites, W, H)) { packed = true; break; }
            (W <= H ? W : H) <<= 1;
        }
        if (!packed) throw Failure("sprites do not fit into " + std::to_string(maxSize) + "x" + std::to_string(maxSize));
        // Without --pot the unused right and bottom edges are cut off. Positions count from the
        // top left and stay valid, and kPad is added so that the last margins are kept.
        if (!pot) {
            int usedW = 0, usedH = 0;
            for (auto& s : sprites) {
                usedW = std::max(usedW, s.x + s.w + kPad);
                usedH = std::max(usedH, s.y + s.h + kPad);
            }
            W = usedW;
            H = usedH;
        }

        // Allocated after the trimming because blit uses the final W as its row length. Pixels
        // that no sprite covers stay fully transparent.
        std::vector<unsigned char> atlas(static_cast<size_t>(W) * H * 4, 0);
        for (auto& s : sprites) blit(atlas, W, s);

        // A bare file name has an empty parent path; making it absolute first gives
        // create_directories a real folder.
        fs::create_directories(fs::absolute(pngOut).parent_path());
        fs::create_directories(fs::absolute(jsonOut).parent_path());
        if (!stbi_write_png(pngOut.string().c_str(), W, H, 4, atlas.data(), W * 4))
            throw Failure(pngOut.string() + ": cannot write");

        // One sprite per line keeps the index readable and its diffs small.
        std::vector<Sprite*> byName;
        for (auto& s : sprites) byName.push_back(&s);
        // Sorting by name makes the order of the lines independent of the order of the inputs.
        // Only pointers move, so the sprites stay where they are.
        std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->name < b->name; });
        std::ostringstream text;
        // dump adds the quotes and escapes special characters. The texture is stored without its
        // folder, as a plain file name.
        text << "{\"texture\":" << nlohmann::json(pngOut.filename().string()).dump() << ",\"width\":" << W
             << ",\"height\":" << H << ",\"sprites\":{\n";
        for (size_t i = 0; i < byName.size(); ++i) {
            const Sprite& s = *byName[i];
            // JSON allows no trailing comma, so the last sprite goes without one.
            text << "  " << nlohmann::json(s.name).dump() << ":{\"x\":" << s.x << ",\"y\":" << s.y << ",\"w\":" << s.w
                 << ",\"h\":" << s.h << ",\"border\":[" << s.border[0] << ',' << s.border[1] << ',' << s.border[2] << ','
                 << s.border[3] << "]}" << (i + 1 < byName.size() ? "," : "") << '\n';
        }
        text << "}}\n";
        std::ofstream out(jsonOut, std::ios::binary);
        if (!out) throw Failure(jsonOut.string() + ": cannot write");
        out << text.str();
        // Checks the stream again because a write can fail even after the file was opened.
        if (!out) throw Failure(jsonOut.string() + ": write failed");
    } catch (const Failure& e) {
        std::cerr << "atlas_packer: error: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "atlas_packer: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
