#pragma once
// Sound effects and the background music by kind, and the player's sound, music and
// vibration switches (kept in the preference store under Key_Sound, Key_Music, Key_Shake,
// 1 on and 0 off; a missing key is on).
//
// Sounds play on a list of players that grows on demand: a sound takes the first player that
// is neither playing nor waiting for a clip to arrive, so sounds started in the same frame
// never take each other's player. With sound off, sounds still load and play, at volume 0.
// A kind's clip is kept once it has loaded, so a battle's many hit and coin sounds load
// nothing and allocate nothing; they still start on the next frame, as a load would.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectRef.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/fx/AudioSourceType.h"
#include "game/core/util/SingleBehaviour.h"

namespace game {

/// Sounds load through AssetLoader::LoadAssetAsync<engine::AudioClip>.
template <>
struct AssetKind<engine::AudioClip> {
    static void Load(const std::string& key, std::function<void(std::shared_ptr<const engine::AudioClip>)> done) {
        engine::AudioClip::LoadAsync(key, std::move(done));
    }
};

class SoundsManger : public SingleBehaviour<SoundsManger> {
public:
    static constexpr std::string_view Key_Shake = "Key_Shake";
    static constexpr std::string_view Key_Sound = "Key_Sound";
    static constexpr std::string_view Key_Music = "Key_Music";
    /// Music volume while music is on.
    static inline float BGVolume = 1;
    static constexpr float SoundVolume = 1;
    /// How long Shake vibrates.
    static constexpr int ShakeMilliseconds = 60;

    /// The sound players, oldest first; never shrunk.
    std::vector<engine::ObjectRef<engine::AudioSource>> mPlayers;
    /// The music player (child "BackGround").
    engine::ObjectRef<engine::AudioSource> mMusicAdSource;

    bool EnableShake() const { return _enableShake; }
    bool EnableSound() const { return _enableSound; }
    bool EnableMusic() const { return _enableMusic; }
    /// Store the switch, save it in the preference store and apply it.
    void EnableShake(bool value);
    void EnableSound(bool value);
    void EnableMusic(bool value);

    /// Plays the kind's sound once at `strength` (0 while sound is off). `standAlone` is not read.
    void PlaySound(AudioSourceType _type, bool standAlone = true, float strength = 1.0f);
    /// Plays the kind's sound as looping music on the music player.
    void PlayMusic(AudioSourceType _type);
    /// A short vibration when vibration is on and the device can vibrate.
    void Shake();
    /// Loads AudioClipPath + clipName + ClipExtension(clipName) and passes it (nullptr when
    /// missing) to callBack.
    void GetClip(const std::string& clipName, std::function<void(std::shared_ptr<const engine::AudioClip>)> callBack);

    /// The address of a kind's sound: AudioClipPath + clipName + ClipExtension(clipName).
    static std::string ClipAddress(std::string_view clipName);

    void PauseAllSoundIniOS(bool pause);
    void RefreshGroupPlayCount();

    void Awake() override;

private:
    engine::AudioSource* FreePlayer();
    bool Awaiting(const engine::AudioSource* player) const;
    void RefreshVolume();
    void ReadSwitches();
    /// Puts `clip` on `player` and starts it once (the end of every sound's wait).
    void Start(const engine::ObjectRef<engine::AudioSource>& playerRef, std::shared_ptr<const engine::AudioClip> clip,
               float strength);
    /// Starts the sounds whose clips were already kept (posted once a frame while there are any).
    void StartKept();

    // The clips loaded so far, by kind; a missing one is asked for again each time. A clip
    // holds a sound of the device that decoded it, so they are dropped when it changes.
    static constexpr size_t kKinds = 32;
    std::array<std::shared_ptr<const engine::AudioClip>, kKinds> _clips;
    std::weak_ptr<engine::AudioDevice> _clipsDevice;
    struct KeptSound {
        engine::ObjectRef<engine::AudioSource> player;
        uint32_t kind;
        float strength;
    };
    std::vector<KeptSound> _kept;
    std::vector<KeptSound> _keptRunning;

    bool _enableShake = true;
    bool _enableSound = true;
    bool _enableMusic = true;
    /// Silences sounds and music in the volume refresh; nothing in the game sets it.
    bool _isBGPause = false;
    /// Players that have been given a sound whose clip has not arrived yet.
    std::vector<engine::ObjectRef<engine::AudioSource>> _awaiting;
};

}  // namespace game
