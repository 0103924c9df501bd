#pragma once
// The asset catalogue: addresses to files, and loads that report on the main loop.
//
// An address is "Assets/" + a path under a content root: "Assets/UIKit/Res/JsonText/Level.txt"
// is <root>/UIKit/Res/JsonText/Level.txt. The roots are searched in order: the source content
// folder, then the generated one (build output). Addresses that could leave a root are refused:
// "..", absolute paths, backslashes, colons, control characters, and anything that resolves
// (through symbolic links too) outside the root.
//
// Every Load* call returns at once; its callback runs on a later frame through World::Post,
// never inside the call. A missing or refused asset reports an empty result and writes one
// log line naming the address.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

/// "…/MainUI.spriteatlas[Coin]" → atlas "…/MainUI.spriteatlas", sprite "Coin".
struct SpriteAddress {
    std::string atlas;
    std::string sprite;
};

class Catalogue {
public:
    static Catalogue& Get();

    /// The content roots, searched in order (default: the source and the generated content folders).
    void SetRoots(std::vector<std::filesystem::path> roots);
    /// Replaces the first root (the `--content-dir` option); the generated root stays.
    void SetContentDir(std::filesystem::path dir);
    /// Back to the build's default roots, with an empty cache.
    void ResetToDefaults();
    const std::vector<std::filesystem::path>& roots() const { return _roots; }

    /// The address as a relative path under a root ("UIKit/Res/…"), or nullopt with the reason
    /// when it is refused. Only the text is checked, not the files.
    static std::optional<std::string> Normalise(std::string_view address, std::string* why = nullptr);
    static std::optional<SpriteAddress> ParseSpriteAddress(std::string_view address);

    /// The existing file the address names, or nullopt (refused, or in no root).
    std::optional<std::filesystem::path> Resolve(std::string_view address, std::string* why = nullptr) const;
    bool Exists(std::string_view address) const { return Resolve(address).has_value(); }

    // Synchronous reads, for the loaders below and for tools. They log what they refuse.
    std::optional<std::string> ReadText(std::string_view address) const;
    std::optional<nlohmann::json> ReadJson(std::string_view address) const;
    /// The parsed prefab or scene, cached by address.
    std::shared_ptr<const Prefab> GetPrefab(std::string_view address);
    void ClearCache() { _prefabs.clear(); }

    // Asynchronous loads.
    void LoadText(std::string_view address, std::function<void(std::optional<std::string>)> done);
    void LoadJson(std::string_view address, std::function<void(std::optional<nlohmann::json>)> done);
    void LoadPrefab(std::string_view address, std::function<void(std::shared_ptr<const Prefab>)> done);
    /// Makes the prefab under `parent` (nullptr: the active scene's root) on a later frame and
    /// reports the new root. Reports nullptr when `parent` is gone by then.
    void Instantiate(std::string_view address, Transform* parent, std::function<void(GameObject*)> done);
    /// Loads a scene replacing the current ones (see SceneLoader).
    void LoadScene(std::string_view address, std::function<void(Scene*)> done);

private:
    Catalogue();
    std::vector<std::filesystem::path> _roots;
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> _prefabs;
};

}  // namespace engine
