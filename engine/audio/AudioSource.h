#pragma once
// A sound player on a scene object: one clip, its volume, looping and mute, played through
// the current audio device.
//
// In a prefab:
//     {"type": "AudioSource", "fields": {"mClipAddress": "Assets/UIKit/Res/AudioClips/Time.wav",
//                                        "mVolume": 0.8, "mLoop": true, "mPlayOnAwake": true}}
// A clip named by address is loaded when the source wakes; with mPlayOnAwake it starts once
// it has arrived. Disabling the source (or its object) stops it.
#include <memory>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::string mClipAddress;
    float mVolume = 1;
    bool mLoop = false;
    bool mMute = false;
    bool mPlayOnAwake = true;

    static void Reflect(Reflector<AudioSource>& r) {
        r.Field("mClipAddress", &AudioSource::mClipAddress)
            .Field("mVolume", &AudioSource::mVolume)
            .Field("mLoop", &AudioSource::mLoop)
            .Field("mMute", &AudioSource::mMute)
            .Field("mPlayOnAwake", &AudioSource::mPlayOnAwake);
    }

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    /// Sets the clip for the next Play; a sound that is playing goes on until stopped.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }

    float volume() const { return mVolume; }
    /// 0..1; applies to the sound that is playing too.
    void SetVolume(float volume);
    bool loop() const { return mLoop; }
    /// Applies from the next Play.
    void SetLoop(bool loop) { mLoop = loop; }
    bool mute() const { return mMute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool value) { mPlayOnAwake = value; }

    /// Starts the clip from its beginning (restarting it when it plays already).
    void Play();
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mMute ? 0.0f : mVolume; }

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<AudioDevice> _device;  // the device the voice plays on
    VoiceId _voice;
    bool _loading = false;
};

}  // namespace engine
