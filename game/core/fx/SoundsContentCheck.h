#pragma once
// The sounds' part of the content check: every sound kind has its clip, in the format the game
// asks for (Ogg Vorbis for the music, WAV for the effects), readable and not empty, and every
// scene names a music kind.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class SoundsContentCheck {
public:
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
};

}  // namespace game
