#pragma once
// The scene's one directional light and its ambient settings. The light shines along the
// object's forward; the first enabled Light is the one the renderer uses.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/RenderList.h"

namespace engine {

template <class C>
class Reflector;

class Light : public Behaviour {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    /// Ambient light from above and from below; faces blend between them by their slope.
    Color ambientSky{0.55f, 0.62f, 0.75f, 1.0f};
    Color ambientGround{0.35f, 0.32f, 0.28f, 1.0f};
    /// The background, and the colour distant things fade into.
    Color skyColor{0.53f, 0.72f, 0.86f, 1.0f};
    /// Distances from the camera where the fade starts and where it is complete; 0 for none.
    float fogStart = 0.0f;
    float fogEnd = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// The light in use, or nullptr.
    static Light* Main();
    static void Reflect(Reflector<Light>& r);

private:
    friend class RenderList<Light>;
    int _renderSlot = -1;
};

/// A soft dark disc on the ground (y = 0) under the object: cheap shadows that read well
/// from a camera above.
class BlobShadow : public Behaviour {
public:
    float radius = 0.6f;
    float opacity = 0.35f;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<BlobShadow*>& All() { return RenderList<BlobShadow>::items(); }
    static void Reflect(Reflector<BlobShadow>& r);

private:
    friend class RenderList<BlobShadow>;
    int _renderSlot = -1;
};

}  // namespace engine
