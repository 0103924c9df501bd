#pragma once
// The one service through which the game loads its assets by address. Every load reports on a
// later frame of the main loop; a missing asset reports an empty result (nullptr, an empty
// list) and the caller decides what to do.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
class Texture;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

/// How LoadAssetsAsync combines its keys: None and UseFirst load the first key only, Union
/// every distinct key, Intersection the key when all keys name the same asset (else nothing).
enum class MergeMode { None = 0, UseFirst = 1, Union = 2, Intersection = 3 };

/// How an asset of type T loads; the game loads texts, JSON documents and prefabs. Specialise
/// it to add a kind.
template <class T>
struct AssetKind;

template <>
struct AssetKind<std::string> {
    static void Load(const std::string& key, std::function<void(std::shared_ptr<const std::string>)> done);
};
template <>
struct AssetKind<nlohmann::json> {
    static void Load(const std::string& key, std::function<void(std::shared_ptr<const nlohmann::json>)> done);
};
template <>
struct AssetKind<engine::Prefab> {
    static void Load(const std::string& key, std::function<void(std::shared_ptr<const engine::Prefab>)> done);
};

class AssetLoader {
public:
    template <class T>
    using Asset = std::shared_ptr<const T>;

    /// Raised when a LoadScene completes, with the new scene (nullptr when the load failed);
    /// the screen manager puts its canvas back into camera space then.
    static inline engine::Event<engine::Scene*> OnSceneLoaded;

    /// Instantiates the asset at `key` at the root of the active scene.
    static void LoadObjectAndInit(const std::string& key, std::function<void(engine::GameObject*)> completed);

    /// The same, reporting the instance's component T (nullptr when it has none).
    template <class T>
    static void LoadObjectAndInit(const std::string& key, std::function<void(T*)> completed) {
        LoadObjectAndInit(key, [completed = std::move(completed)](engine::GameObject* go) {
            if (completed) completed(go ? go->GetComponent<T>() : nullptr);
        });
    }

    /// Instantiates under `parent` (keeping the asset's own rotation and scale), sets it active
    /// or inactive, moves it to local position 0 and reports its component T.
    template <class T>
    static void LoadObjectAndInit(const std::string& key, engine::Transform* parent, bool isActive,
                                  std::function<void(T*)> completed) {
        engine::Catalogue::Get().Instantiate(
            key, parent, [isActive, completed = std::move(completed)](engine::GameObject* go) {
                if (go) {
                    go->SetActive(isActive);
                    go->transform().SetLocalPosition(engine::Vector3{});
                }
                if (completed) completed(go ? go->GetComponent<T>() : nullptr);
            });
    }

    /// Loads one asset of kind T.
    template <class T>
    static void LoadAssetAsync(const std::string& key, std::function<void(Asset<T>)> completed) {
        AssetKind<T>::Load(key, std::move(completed));
    }

    /// Loads several assets of kind T: `callback` for each one that loads (in key order),
    /// then `completed` with all of them in key order, or with an empty list when any is missing.
    template <class T>
    static void LoadAssetsAsync(const std::vector<std::string>& keys, std::function<void(Asset<T>)> callback,
                                MergeMode mode, std::function<void(std::vector<Asset<T>>)> completed) {
        std::vector<std::string> chosen = ChooseKeys(keys, mode);
        if (chosen.empty()) {
            engine::World::Get().Post([completed = std::move(completed)] {
                if (completed) completed({});
            });
            return;
        }
        struct State {
            size_t left;
            bool failed = false;
            std::vector<Asset<T>> assets;
        };
        auto state = std::make_shared<State>();
        state->left = chosen.size();
        state->assets.resize(chosen.size());
        for (size_t i = 0; i < chosen.size(); ++i) {
            AssetKind<T>::Load(chosen[i], [state, i, callback, completed](Asset<T> asset) {
                if (asset) {
                    state->assets[i] = asset;
                    if (callback) callback(asset);
                } else {
                    state->failed = true;
                }
                if (--state->left == 0 && completed)
                    completed(state->failed ? std::vector<Asset<T>>{} : std::move(state->assets));
            });
        }
    }

    /// Loads the sprite at `key` ("…/MainUI.spriteatlas[name]"), puts it on `img` and sizes
    /// `img` to the sprite's native size. A missing sprite, or an image destroyed meanwhile,
    /// leaves the image as it was.
    static void LoadSpriteAsync(engine::ui::Image* img, const std::string& key);

    /// Loads the texture (a PNG) at `key`; `completed` gets nullptr when it is missing.
    static void LoadTextureAsync(const std::string& key,
                                 std::function<void(std::shared_ptr<engine::Texture>)> completed);

    /// Loads the scene at `key` replacing the current one and activates it; OnSceneLoaded is
    /// raised when it completes (then `completed`, when given).
    static void LoadScene(const std::string& key, std::function<void(engine::Scene*)> completed = nullptr);

private:
    static std::vector<std::string> ChooseKeys(const std::vector<std::string>& keys, MergeMode mode);
};

}  // namespace game
