#pragma once
// The format and length of an Ogg Vorbis file, read from its first and last pages alone:
// the identification header gives the channels and the rate, the last page's granule
// position the number of sample frames (a decoder trims the stream to it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct OggInfo {
    int channels = 0;
    int sampleRate = 0;
    uint64_t frames = 0;
    /// Seconds of sound.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// True when `head` starts like an Ogg file.
bool LooksLikeOgg(std::string_view head);
/// Parses an Ogg Vorbis file from its start (`head`, the first page at least) and its end
/// (`tail`, the last page at least; for a small file both may be the whole file).
std::optional<OggInfo> ParseOggVorbis(std::string_view head, std::string_view tail, std::string& error);
/// Reads `file`'s first and last pages.
std::optional<OggInfo> ReadOggInfo(const std::string& file, std::string& error);

}  // namespace engine
