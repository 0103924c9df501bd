#pragma once
// How a Material reads from and writes to prefab JSON (see Material.h for the shape).
#include "engine/assets/Reflect.h"
#include "engine/render/Material.h"

namespace engine {

template <>
struct FieldCodec<Material> {
    static bool Read(const Json& j, Material& out, FieldReader& r, std::string& err);
    static Json Write(const Material& m, FieldWriter& w);
};

}  // namespace engine
