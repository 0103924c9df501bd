#include "engine/audio/OggInfo.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

constexpr size_t kPageHeader = 27;   // up to the segment table
constexpr size_t kMaxPage = 65307;   // 27 + 255 segment lengths + 255 * 255 bytes

uint64_t OggLe(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// The size of the page starting at `at`, or 0 when no whole page starts there.
size_t PageSize(std::string_view b, size_t at) {
    if (at + kPageHeader > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return 0;
    const size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + kPageHeader + segments > b.size()) return 0;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(b[at + kPageHeader + i]);
    const size_t size = kPageHeader + segments + body;
    return at + size <= b.size() ? size : 0;
}

}  // namespace

bool LooksLikeOgg(std::string_view head) { return head.substr(0, 4) == "OggS"; }

std::optional<OggInfo> ParseOggVorbis(std::string_view head, std::string_view tail, std::string& error) {
    if (!LooksLikeOgg(head)) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    if (PageSize(head, 0) == 0) {
        error = "the first Ogg page is cut short";
        return std::nullopt;
    }
    // The first packet of a Vorbis stream is its identification header, alone on the page.
    const size_t packet = kPageHeader + static_cast<unsigned char>(head[26]);
    if (packet + 16 > head.size() || head[packet] != 1 || head.substr(packet + 1, 6) != "vorbis") {
        error = "an Ogg file without a Vorbis stream";
        return std::nullopt;
    }
    OggInfo info;
    info.channels = static_cast<unsigned char>(head[packet + 11]);
    info.sampleRate = static_cast<int>(OggLe(head, packet + 12, 4));
    if (info.channels == 0 || info.sampleRate <= 0) {
        error = "a Vorbis header without channels or rate";
        return std::nullopt;
    }
    // The last page is the one that ends exactly at the end of the file; the bytes "OggS"
    // may also turn up inside compressed audio, so a match must be a whole page that ends there.
    const size_t from = tail.size() > kMaxPage ? tail.size() - kMaxPage : 0;
    for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > from;) {
        if (tail[at] != 'O' || PageSize(tail, at) != tail.size() - at) continue;
        const uint64_t granule = OggLe(tail, at + 6, 8);
        if (granule == ~uint64_t{0}) break;  // the last page completes no packet: not a whole stream
        info.frames = granule;
        return info;
    }
    error = "the Ogg stream has no whole last page (cut short?)";
    return std::nullopt;
}

std::optional<OggInfo> ReadOggInfo(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + file;
        return std::nullopt;
    }
    const std::streamoff total = in.tellg();
    if (total < 0) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    // The audio between the first and the last page is never read.
    const auto size = static_cast<size_t>(total);
    std::string head(std::min(size, kMaxPage), '\0');
    std::string tail(std::min(size, kMaxPage), '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    in.seekg(static_cast<std::streamoff>(size - tail.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    return ParseOggVorbis(head, tail, error);
}

}  // namespace engine
