/*
 * Adapts the engine's catalogue and scene loader to the game's callbacks: optional texts and
 * documents become shared pointers, with null for an absent result, and a finished scene is
 * announced on an event before its requester hears of it. ChooseKeys loads nothing and only
 * reduces a key list according to the merge mode.
 */
#include "game/core/AssetLoader.h"

#include <algorithm>

#include "engine/assets/SceneLoader.h"

namespace game {

// An empty text still arrives as a non-null pointer, so a caller can tell it from a missing one.
void AssetKind<std::string>::Load(const std::string& key, std::function<void(std::shared_ptr<const std::string>)> done) {
    engine::Catalogue::Get().LoadText(key, [done = std::move(done)](std::optional<std::string> text) {
        if (done) done(text ? std::make_shared<const std::string>(std::move(*text)) : nullptr);
    });
}

void AssetKind<nlohmann::json>::Load(const std::string& key,
                                     std::function<void(std::shared_ptr<const nlohmann::json>)> done) {
    engine::Catalogue::Get().LoadJson(key, [done = std::move(done)](std::optional<nlohmann::json> doc) {
        if (done) done(doc ? std::make_shared<const nlohmann::json>(std::move(*doc)) : nullptr);
    });
}

void AssetKind<engine::Prefab>::Load(const std::string& key,
                                     std::function<void(std::shared_ptr<const engine::Prefab>)> done) {
    engine::Catalogue::Get().LoadPrefab(key, std::move(done));
}

void AssetLoader::LoadObjectAndInit(const std::string& key, std::function<void(engine::GameObject*)> completed) {
    engine::Catalogue::Get().Instantiate(key, nullptr, std::move(completed));
}

void AssetLoader::LoadScene(const std::string& key, std::function<void(engine::Scene*)> completed) {
    engine::SceneLoader::LoadScene(key, [completed = std::move(completed)](engine::Scene* scene) {
        // Listeners run first, so whatever they set up is in place when the caller's own callback
        // runs.
        OnSceneLoaded.Raise(scene);
        if (completed) completed(scene);
    });
}

std::vector<std::string> AssetLoader::ChooseKeys(const std::vector<std::string>& keys, MergeMode mode) {
    // front() below is undefined on an empty list, so this check has to come first.
    if (keys.empty()) return {};
    switch (mode) {
        case MergeMode::None:
        case MergeMode::UseFirst: return {keys.front()};
        case MergeMode::Intersection:
            if (std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return k == keys.front(); }))
                return {keys.front()};
            return {};
        // Keeps the first occurrence of each key in order: {b, a, b} gives {b, a}.
        case MergeMode::Union: {
            std::vector<std::string> out;
            for (const std::string& k : keys)
                if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
            return out;
        }
    }
    return {};
}

}  // namespace game
