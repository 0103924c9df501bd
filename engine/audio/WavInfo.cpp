/*
 * Works out a WAV file's format and sample data size without reading the samples. ReadWavInfo
 * takes the file's total size and up to its first 64 KiB, and ParseWavHeader walks the chunks in
 * that buffer until it reaches the data chunk. The format chunk has to come first, because the
 * result is returned as soon as the data chunk is found. Failures return nullopt with a reason in
 * error.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

// Reads little-endian whatever the host's byte order: 44 AC 00 00 gives 44100. The unsigned char
// casts stop bytes of 0x80 and above from sign-extending. Callers must ensure that four bytes
// exist at the offset.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::optional<WavInfo> ParseWavHeader(std::string_view b, uint64_t fileSize, std::string& error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            // The fields read below end at body + 15, so 16 bytes must be both declared and
            // present in the buffer.
            if (size < 16 || body + 16 > b.size()) {
                error = "the format chunk is cut short";
                return std::nullopt;
            }
            info.format = U16(b, body);
            info.channels = U16(b, body + 2);
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            info.blockAlign = U16(b, body + 12);
            info.bitsPerSample = U16(b, body + 14);
            // A stored rate above 2147483647 turns negative in the int cast and is rejected here
            // too. A nonzero blockAlign lets length() divide by it.
            if (info.channels == 0 || info.sampleRate <= 0 || info.blockAlign == 0) {
                error = "the format chunk has no channels, rate or frame size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            // Writers that stream sometimes leave the size unset; the file's end bounds it.
            info.dataBytes = fileSize > body ? std::min<uint64_t>(size, fileSize - body) : 0;
            // With body at 44 in a 1044-byte file, a declared size of 0xFFFFFFFF gives 1000 data
            // bytes.
            return info;
        }
        // A 5-byte chunk with its body at 44 puts the next header at 50, not 49.
        at = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
        if (at < body) break;                                 // overflow: a broken size
    }
    // Also reached when the data chunk's header lies beyond the supplied buffer.
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavInfo> ReadWavInfo(const std::string& file, std::string& error) {
    // Opening at the end makes tellg report the file size; the seek then returns to the start for
    // reading.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + file;
        return std::nullopt;
    }
    std::streamoff total = in.tellg();
    in.seekg(0);
    if (total < 0) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    // The chunk list before the samples is small; the samples themselves are never read.
    std::string head(static_cast<size_t>(std::min<std::streamoff>(total, 1 << 16)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The buffer is never larger than the measured size, so a short read counts as an error.
    if (!in) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    return ParseWavHeader(head, static_cast<uint64_t>(total), error);
}

}  // namespace engine
