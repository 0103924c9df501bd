// Checks on the generated content, run by ctest after the content build:
//
//   content_check atlas ATLAS.spriteatlas SPRITE_SVG_DIR GLYPH_SHEETS.json
//       every SVG and every glyph is in the atlas, each rectangle lies inside the texture,
//       no two overlap, and the texture has the size the index claims;
//   content_check sounds DIR --music KIND... --ogg KIND... --effects KIND...
//       every kind has a 44.1 kHz mono or stereo clip of plausible length that is not silent:
//       an Ogg Vorbis file for the kinds after --ogg, a 16-bit WAV for the others;
//   content_check packer PACKER GOOD.png WORKDIR
//       the packer refuses missing, non-PNG and truncated inputs, names the file and
//       writes no atlas.
#include <stb_image.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each mode reports its findings through fail(), which prints and counts a problem but does not
// stop the run, so one run can list several. main() picks the check from the first argument,
// counts an escaped exception as one more failure and turns this counter into the exit status. For
// sounds, a decoder first brings WAV or Ogg data into one sample form, so that length and loudness
// are judged alike for both.
int failures = 0;

void fail(const std::string& msg) {
    std::cerr << "FAIL: " << msg << '\n';
    ++failures;
}

// Gives an empty string when the file cannot be opened, and callers lean on that: checkSound and
// checkPacker test the size, while parsing empty text as JSON throws and reaches main() as a
// failure.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Rect { std::string name; int x, y, w, h; };

void checkAtlas(const fs::path& atlas, const fs::path& svgDir, const fs::path& glyphConfig) {
    nlohmann::json j = nlohmann::json::parse(readAll(atlas));
    const int W = j.at("width"), H = j.at("height");
    const auto& sprites = j.at("sprites");

    // Sprite names that must exist: the stem of each SVG, plus sheet name, underscore and
    // character for the glyphs, so sheet "big" with "7" needs "big_7". Extra sprites in the atlas
    // are not reported.
    std::set<std::string> expected;
    for (const auto& e : fs::directory_iterator(svgDir))
        if (e.path().extension() == ".svg") expected.insert(e.path().stem().string());
    nlohmann::json glyphs = nlohmann::json::parse(readAll(glyphConfig));
    for (const auto& sheet : glyphs.at("sheets"))
        for (char c : glyphs.at("chars").get<std::string>())
            expected.insert(sheet.at("name").get<std::string>() + "_" + c);
    for (const auto& name : expected)
        if (!sprites.contains(name)) fail("atlas has no sprite \"" + name + "\"");

    std::vector<Rect> rects;
    for (const auto& [name, s] : sprites.items()) {
        Rect r{name, s.at("x"), s.at("y"), s.at("w"), s.at("h")};
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > W || r.y + r.h > H)
            fail("sprite \"" + name + "\" lies outside the " + std::to_string(W) + "x" + std::to_string(H) + " texture");
        // Entries 0 and 2 share the width, 1 and 3 the height. Borders that exactly fill the
        // sprite pass: 8 + 8 on a width of 16.
        const auto& b = s.at("border");
        if (b.size() != 4 || b[0].get<int>() + b[2].get<int>() > r.w || b[1].get<int>() + b[3].get<int>() > r.h)
            fail("sprite \"" + name + "\" has a 9-slice border larger than itself");
        rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t k = i + 1; k < rects.size(); ++k) {
            const Rect &a = rects[i], &b = rects[k];
            // Strict comparisons let neighbours touch: x 0 with w 16 and x 16 do not overlap,
            // since 16 < 16 is false.
            if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                fail("sprites \"" + a.name + "\" and \"" + b.name + "\" overlap");
        }

    const fs::path png = atlas.parent_path() / j.at("texture").get<std::string>();
    int tw = 0, th = 0, n = 0;
    if (!stbi_info(png.string().c_str(), &tw, &th, &n)) fail(png.string() + ": not a readable PNG");
    else if (tw != W || th != H) fail(png.string() + ": texture is " + std::to_string(tw) + "x" + std::to_string(th) + ", index says " + std::to_string(W) + "x" + std::to_string(H));
}

// A clip decoded to 16-bit samples, interleaved.
struct Pcm {
    // These stay 0 until a decoder sets them, so a WAV without a "fmt " chunk fails the 16-bit
    // test.
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks and skips those it does not know, so metadata ahead of the samples does not
// matter. A false result means the failure is already reported.
bool decodeWav(const fs::path& file, const std::string& d, Pcm& pcm) {
    // Little-endian, highest byte first into the shift: 44 AC 00 00 gives 0xAC44 = 44100. The
    // unsigned cast keeps bytes above 0x7F from sign-extending.
    auto u32 = [&](size_t o) { uint32_t v = 0; for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[o + i]); return v; };
    auto u16 = [&](size_t o) { return static_cast<uint16_t>(static_cast<unsigned char>(d[o]) | (static_cast<unsigned char>(d[o + 1]) << 8)); };
    if (d.size() < 44 || d.compare(0, 4, "RIFF") || d.compare(8, 4, "WAVE")) { fail(file.string() + ": not a WAV file"); return false; }
    size_t pos = 12;
    size_t dataAt = 0, dataLen = 0;
    while (pos + 8 <= d.size()) {
        const std::string id = d.substr(pos, 4);
        const uint32_t len = u32(pos + 4);
        if (id == "fmt ") { pcm.channels = u16(pos + 10); pcm.rate = static_cast<int>(u32(pos + 12)); pcm.bits = u16(pos + 22); }
        if (id == "data") { dataAt = pos + 8; dataLen = std::min<size_t>(len, d.size() - dataAt); }
        // Chunks are padded to an even size: a length of 5 advances by 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    if (pcm.bits != 16) { fail(file.string() + ": expected 16-bit samples"); return false; }
    pcm.samples.resize(dataLen / 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<int16_t>(u16(dataAt + i * 2));
    return true;
}

bool decodeOgg(const fs::path& file, const std::string& d, Pcm& pcm) {
    if (d.compare(0, 4, "OggS")) { fail(file.string() + ": not an Ogg file"); return false; }
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(d.data()), static_cast<int>(d.size()),
                                                &pcm.channels, &pcm.rate, &out);
    if (frames < 0 || !out) { fail(file.string() + ": not a readable Ogg Vorbis stream"); return false; }
    // The decoder counts frames per channel, hence the product. Its buffer comes from malloc, so
    // it is copied and then freed here.
    pcm.samples.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(pcm.channels));
    std::free(out);
    pcm.bits = 16;
    return true;
}

