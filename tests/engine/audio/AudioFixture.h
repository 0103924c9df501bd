#pragma once
// A scratch content folder for sound tests: WAV and Ogg files of chosen lengths under a
// temporary root that the catalogue searches instead of the shipped content.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioClip.h"

namespace testing_support {

/// The bytes of a 16-bit PCM WAV of `seconds` of silence.
inline std::string WavBytes(double seconds, int rate = 8000, int channels = 1) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    const uint32_t data = frames * blockAlign;
    std::string b;
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&b](uint32_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    b += "RIFF";
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(16);
    b += "data";
    u32(data);
    b.append(data, '\0');
    return b;
}

/// One Ogg page holding `body` (under 255 bytes); the checksum is left zero, as nothing here
/// decodes the audio.
inline std::string OggPage(int headerType, uint64_t granule, uint32_t sequence, std::string_view body) {
    std::string b = "OggS";
    b.push_back('\0');
    b.push_back(static_cast<char>(headerType));
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
    for (uint32_t v : {0x53575355u, sequence, 0u})
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    b.push_back('\1');
    b.push_back(static_cast<char>(body.size()));
    b += body;
    return b;
}

/// The Vorbis identification header packet.
inline std::string VorbisIdHeader(int rate, int channels) {
    std::string p = "\1vorbis";
    p.append(4, '\0');  // version
    p.push_back(static_cast<char>(channels));
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>((static_cast<uint32_t>(rate) >> (8 * i)) & 0xFF));
    p.append(12, '\0');  // bit rates
    p.push_back(static_cast<char>(0xB8));  // block sizes 256 and 2048
    p.push_back('\1');  // framing
    return p;
}

/// An Ogg Vorbis file of `seconds` as far as its first and last pages tell: the length the
/// null device reports. It holds no real audio (a mixer cannot decode it).
inline std::string OggBytes(double seconds, int rate = 8000, int channels = 1, std::string_view lastBody = "audio") {
    const auto frames = static_cast<uint64_t>(seconds * rate + 0.5);
    return OggPage(2, 0, 0, VorbisIdHeader(rate, channels)) + OggPage(0, frames / 2, 1, "audio") +
           OggPage(4, frames, 2, lastBody);
}

class ScratchContent {
public:
    ScratchContent() {
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("sw-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        engine::Catalogue::Get().SetRoots({_root});
        engine::AudioClip::ClearCache();
    }
    ~ScratchContent() {
        engine::Catalogue::Get().ResetToDefaults();
        engine::AudioClip::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    /// Writes `bytes` at the address "Assets/" + `relative`; returns the file.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) {
        std::filesystem::path file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path WriteWav(std::string_view relative, double seconds) { return Write(relative, WavBytes(seconds)); }
    std::filesystem::path WriteOgg(std::string_view relative, double seconds) { return Write(relative, OggBytes(seconds)); }
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace testing_support
