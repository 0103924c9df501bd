/*
 * Plays one clip at a time through a voice on the audio device. Awake requests the clip named by
 * address, and playback starts from its callback or from a later OnEnable. The source keeps the
 * device that started its voice, so stopping and volume changes reach that device even if the
 * current one has been replaced.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/ObjectRef.h"

namespace engine {

SW_COMPONENT(engine::AudioSource)

void AudioSource::SetVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (_device && _voice) _device->SetVolume(_voice, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mMute = mute;
    // Muting leaves mVolume alone: at 0.8 the voice gets 0, and 0.8 again once unmuted.
    if (_device && _voice) _device->SetVolume(_voice, EffectiveVolume());
}

void AudioSource::Play() {
    // Must come before _device is reassigned, since the old voice id belongs to the old device.
    Stop();
    if (!_clip || !_clip->sound()) return;
    _device = Audio::sharedDevice();
    _voice = _device->Play(_clip->sound(), EffectiveVolume(), mLoop);
}

void AudioSource::Stop() {
    if (_device && _voice) _device->Stop(_voice);
    _voice = {};
}

bool AudioSource::isPlaying() const { return _device && _voice && _device->IsPlaying(_voice); }

void AudioSource::Awake() {
    if (mClipAddress.empty() || _clip) return;
    _loading = true;
    // The source may be destroyed before the callback runs, so it is captured as a reference that
    // is checked, not as a raw pointer.
    ObjectRef<AudioSource> self(this);
    AudioClip::LoadAsync(mClipAddress, [self](std::shared_ptr<const AudioClip> clip) {
        AudioSource* source = self.Get();
        if (!source) return;
        source->_loading = false;
        if (!clip || source->_clip) return;  // a clip set by code meanwhile wins
        source->_clip = std::move(clip);
        // If the source is disabled when the clip arrives, nothing starts here; the next OnEnable
        // plays it, as _loading is now false.
        if (source->mPlayOnAwake && source->isActiveAndEnabled()) source->Play();
    });
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake && _clip && !_loading) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
