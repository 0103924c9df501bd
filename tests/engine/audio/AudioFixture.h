#pragma once
// A scratch content folder for sound tests: WAV files of chosen lengths under a temporary
// root that the catalogue searches instead of the shipped content.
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
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace testing_support
