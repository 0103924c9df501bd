/*
 * Carries out the loads that AssetLoader offers. Texts, documents, prefabs, objects and scenes go
 * to the engine's asynchronous loaders, whose results are passed on through callbacks. Sprites and
 * textures are instead looked up during the call, and only their delivery is posted to the world's
 * queue, so their callers see the same delayed completion.
 */
#include "game/core/assets/AssetLoader.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/SceneLoader.h"

namespace game {

// A null result is what makes LoadAssetsAsync report its whole batch as failed; an empty text is
// non-null and counts as loaded.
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

// The catalogue already reports a shared pointer, so the callback goes through without a wrapper.
void AssetKind<engine::Prefab>::Load(const std::string& key,
                                     std::function<void(std::shared_ptr<const engine::Prefab>)> done) {
    engine::Catalogue::Get().LoadPrefab(key, std::move(done));
}

void AssetLoader::LoadObjectAndInit(const std::string& key, std::function<void(engine::GameObject*)> completed) {
    engine::Catalogue::Get().Instantiate(key, nullptr, std::move(completed));
}

void AssetLoader::LoadScene(const std::string& key, std::function<void(engine::Scene*)> completed) {
    engine::SceneLoader::LoadScene(key, [completed = std::move(completed)](engine::Scene* scene) {
        // Raised whatever the outcome, so listeners have to cope with a null scene.
        OnSceneLoaded.Raise(scene);
        if (completed) completed(scene);
    });
}

// LoadAssetsAsync sizes its result by this list, not by the keys it was given: under Union, {b, a,
// b} yields two assets, so positions need not match the caller's list.
std::vector<std::string> AssetLoader::ChooseKeys(const std::vector<std::string>& keys, MergeMode mode) {
    if (keys.empty()) return {};
    switch (mode) {
        case MergeMode::None:
        case MergeMode::UseFirst: return {keys.front()};
        // All or nothing: {a, a} gives {a}, while {a, b} gives an empty list, which
        // LoadAssetsAsync completes at once with no assets.
        case MergeMode::Intersection:
            if (std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return k == keys.front(); }))
                return {keys.front()};
            return {};
        case MergeMode::Union: {
            std::vector<std::string> out;
            for (const std::string& k : keys)
                if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
            return out;
        }
    }
    // Reached only for a mode value outside the enumerators.
    return {};
}

void AssetLoader::LoadSpriteAsync(engine::ui::Image* img, const std::string& key) {
    // Looked up now (the atlas is cached after its first load), delivered on a later frame
    // like every other load.
    const bool found = engine::SpriteAtlas::FindByAddress(key) != nullptr;
    if (!found) engine::Log::Error("no sprite at '{}'", key);
    // The image may be destroyed before the posted step runs; the reference then yields null,
    // where a raw pointer would dangle.
    engine::ObjectRef<engine::ui::Image> ref(img);
    engine::World::Get().Post([ref, key, found] {
        engine::ui::Image* image = ref.Get();
        if (!image || !found) return;
        // By address, so the image keeps its atlas alive.
        if (image->SetSprite(key)) image->SetNativeSize();
    });
}

// The load itself runs inside this call, so a large texture holds up the caller; only the callback
// waits. The posted step shares ownership, which keeps the texture alive until it is delivered.
void AssetLoader::LoadTextureAsync(const std::string& key,
                                   std::function<void(std::shared_ptr<engine::Texture>)> completed) {
    std::shared_ptr<engine::Texture> texture = engine::Texture::Load(key);
    if (!texture) engine::Log::Error("no texture at '{}'", key);
    engine::World::Get().Post([texture = std::move(texture), completed = std::move(completed)] {
        if (completed) completed(texture);
    });
}

}  // namespace game
