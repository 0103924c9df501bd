#pragma once
// Draws a mesh (a procedural primitive or a code-made mesh) with a material at the object's
// transform. Components compose models in prefabs: a tower is a cylinder, a cone and a ring
// of boxes, each its own child with a MeshRenderer.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"

namespace engine {

template <class C>
class Reflector;

class MeshRenderer : public Behaviour {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    Material material;
    /// Skips the frustum test (things whose bounds do not tell, such as a huge ground).
    bool alwaysVisible = false;

    /// Draws `custom` instead of the primitive; it must outlive this component.
    void SetMesh(const Mesh* custom) { _custom = custom; }
    const Mesh& sharedMesh() const { return _custom ? *_custom : Mesh::Primitive(mesh); }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<MeshRenderer*>& All() { return RenderList<MeshRenderer>::items(); }
    static void Reflect(Reflector<MeshRenderer>& r);

private:
    friend class RenderList<MeshRenderer>;
    const Mesh* _custom = nullptr;
    int _renderSlot = -1;
};

}  // namespace engine
