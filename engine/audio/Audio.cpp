#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {
std::shared_ptr<AudioDevice>& Current() {
    static std::shared_ptr<AudioDevice> device;
    return device;
}
}  // namespace

void Audio::UseBackend(std::unique_ptr<AudioDevice> device) {
    // Clips hold sounds of the device that decoded them; drop them before the device changes.
    AudioClip::ClearCache();
    Current() = device ? std::shared_ptr<AudioDevice>(std::move(device)) : std::shared_ptr<AudioDevice>(CreateNullAudioDevice());
}

AudioDevice& Audio::device() { return *sharedDevice(); }

std::shared_ptr<AudioDevice> Audio::sharedDevice() {
    std::shared_ptr<AudioDevice>& d = Current();
    if (!d) d = std::shared_ptr<AudioDevice>(CreateNullAudioDevice());
    return d;
}

}  // namespace engine
