#include "game/core/fx/SoundsContentCheck.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/assets/Catalogue.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/fx/AudioSourceType.h"
#include "game/core/fx/SoundsManger.h"

namespace game {

namespace {

// The clip's length in seconds from its header, or nothing with `error` set; the same reading
// the headless audio device does.
std::optional<double> SoundClipLength(const std::string& file, const std::string& extension, std::string& error) {
    if (extension == ".ogg") {
        std::optional<engine::OggInfo> info = engine::ReadOggInfo(file, error);
        return info ? std::optional<double>(info->length()) : std::nullopt;
    }
    std::optional<engine::WavInfo> info = engine::ReadWavInfo(file, error);
    return info ? std::optional<double>(info->length()) : std::nullopt;
}

}  // namespace

std::vector<std::string> SoundsContentCheck::Check(const std::filesystem::path&) {
    std::vector<std::string> problems;
    // The clips are generated at build time, so they are looked up where the game finds them:
    // through the catalogue, which also searches the generated content.
    for (const auto& member : EnumMembers<AudioSourceType>::values) {
        const std::string_view kind = member.name;
        const std::string address = SoundsManger::ClipAddress(kind);
        const std::string where = address + " (sound " + std::string(kind) + ")";
        std::string why;
        const std::optional<std::filesystem::path> file = engine::Catalogue::Get().Resolve(address, &why);
        if (!file) {
            problems.push_back(where + ": missing (" + why + ")");
            continue;
        }
        std::string error;
        const std::optional<double> length = SoundClipLength(file->string(), std::string(ClipExtension(kind)), error);
        if (!length) problems.push_back(where + ": " + error);
        else if (*length <= 0) problems.push_back(where + ": holds no sound");
    }
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    for (size_t row = 0; row < scenes.size(); ++row) {
        const std::string& music = scenes[row].Scene_Music;
        if (std::find(std::begin(OggClipKinds), std::end(OggClipKinds), music) == std::end(OggClipKinds))
            problems.push_back("Sceneinfo.txt row " + std::to_string(row) + ", column Scene_Music: \"" + music +
                               "\" is no music kind, so the scene plays in silence");
    }
    return problems;
}

namespace {
const bool kSoundsCheckRegistered = ContentValidator::AddCheck("sounds", &SoundsContentCheck::Check);
}  // namespace

}  // namespace game
