#pragma once
// The machine's sound output as the engine sees it. Two backends: SDL2_mixer (sdl/) and a
// null device (null/) for headless runs and tests, which plays nothing but keeps "is playing"
// true for the clip's length, so game logic that waits on sounds runs the same.
//
// The backend is chosen once, at start, by the runner:
//     engine::Audio::UseBackend(engine::OpenSdlAudioDevice());
// Without that call the null device serves.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Decoded sound data owned by a device (an SDL chunk; only a length for the null device).
class AudioSound {
public:
    virtual ~AudioSound() = default;
    /// Seconds of one play-through.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }

protected:
    float _length = 0;
    int _frequency = 0;
    int _channels = 0;
};

/// One playing instance of a sound. Ids are never reused, so a stale one reads as stopped.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t serial = 0;  // 0: no voice
    explicit operator bool() const { return serial != 0; }
};

class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    virtual ~AudioDevice() = default;
    /// "sdl" or "null", for logs.
    virtual const char* name() const = 0;
    /// Reads a WAV or Ogg Vorbis file (told apart by its bytes); nullptr with `error` set when it cannot.
    virtual std::shared_ptr<AudioSound> LoadWav(const std::string& file, std::string& error) = 0;
    /// Starts `sound` at `volume` (0..1), once or looping; an empty id when it cannot.
    virtual VoiceId Play(const std::shared_ptr<AudioSound>& sound, float volume, bool loop) = 0;
    /// Ids that are stale or empty are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

/// The device the engine plays through, for the whole process.
class Audio {
public:
    /// Replaces the device (nullptr: the null device). Clips loaded through the old device
    /// are forgotten; call it at start, before anything plays.
    static void UseBackend(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();
    static std::shared_ptr<AudioDevice> sharedDevice();
};

/// Plays nothing; voices report playing for their sound's length on the engine's unscaled
/// frame clock (real in the window, virtual headless).
std::unique_ptr<AudioDevice> CreateNullAudioDevice();

/// Opens SDL2_mixer on the machine's output, or on the SDL audio driver named by `driver`
/// (for example "dummy", which SDL never picks by itself). nullptr with `error` set when
/// it cannot.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& error, const char* driver = nullptr);

/// CreateSdlAudioDevice, falling back to the null device (with one log line) on failure.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const char* driver = nullptr);

}  // namespace engine
