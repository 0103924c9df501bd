#pragma once
// Sits on a particle effect inside a screen and keeps it drawn just above its screen: the
// screen sets the layer to its own sorting order when it first opens, and the effect sorts at
// that plus mAddLayer.
#include <cstdint>

#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

class ParticleExtension : public BaseBehaviour {
public:
    /// Added to the screen's layer (set in the scene).
    int32_t mAddLayer = 0;

    void SetUIParticleLayer(int parentLayer);
    /// The order the effect's particles sort with, once a screen has set it.
    int sortingOrder() const { return _sortingOrder; }

    static void Reflect(engine::Reflector<ParticleExtension>& r);

private:
    int _sortingOrder = 0;
};

}  // namespace game
