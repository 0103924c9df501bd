// Plays nothing, but keeps the bookkeeping of a real mixer: a voice plays for its sound's
// length on the unscaled frame clock, forever when looping, until stopped.
#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class NullSound final : public AudioSound {
public:
    NullSound(double length, int frequency, int channels) {
        _length = static_cast<float>(length);
        _frequency = frequency;
        _channels = channels;
    }
};

bool StartsLikeOgg(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    return in.read(head.data(), 4) && LooksLikeOgg(head);
}

class NullAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "null"; }

    std::shared_ptr<AudioSound> LoadWav(const std::string& file, std::string& error) override {
        // The music is Ogg Vorbis and the short effects WAV; like a mixer, tell them by their bytes.
        if (StartsLikeOgg(file)) {
            std::optional<OggInfo> info = ReadOggInfo(file, error);
            if (!info) return nullptr;
            return std::make_shared<NullSound>(info->length(), info->sampleRate, info->channels);
        }
        std::optional<WavInfo> info = ReadWavInfo(file, error);
        if (!info) return nullptr;
        return std::make_shared<NullSound>(info->length(), info->sampleRate, info->channels);
    }

    VoiceId Play(const std::shared_ptr<AudioSound>& sound, float, bool loop) override {
        if (!sound) return {};
        Prune();
        uint32_t serial = ++_nextSerial;
        if (serial == 0) serial = ++_nextSerial;
        if (_voices.capacity() == 0) _voices.reserve(kPruneAt * 2);
        _voices.push_back(Voice{serial, Time::unscaledTimeAsDouble(), sound->length(), loop});
        return VoiceId{0, serial};
    }

    void Stop(VoiceId voice) override {
        if (auto it = Find(voice.serial); it != _voices.end()) {
            *it = _voices.back();
            _voices.pop_back();
        }
    }

    bool IsPlaying(VoiceId voice) const override {
        auto it = Find(voice.serial);
        return voice && it != _voices.end() && Sounding(*it);
    }

    void SetVolume(VoiceId, float) override {}

private:
    struct Voice {
        uint32_t serial;
        double start;
        float length;
        bool loop;
    };
    static bool Sounding(const Voice& v) { return v.loop || Time::unscaledTimeAsDouble() - v.start < v.length; }

    // A flat list: a play allocates nothing once it has room, and the voices a game keeps
    // at once are few enough to search.
    std::vector<Voice>::const_iterator Find(uint32_t serial) const {
        return std::find_if(_voices.begin(), _voices.end(), [serial](const Voice& v) { return v.serial == serial; });
    }
    std::vector<Voice>::iterator Find(uint32_t serial) {
        return std::find_if(_voices.begin(), _voices.end(), [serial](const Voice& v) { return v.serial == serial; });
    }

    // Finished voices are forgotten now and then, so the list stays as small as the number
    // of sounds that are really playing.
    static constexpr size_t kPruneAt = 64;
    void Prune() {
        if (_voices.size() < kPruneAt) return;
        std::erase_if(_voices, [](const Voice& v) { return !Sounding(v); });
    }

    std::vector<Voice> _voices;
    uint32_t _nextSerial = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace engine
