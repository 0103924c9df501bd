/*
 * Stores the given order plus mAddLayer, so 10 with an mAddLayer of 2 gives 12, and reflects
 * mAddLayer.
 */
#include "game/core/fx/ParticleExtension.h"

#include "engine/assets/Reflect.h"

namespace game {

void ParticleExtension::SetUIParticleLayer(int parentLayer) { _sortingOrder = parentLayer + mAddLayer; }

void ParticleExtension::Reflect(engine::Reflector<ParticleExtension>& r) {
    r.Field("mAddLayer", &ParticleExtension::mAddLayer);
}

}  // namespace game

SW_COMPONENT(game::ParticleExtension)
