/*
 * Keeps lights and blob shadows in one RenderList per type while they are enabled, and names their
 * fields for reflection. Each component hands its own _renderSlot to both Add and Remove, so
 * nothing else should write it.
 */
#include "engine/render/Light.h"

#include "engine/assets/Reflect.h"

namespace engine {

void Light::OnEnable() { RenderList<Light>::Add(this, _renderSlot); }
void Light::OnDisable() { RenderList<Light>::Remove(this, _renderSlot); }

// Callers must handle nullptr, which is the result whenever the list is empty.
Light* Light::Main() {
    const auto& lights = RenderList<Light>::items();
    return lights.empty() ? nullptr : lights.front();
}

// _renderSlot is left out because it is run-time bookkeeping, not a setting.
void Light::Reflect(Reflector<Light>& r) {
    r.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientSky", &Light::ambientSky)
        .Field("ambientGround", &Light::ambientGround)
        .Field("skyColor", &Light::skyColor)
        .Field("fogStart", &Light::fogStart)
        .Field("fogEnd", &Light::fogEnd);
}

void BlobShadow::OnEnable() { RenderList<BlobShadow>::Add(this, _renderSlot); }
void BlobShadow::OnDisable() { RenderList<BlobShadow>::Remove(this, _renderSlot); }

void BlobShadow::Reflect(Reflector<BlobShadow>& r) {
    r.Field("radius", &BlobShadow::radius).Field("opacity", &BlobShadow::opacity);
}

}  // namespace engine

SW_COMPONENT(engine::Light)
SW_COMPONENT(engine::BlobShadow)
