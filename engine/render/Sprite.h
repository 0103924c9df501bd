#pragma once
// Sprites: named rectangles of an atlas texture, with the 9-slice border the atlas packer
// recorded. An atlas is a JSON index ("….spriteatlas") next to its PNG:
//     {"texture": "MainUI.png", "width": W, "height": H,
//      "sprites": {"Coin": {"x": 0, "y": 0, "w": 64, "h": 64, "border": [l, b, r, t]}, …}}
// with x, y from the image's top-left corner and the border in pixels.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector.h"

namespace engine {

class Texture;

/// Texture coordinates of a quad's bottom-left corner (u0, v0) and top-right corner (u1, v1).
/// v runs down the image: v = 0 is its top row.
struct UvRect {
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;
    static constexpr UvRect Full() { return {0, 1, 1, 0}; }
};

struct Sprite {
    std::string name;
    const Texture* texture = nullptr;
    UvRect uv;
    Vector2 size;   // pixels
    Vector4 border; // left, bottom, right, top, in pixels
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteAtlas {
public:
    /// Loads an atlas by asset address or file path; cached while anyone holds it. nullptr
    /// (and a log line) when it cannot be read.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view addressOrPath);
    /// A sprite by full address, "Assets/…/MainUI.spriteatlas[Coin]"; nullptr when missing.
    static const Sprite* FindByAddress(std::string_view address);
    /// Parses an atlas index; `texture` is the image it names, already loaded.
    static std::shared_ptr<SpriteAtlas> FromJson(std::string_view json, std::shared_ptr<Texture> texture,
                                                 std::string* error = nullptr);

    const Sprite* Find(std::string_view name) const;
    const Texture* texture() const { return _texture.get(); }
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using SpriteMap = std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>>;
    const SpriteMap& sprites() const { return _sprites; }

private:
    std::shared_ptr<Texture> _texture;
    SpriteMap _sprites;
};

}  // namespace engine