void checkSound(const fs::path& file, bool music) {
    const std::string d = readAll(file);
    if (d.empty()) return fail(file.string() + ": missing or empty");
    Pcm pcm;
    if (!(file.extension() == ".ogg" ? decodeOgg(file, d, pcm) : decodeWav(file, d, pcm))) return;
    if (pcm.rate != 44100 || pcm.channels < 1 || pcm.channels > 2)
        return fail(file.string() + ": expected 44.1 kHz mono or stereo");
    const size_t count = pcm.samples.size();
    // The count covers all channels: 2,646,000 stereo samples are 1,323,000 frames, or 30 s.
    const double seconds = static_cast<double>(count) / pcm.channels / pcm.rate;
    const double lo = music ? 20.0 : 0.01, hi = music ? 40.5 : 6.0;
    if (seconds < lo || seconds > hi)
        fail(file.string() + ": " + std::to_string(seconds) + " s is outside " + std::to_string(lo) + "-" + std::to_string(hi) + " s");
    double sum = 0;
    int peak = 0;
    for (const int16_t s : pcm.samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double rms = count ? std::sqrt(sum / count) / 32768.0 : 0;
    // Both limits must be met: the peak is in sample units (3000 is about 9% of full scale), the
    // rms a fraction of full scale. One loud click in silence passes the peak but fails the rms.
    if (peak < 3000 || rms < 0.02) fail(file.string() + ": nearly silent (peak " + std::to_string(peak) + ", rms " + std::to_string(rms) + ")");
}

// Wipes the work directory, so it must hold nothing worth keeping; an atlas left from an earlier
// run would otherwise count as written by the packer.
void checkPacker(const std::string& packer, const fs::path& good, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    { std::ofstream(work / "not_png.png") << "this is not an image\n"; }
    {
        const std::string g = readAll(good);
        if (g.size() < 100) return fail(good.string() + ": reference sprite missing or too small");
        // Half a PNG still starts with a valid signature, so the packer has to notice the damage
        // further in.
        std::ofstream(work / "truncated.png", std::ios::binary) << g.substr(0, g.size() / 2);
    }
    // "missing" is never created, which is the case itself. The good sprite comes first in each
    // command, so the refusal has to come from the bad one.
    for (const char* c : {"missing", "not_png", "truncated"}) {
        const fs::path bad = work / (std::string(c) + ".png");
        const fs::path out = work / "out.spriteatlas", err = work / "err.txt";
        const std::string cmd = "\"" + packer + "\" --json \"" + out.string() + "\" --png \"" + (work / "out.png").string() +
                                "\" \"" + good.string() + "\" \"" + bad.string() + "\" 2> \"" + err.string() + "\"";
        const int rc = std::system(cmd.c_str());
        const std::string msg = readAll(err);
        if (rc == 0) fail(std::string("packer accepted the ") + c + " input");
        if (msg.find(bad.string()) == std::string::npos) fail(std::string("packer's message for the ") + c + " input does not name " + bad.string() + ": " + msg);
        if (fs::exists(out)) fail(std::string("packer wrote an atlas despite the ") + c + " input");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 4 && a[0] == "atlas") checkAtlas(a[1], a[2], a[3]);
        else if (a.size() >= 2 && a[0] == "sounds") {
            // Names after --music or --ogg are only recorded; a check runs for names met while
            // listing is null. So those lists come before --effects and their kinds are repeated
            // after it: "--music theme --ogg theme --effects theme hit" checks theme.ogg with the
            // music limits and hit.wav with the effect limits.
            std::set<std::string>* listing = nullptr;
            int kinds = 0;
            std::set<std::string> musicKinds, oggKinds;
            for (size_t i = 2; i < a.size(); ++i) {
                if (a[i] == "--music") listing = &musicKinds;
                else if (a[i] == "--ogg") listing = &oggKinds;
                else if (a[i] == "--effects") listing = nullptr;
                else if (listing) listing->insert(a[i]);
                else {
                    const char* ext = oggKinds.count(a[i]) ? ".ogg" : ".wav";
                    checkSound(fs::path(a[1]) / (a[i] + ext), musicKinds.count(a[i]) > 0);
                    ++kinds;
                }
            }
            if (kinds == 0) fail("no sound kinds given");
        } else if (a.size() == 4 && a[0] == "packer") checkPacker(a[1], a[2], a[3]);
        else {
            std::cerr << "usage: content_check atlas|sounds|packer ...\n";
            return 2;
        }
    } catch (const std::exception& e) {
        fail(e.what());
    }
    if (failures) std::cerr << failures << " problem(s)\n";
    return failures ? 1 : 0;
}
