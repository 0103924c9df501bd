/*
 * Plays sound effects on a pool of players that grows on demand, and music on one looping player
 * of its own. PlaySound reserves a player in _awaiting, then either queues a clip it already keeps
 * for a posted round or loads the clip asynchronously; both ways end in Start, which lifts the
 * reservation. Kept clips belong to one audio device and are dropped when the device changes.
 * Deferred calls hold ObjectRefs and check them, because the manager or a player may be gone by
 * the time they run.
 */
#include "game/core/fx/SoundsManger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/core/util/UtilsLog.h"

namespace game {

namespace {

engine::AudioSource* NewPlayer(engine::Transform& parent, const char* name, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(engine::Vector3{});
    auto* player = go->AddComponent<engine::AudioSource>();
    player->SetPlayOnAwake(false);
    player->SetLoop(loop);
    return player;
}

// An enum value outside the list (a cast from bad data) names no asset.
bool KnownKind(AudioSourceType type, std::string_view& name) {
    name = EnumNames<AudioSourceType>::Name(type);
    if (!name.empty()) return true;
    PlatformLog::LogError("unknown sound kind " + std::to_string(static_cast<int>(type)) + "; nothing played");
    return false;
}

}  // namespace

// The content check resolves the same address, so both agree on the extension: "MainMusic" ends in
// "MainMusic.ogg", "Arrow_Attack" in "Arrow_Attack.wav".
std::string SoundsManger::ClipAddress(std::string_view clipName) {
    return AddressPathConfig::AudioClipPath + std::string(clipName) + std::string(ClipExtension(clipName));
}

void SoundsManger::Awake() {
    ReadSwitches();
    if (!mMusicAdSource) mMusicAdSource = NewPlayer(*transform(), "BackGround", true);
}

// A switch that was never stored reads as 1, so sound, music and shake start out on.
void SoundsManger::ReadSwitches() {
    _enableSound = engine::Preferences::GetInt(Key_Sound, 1) != 0;
    _enableMusic = engine::Preferences::GetInt(Key_Music, 1) != 0;
    _enableShake = engine::Preferences::GetInt(Key_Shake, 1) != 0;
}

void SoundsManger::EnableSound(bool value) {
    _enableSound = value;
    engine::Preferences::SetInt(Key_Sound, value ? 1 : 0);
    engine::Preferences::Save();
    RefreshVolume();
}

void SoundsManger::EnableMusic(bool value) {
    _enableMusic = value;
    engine::Preferences::SetInt(Key_Music, value ? 1 : 0);
    engine::Preferences::Save();
    RefreshVolume();
}

// Needs no RefreshVolume: Shake reads the flag at each call.
void SoundsManger::EnableShake(bool value) {
    _enableShake = value;
    engine::Preferences::SetInt(Key_Shake, value ? 1 : 0);
    engine::Preferences::Save();
}

// Switching off mutes by volume and stops nothing, so music that is still running becomes audible
// again without a reload.
void SoundsManger::RefreshVolume() {
    const float sound = _enableSound && !_isBGPause ? SoundVolume : 0.0f;
    for (const auto& ref : mPlayers)
        if (engine::AudioSource* player = ref.Get()) player->SetVolume(sound);
    if (engine::AudioSource* music = mMusicAdSource.Get()) music->SetVolume(_enableMusic && !_isBGPause ? BGVolume : 0.0f);
}

bool SoundsManger::Awaiting(const engine::AudioSource* player) const {
    return std::any_of(_awaiting.begin(), _awaiting.end(), [player](const auto& r) { return r.Get() == player; });
}

// A reserved player is silent until Start reaches it, so isPlaying alone would hand it out twice
// and the second sound would replace the first. With one player playing and one reserved, a third
// is made.
engine::AudioSource* SoundsManger::FreePlayer() {
    for (const auto& ref : mPlayers) {
        engine::AudioSource* player = ref.Get();
        if (player && !player->isPlaying() && !Awaiting(player)) return player;
    }
    engine::AudioSource* player = NewPlayer(*transform(), "SoundPlayer", false);
    mPlayers.emplace_back(player);
    return player;
}

void SoundsManger::PlaySound(AudioSourceType _type, bool /*standAlone*/, float strength) {
    std::string_view name;
    if (!KnownKind(_type, name)) return;
    engine::AudioSource* player = FreePlayer();
    // Each way out from here must lift this reservation, or FreePlayer would pass the player over
    // for good.
    _awaiting.emplace_back(player);
    engine::ObjectRef<engine::AudioSource> playerRef(player);
    // The member count bounds the index because the kinds are numbered from 0 to 27 without a gap.
    static_assert(std::size(EnumMembers<AudioSourceType>::values) <= kKinds, "a sound kind without a kept clip");
    const auto kind = static_cast<uint32_t>(_type);
    // The device is remembered weakly, so the manager does not keep it alive. Once the old one is
    // gone, lock() gives null, which differs from a new device and empties the clips.
    if (const std::shared_ptr<engine::AudioDevice> device = engine::Audio::sharedDevice();
        device != _clipsDevice.lock()) {
        _clips = {};
        _clipsDevice = device;
    }
    if (kind < kKinds && _clips[kind]) {
        // An empty list means no round is pending, so only the first sound posts one: three kept
        // sounds in a row make three entries and a single StartKept.
        if (_kept.empty()) {
            // Both lists get room because StartKept swaps their buffers.
            if (_kept.capacity() == 0) {
                _kept.reserve(64);
                _keptRunning.reserve(64);
            }
            engine::ObjectRef<SoundsManger> self(this);
            engine::World::Get().Post([self] {
                if (SoundsManger* manager = self.Get()) manager->StartKept();
            });
        }
        _kept.push_back({playerRef, kind, strength});
        return;
    }
    engine::ObjectRef<SoundsManger> self(this);
    std::string kindName(name);
    // Remembers the device the load was asked for, since it may change before the clip arrives.
    std::weak_ptr<engine::AudioDevice> loadedOn = _clipsDevice;
    AssetLoader::LoadAssetAsync<engine::AudioClip>(
        ClipAddress(name),
        [self, playerRef, kindName, strength, kind, loadedOn](std::shared_ptr<const engine::AudioClip> clip) {
            SoundsManger* manager = self.Get();
            if (!manager) return;
            if (!clip) {
                // Start is not reached without a clip, so the reservation is lifted here.
                auto& awaiting = manager->_awaiting;
                if (auto it = std::find(awaiting.begin(), awaiting.end(), playerRef); it != awaiting.end())
                    awaiting.erase(it);
                UtilsLog::LogError(StringFormat::Format("没有找到音效:{0}", kindName));
                return;
            }
            const std::shared_ptr<engine::AudioDevice> device = loadedOn.lock();
            // A clip whose device was replaced during the load is still played, but not kept for
            // later sounds.
            if (kind < kKinds && device && device == manager->_clipsDevice.lock()) manager->_clips[kind] = clip;
            manager->Start(playerRef, std::move(clip), strength);
        });
}

void SoundsManger::StartKept() {
    // A sound started while these start (from a play hook) waits for the next frame's round.
    _keptRunning.swap(_kept);
    for (const KeptSound& k : _keptRunning) Start(k.player, _clips[k.kind], k.strength);
    // Must be empty before the next swap, which makes this list the new _kept.
    _keptRunning.clear();
}

void SoundsManger::Start(const engine::ObjectRef<engine::AudioSource>& playerRef,
                         std::shared_ptr<const engine::AudioClip> clip, float strength) {
    if (auto it = std::find(_awaiting.begin(), _awaiting.end(), playerRef); it != _awaiting.end()) _awaiting.erase(it);
    engine::AudioSource* player = playerRef.Get();
    if (!player) return;
    player->SetClip(std::move(clip));
    // The switch is read now, not when the sound was asked for, so turning sound off during a load
    // silences it.
    player->SetVolume(_enableSound ? strength : 0.0f);
    player->Stop();
    player->SetLoop(false);
    player->Play();
}

// The current track is left alone until the new clip has arrived, so a failed load changes
// nothing. With music switched off the track still plays, at volume 0, and EnableMusic(true) only
// has to raise it.
void SoundsManger::PlayMusic(AudioSourceType _type) {
    std::string_view name;
    if (!KnownKind(_type, name)) return;
    engine::ObjectRef<SoundsManger> self(this);
    std::string kindName(name);
    GetClip(kindName, [self, kindName](std::shared_ptr<const engine::AudioClip> clip) {
        SoundsManger* manager = self.Get();
        if (!manager) return;
        if (!clip) {
            UtilsLog::LogError(StringFormat::Format("没有找到背景声音:{0}", kindName));
            return;
        }
        engine::AudioSource* music = manager->mMusicAdSource.Get();
        if (!music) return;
        music->SetClip(std::move(clip));
        music->SetVolume(manager->_enableMusic ? BGVolume : 0.0f);
        music->Stop();
        music->SetLoop(true);
        music->Play();
    });
}

void SoundsManger::Shake() {
    if (_enableShake) engine::Haptics::Vibrate(ShakeMilliseconds);
}

void SoundsManger::GetClip(const std::string& clipName,
                           std::function<void(std::shared_ptr<const engine::AudioClip>)> callBack) {
    AssetLoader::LoadAssetAsync<engine::AudioClip>(ClipAddress(clipName), std::move(callBack));
}

void SoundsManger::PauseAllSoundIniOS(bool) {}

void SoundsManger::RefreshGroupPlayCount() {}

}  // namespace game
