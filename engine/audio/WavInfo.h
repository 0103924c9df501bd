#pragma once
// The format and length of a RIFF/WAVE file, read from its header alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WavInfo {
    int format = 0;  // 1: PCM, 3: IEEE float, 0xFFFE: extensible
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    uint64_t dataBytes = 0;
    /// Seconds of sound in the data chunk.
    double length() const {
        return blockAlign > 0 && sampleRate > 0
                   ? static_cast<double>(dataBytes / static_cast<uint64_t>(blockAlign)) / sampleRate
                   : 0.0;
    }
};

/// Parses the start of a WAV file whose full size is `fileSize` (the chunk list up to the
/// data chunk must be in `head`; the samples need not be).
std::optional<WavInfo> ParseWavHeader(std::string_view head, uint64_t fileSize, std::string& error);
/// Reads `file`'s header.
std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string& error);

}  // namespace engine
