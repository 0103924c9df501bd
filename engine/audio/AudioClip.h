#pragma once
// A sound asset: a WAV or Ogg Vorbis file decoded by the current audio device.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::string address, std::shared_ptr<AudioSound> sound)
        : _name(std::move(name)), _address(std::move(address)), _sound(std::move(sound)) {}

    /// The file name without its extension ("Arrow_Shoot").
    const std::string& name() const { return _name; }
    /// The address it was loaded from (empty for clips read straight from a file).
    const std::string& address() const { return _address; }
    /// Seconds of one play-through.
    float length() const { return _sound ? _sound->length() : 0.0f; }
    int frequency() const { return _sound ? _sound->frequency() : 0; }
    int channels() const { return _sound ? _sound->channels() : 0; }
    const std::shared_ptr<AudioSound>& sound() const { return _sound; }

    /// Decodes `file` through the current device now; nullptr with `error` set when it cannot.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file, std::string& error);

    /// Loads the clip at `address` through the catalogue and reports it on a later frame
    /// (never inside the call): nullptr when the address names no file or the file is not a
    /// readable sound file, with one log line naming the address. Loaded clips are kept by address,
    /// so later loads of the same sound do not touch the disk.
    static void LoadAsync(std::string_view address, std::function<void(std::shared_ptr<const AudioClip>)> done);
    /// The same, at once (tools and tests).
    static std::shared_ptr<const AudioClip> Load(std::string_view address);

    /// Forgets the kept clips (the audio device changed, or tests).
    static void ClearCache();

private:
    std::string _name;
    std::string _address;
    std::shared_ptr<AudioSound> _sound;
};

}  // namespace engine
