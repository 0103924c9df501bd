// Plays nothing, but keeps the bookkeeping of a real mixer: a voice plays for its sound's
// length on the unscaled frame clock, forever when looping, until stopped.
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class NullSound final : public AudioSound {
public:
    explicit NullSound(const WavInfo& info) {
        _length = static_cast<float>(info.length());
        _frequency = info.sampleRate;
        _channels = info.channels;
    }
};

class NullAudioDevice final : public AudioDevice {
public:
    const char* name() const override { return "null"; }

    std::shared_ptr<AudioSound> LoadWav(const std::string& file, std::string& error) override {
        std::optional<WavInfo> info = ReadWavInfo(file, error);
        if (!info) return nullptr;
        return std::make_shared<NullSound>(*info);
    }

    VoiceId Play(const std::shared_ptr<AudioSound>& sound, float, bool loop) override {
        if (!sound) return {};
        Prune();
        uint32_t serial = ++_nextSerial;
        if (serial == 0) serial = ++_nextSerial;
        _voices[serial] = Voice{Time::unscaledTimeAsDouble(), sound->length(), loop};
        return VoiceId{0, serial};
    }

    void Stop(VoiceId voice) override { _voices.erase(voice.serial); }

    bool IsPlaying(VoiceId voice) const override {
        auto it = _voices.find(voice.serial);
        return voice && it != _voices.end() && Sounding(it->second);
    }

    void SetVolume(VoiceId, float) override {}

private:
    struct Voice {
        double start;
        float length;
        bool loop;
    };
    static bool Sounding(const Voice& v) { return v.loop || Time::unscaledTimeAsDouble() - v.start < v.length; }

    // Finished voices are forgotten now and then, so the table stays as small as the number
    // of sounds that are really playing.
    void Prune() {
        if (_voices.size() < 64) return;
        for (auto it = _voices.begin(); it != _voices.end();) it = Sounding(it->second) ? std::next(it) : _voices.erase(it);
    }

    std::unordered_map<uint32_t, Voice> _voices;
    uint32_t _nextSerial = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace engine
