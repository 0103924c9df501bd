/*
 * Registers mesh renderers for drawing, and holds the material's texture cache and its JSON codec.
 * Reading a material only sets the texture name; the texture itself loads when textureObject is
 * first called.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MaterialCodec.h"
#include "engine/render/Texture.h"

namespace engine {

SW_ENUM(PrimitiveType, {{PrimitiveType::Box, "Box"},
                        {PrimitiveType::Sphere, "Sphere"},
                        {PrimitiveType::Cylinder, "Cylinder"},
                        {PrimitiveType::Cone, "Cone"},
                        {PrimitiveType::Capsule, "Capsule"},
                        {PrimitiveType::Plane, "Plane"},
                        {PrimitiveType::Torus, "Torus"}})

const Texture* Material::textureObject() const {
    if (texture.empty()) return nullptr;
    // The name is recorded before the load, so a failed load returns nullptr from then on without
    // trying again until `texture` changes.
    if (_loadedFor != texture) {
        _loadedFor = texture;
        _loaded = Texture::Load(texture);
        _failed = !_loaded;
    }
    return _loaded.get();
}

bool FieldCodec<Material>::Read(const Json& j, Material& out, FieldReader& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected a material object, got " + reflect_detail::KindOf(j);
        return false;
    }
    // Works on a copy so that an error leaves `out` untouched. Starting from its current values
    // means that absent keys keep what they had, as when a prefab overrides only the colour.
    Material m = out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool ok;
        if (key == "color") ok = FieldCodec<Color>::Read(*it, m.color, r, err);
        else if (key == "emissive") ok = FieldCodec<Color>::Read(*it, m.emissive, r, err);
        else if (key == "variation") ok = FieldCodec<float>::Read(*it, m.variation, r, err);
        else if (key == "unlit") ok = FieldCodec<bool>::Read(*it, m.unlit, r, err);
        else if (key == "texture") ok = FieldCodec<std::string>::Read(*it, m.texture, r, err);
        else {
            err = "unknown material key '" + key + "'";
            return false;
        }
        if (!ok) {
            // Prefixes the key so that a nested error shows which material entry caused it.
            err = key + ": " + err;
            return false;
        }
    }
    out = std::move(m);
    return true;
}

// Writes all five keys, defaults included; a key added here must also be added to Read, which
// rejects unknown ones.
Json FieldCodec<Material>::Write(const Material& m, FieldWriter& w) {
    Json j = Json::object();
    j["color"] = FieldCodec<Color>::Write(m.color, w);
    j["emissive"] = FieldCodec<Color>::Write(m.emissive, w);
    j["variation"] = m.variation;
    j["unlit"] = m.unlit;
    j["texture"] = m.texture;
    return j;
}

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this, _renderSlot); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this, _renderSlot); }

// A mesh given to SetMesh is not reflected; only the primitive type is.
void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
    r.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material)
        .Field("alwaysVisible", &MeshRenderer::alwaysVisible);
}

}  // namespace engine

SW_COMPONENT(engine::MeshRenderer)
