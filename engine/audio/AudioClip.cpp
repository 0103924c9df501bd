/*
 * Turns sound addresses into shared, immutable clips. Load looks in a process-wide cache keyed by
 * address, and on a miss resolves the file through the catalogue and has the current audio device
 * decode it. LoadAsync wraps Load, while LoadFile skips both catalogue and cache. Cached clips
 * hold sounds from the device that decoded them, so the cache must be emptied when the device
 * changes.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& ClipCache() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::shared_ptr<AudioSound> sound = Audio::device().LoadWav(file.string(), error);
    if (!sound) return nullptr;
    return std::make_shared<AudioClip>(file.stem().string(), std::string(), std::move(sound));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view address) {
    std::string key(address);
    auto& cache = ClipCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string why;
    std::optional<std::filesystem::path> file = Catalogue::Get().Resolve(address, &why);
    // Failures are not cached, so a later call with the same address tries again and logs again.
    if (!file) {
        Log::Warning("audio clip '{}' not loaded: {}", key, why);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<AudioSound> sound = Audio::device().LoadWav(file->string(), error);
    if (!sound) {
        Log::Error("audio clip '{}' not loaded: {}", key, error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(file->stem().string(), key, std::move(sound));
    // The key is moved only now, because the clip above needed its own copy.
    cache.emplace(std::move(key), clip);
    return clip;
}

void AudioClip::LoadAsync(std::string_view address, std::function<void(std::shared_ptr<const AudioClip>)> done) {
    // Lookup and decoding happen inside this call; only the callback is posted to the world.
    std::shared_ptr<const AudioClip> clip = Load(address);
    World::Get().Post([clip = std::move(clip), done = std::move(done)] {
        if (done) done(clip);
    });
}

// Clips still held elsewhere stay alive through their shared pointers.
void AudioClip::ClearCache() { ClipCache().clear(); }

}  // namespace engine
