// SDL2_mixer: WAV and Ogg Vorbis files decoded into chunks, played on mixer channels. Every mixer call is
// checked; a failure is logged and the call does nothing, so the game goes on in silence.
#include <SDL.h>
#include <SDL_mixer.h>
#if SPIREWARDEN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;

#if SPIREWARDEN_HAVE_ALSA
// ALSA prints every step of a failed device search (no sound card: "cannot find card '0'",
// eight lines) straight to the terminal. Our own one warning says what matters.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietSoundLibraries() {
#if SPIREWARDEN_HAVE_ALSA
    snd_lib_error_set_handler(IgnoreAlsaError);
#endif
}
constexpr int kMaxChannels = 256;

int MixVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

class SdlSound final : public AudioSound {
public:
    SdlSound(Mix_Chunk* chunk, float length, int frequency, int channels, std::shared_ptr<AudioDevice> device)
        : _chunk(chunk), _device(std::move(device)) {
        _length = length;
        _frequency = frequency;
        _channels = channels;
    }
    // The mixer stops every channel that still plays the chunk before freeing it. The device
    // is held so that the mixer is still open when the last sound goes.
    ~SdlSound() override { Mix_FreeChunk(_chunk); }
    Mix_Chunk* chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    std::shared_ptr<AudioDevice> _device;
};

class SdlAudioDevice final : public AudioDevice {
public:
    bool Open(std::string& error, const char* driver) {
        // SDL only uses drivers such as "dummy" when asked by name; the hint asks for one
        // driver for this start only.
        QuietSoundLibraries();
        if (driver && *driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver && *driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (started != 0) {
            error = std::string("cannot start SDL audio") + (driver && *driver ? std::string(" on driver '") + driver + "'" : "") +
                    ": " + SDL_GetError();
            return false;
        }
        _audioStarted = true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = std::string("cannot open the audio device: ") + Mix_GetError();
            return false;
        }
        _mixerOpen = true;
        Uint16 format = 0;
        if (Mix_QuerySpec(&_frequency, &format, &_outChannels) == 0) {
            error = std::string("the audio device gave no format: ") + Mix_GetError();
            return false;
        }
        _bytesPerSample = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        _serials.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
        if (_serials.empty()) {
            error = "the mixer gave no channels";
            return false;
        }
        const char* used = SDL_GetCurrentAudioDriver();
        Log::Info("audio: SDL_mixer on driver '{}', {} Hz, {} channels out", used ? used : "?", _frequency, _outChannels);
        return true;
    }

    ~SdlAudioDevice() override {
        if (_mixerOpen) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl"; }

    std::shared_ptr<AudioSound> LoadWav(const std::string& file, std::string& error) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            error = std::string("cannot read ") + file + ": " + Mix_GetError();
            return nullptr;
        }
        // The chunk is already converted to the device's format.
        double frameBytes = static_cast<double>(_bytesPerSample) * _outChannels;
        float length = frameBytes > 0 && _frequency > 0
                           ? static_cast<float>(chunk->alen / frameBytes / _frequency)
                           : 0.0f;
        return std::make_shared<SdlSound>(chunk, length, _frequency, _outChannels, shared_from_this_or_null());
    }

    VoiceId Play(const std::shared_ptr<AudioSound>& sound, float volume, bool loop) override {
        auto* s = dynamic_cast<SdlSound*>(sound.get());
        if (!s) {
            if (sound) Log::Error("audio: a sound from another device cannot play here");
            return {};
        }
        int channel = FreeChannel();
        if (channel < 0) {
            Log::Warning("audio: all {} mixer channels are busy; a sound was dropped", _serials.size());
            return {};
        }
        // The volume goes on before the start so that the first samples are not heard loud.
        Mix_Volume(channel, MixVolume(volume));
        if (Mix_PlayChannel(channel, s->chunk(), loop ? -1 : 0) < 0) {
            Log::Error("audio: cannot play a sound: {}", Mix_GetError());
            return {};
        }
        uint32_t serial = ++_nextSerial;
        if (serial == 0) serial = ++_nextSerial;
        _serials[static_cast<size_t>(channel)] = serial;
        return VoiceId{static_cast<uint32_t>(channel), serial};
    }

    void Stop(VoiceId voice) override {
        if (!Owns(voice)) return;
        Mix_HaltChannel(static_cast<int>(voice.slot));
        _serials[voice.slot] = 0;
    }

    bool IsPlaying(VoiceId voice) const override {
        return Owns(voice) && Mix_Playing(static_cast<int>(voice.slot)) != 0;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (Owns(voice)) Mix_Volume(static_cast<int>(voice.slot), MixVolume(volume));
    }

private:
    std::shared_ptr<AudioDevice> shared_from_this_or_null() { return weak_from_this().lock(); }

    bool Owns(VoiceId voice) const {
        return voice && voice.slot < _serials.size() && _serials[voice.slot] == voice.serial;
    }

    // A channel that has finished its sound is free again; when all are busy the mixer grows.
    int FreeChannel() {
        for (size_t i = 0; i < _serials.size(); ++i)
            if (Mix_Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
        if (_serials.size() >= kMaxChannels) return -1;
        int wanted = static_cast<int>(std::min<size_t>(_serials.size() * 2, kMaxChannels));
        int got = Mix_AllocateChannels(wanted);
        if (got <= static_cast<int>(_serials.size())) {
            Log::Error("audio: cannot add mixer channels: {}", Mix_GetError());
            return -1;
        }
        size_t first = _serials.size();
        _serials.resize(static_cast<size_t>(got), 0);
        return static_cast<int>(first);
    }

    bool _audioStarted = false;
    bool _mixerOpen = false;
    int _frequency = 0;
    int _outChannels = 0;
    int _bytesPerSample = 0;
    std::vector<uint32_t> _serials;  // per channel, the serial of the voice started on it last
    uint32_t _nextSerial = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice(std::string& error, const char* driver) {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(error, driver)) return nullptr;
    return device;
}

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const char* driver) {
    std::string error;
    if (std::unique_ptr<AudioDevice> device = CreateSdlAudioDevice(error, driver)) return device;
    Log::Warning("audio: {}; the game runs without sound", error);
    return CreateNullAudioDevice();
}

}  // namespace engine
