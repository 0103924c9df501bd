#pragma once
// What a mesh is drawn with. Colour and emission vary per instance, so every mesh of one
// kind and texture goes to the GPU in one instanced draw whatever its colours.
//
// In a prefab a material is an object:
//     "material": {"color": "#8A8F99", "emissive": "#000000", "variation": 0.15,
//                  "texture": "Assets/UIKit/Res/Textures/Stone.png", "unlit": false}
// Every key is optional.
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Texture;

struct Material {
    Color color = Color::white();
    /// Added after lighting (glowing crystals, embers); black for none.
    Color emissive = Color::black();
    /// How much the faces' shade darkens or lightens them (0: flat colour, 0.3: patchy ground).
    float variation = 0.0f;
    /// Ignores the light (flags, sky props).
    bool unlit = false;
    /// An asset address or file path; empty for none.
    std::string texture;

    /// The texture named by `texture`, loaded on first use; nullptr when none or unreadable.
    const Texture* textureObject() const;

private:
    mutable std::shared_ptr<Texture> _loaded;
    mutable std::string _loadedFor;
    mutable bool _failed = false;
};

}  // namespace engine
