/*
 * Builds sprite atlases from a JSON index and its image, and finds sprites in them by name or full
 * address. FindByAddress splits the address and asks Load for an atlas it has not pinned yet; Load
 * finds and reads the index, loads the image beside it and hands both to FromJson. Two maps share
 * the results: one holds weak pointers and lets unused atlases go, the other holds strong ones for
 * the rest of the run.
 */
#include "engine/render/Sprite.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
std::unordered_map<std::string, std::weak_ptr<SpriteAtlas>>& AtlasCache() {
    static std::unordered_map<std::string, std::weak_ptr<SpriteAtlas>> cache;
    return cache;
}
// Atlases looked up by sprite address stay loaded: screens ask for them again and again.
std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>>& Pinned() {
    static std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> pinned;
    return pinned;
}
}  // namespace

// One bad sprite fails the whole atlas, so a caller gets either every sprite in the index or
// nullptr.
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string_view json, std::shared_ptr<Texture> texture,
                                                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return fail("the atlas has no texture");
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
        return fail("not a sprite atlas index");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_texture = std::move(texture);
    const float W = static_cast<float>(atlas->_texture->width()), H = static_cast<float>(atlas->_texture->height());
    for (auto it = j["sprites"].begin(); it != j["sprites"].end(); ++it) {
        const auto& s = *it;
        if (!s.is_object() || !s.contains("x") || !s.contains("y") || !s.contains("w") || !s.contains("h") ||
            !s["x"].is_number() || !s["y"].is_number() || !s["w"].is_number() || !s["h"].is_number())
            return fail("sprite '" + it.key() + "' needs numbers x, y, w and h");
        float x = s["x"].get<float>(), y = s["y"].get<float>(), w = s["w"].get<float>(), h = s["h"].get<float>();
        // Touching the edge is allowed: in an atlas 256 wide, x 192 with w 64 ends at exactly 256.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > W || y + h > H)
            return fail("sprite '" + it.key() + "' lies outside the atlas");
        Sprite sp;
        sp.name = it.key();
        // A plain pointer into the atlas's own texture, so a Sprite must not be used after its
        // atlas is gone.
        sp.texture = atlas->_texture.get();
        // The bottom edge comes first because v runs down the image. In a 256 by 256 atlas, a 64
        // by 64 sprite at x 64, y 0 gets u from 0.25 to 0.5, v0 = 0.25 and v1 = 0.
        sp.uv = {x / W, (y + h) / H, (x + w) / W, y / H};
        sp.size = {w, h};
        if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
            const auto& b = s["border"];
            sp.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        }
        atlas->_sprites.emplace(sp.name, std::move(sp));
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view addressOrPath) {
    std::string key(addressOrPath);
    // An entry whose atlas has been freed fails to lock, and the code below loads it again and
    // replaces the entry.
    if (auto it = AtlasCache().find(key); it != AtlasCache().end())
        if (auto live = it->second.lock()) return live;
    std::filesystem::path file = key;
    // Only keys that start with "Assets/" go through the catalogue; others are used as file paths
    // as they are.
    if (key.rfind("Assets/", 0) == 0) {
        std::string why;
        auto resolved = Catalogue::Get().Resolve(key, &why);
        if (!resolved) {
            Log::Warning("sprite atlas '{}' not found{}{}", key, why.empty() ? "" : ": ", why);
            return nullptr;
        }
        file = *resolved;
    }
    std::string text;
    {
        std::FILE* f = std::fopen(file.string().c_str(), "rb");
        if (!f) {
            Log::Warning("sprite atlas '{}' cannot be read", key);
            return nullptr;
        }
        char buf[8192];
        while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
        std::fclose(f);
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Without a texture name, "MainUI.spriteatlas" falls back to "MainUI.png". Text that is not
    // JSON also takes this way and is turned down later by FromJson.
    std::string image = j.is_object() && j.contains("texture") && j["texture"].is_string()
                            ? j["texture"].get<std::string>()
                            : file.stem().string() + ".png";
    // The image sits next to the index; a name that tries to leave the folder is refused.
    if (image.find('/') != std::string::npos || image.find('\\') != std::string::npos || image == "..") {
        Log::Warning("sprite atlas '{}' names an image outside its folder", key);
        return nullptr;
    }
    // The result is not checked here, since FromJson reports a null texture as an error.
    std::shared_ptr<Texture> texture = Texture::Load((file.parent_path() / image).string());
    std::string error;
    auto atlas = FromJson(text, texture, &error);
    if (!atlas) {
        Log::Warning("sprite atlas '{}': {}", key, error);
        return nullptr;
    }
    // Only successes are cached, under the key as given, so a failed Load is tried again on the
    // next call.
    AtlasCache()[key] = atlas;
    return atlas;
}

const Sprite* SpriteAtlas::FindByAddress(std::string_view address) {
    auto parsed = Catalogue::ParseSpriteAddress(address);
    if (!parsed) return nullptr;
    auto& pinned = Pinned();
    auto it = pinned.find(parsed->atlas);
    // A failed load is pinned as nullptr, so later lookups in that atlas return nullptr without
    // reading the disk or logging again. Entries are never erased, which keeps the returned sprite
    // pointers valid.
    if (it == pinned.end()) it = pinned.emplace(parsed->atlas, Load(parsed->atlas)).first;
    return it->second ? it->second->Find(parsed->sprite) : nullptr;
}

// The pointer leads into the atlas's own map, so it lasts only as long as the atlas.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = _sprites.find(name);  // no temporary string
    return it == _sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
