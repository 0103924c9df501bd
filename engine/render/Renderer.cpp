/*
 * Keeps the pointer behind Active() and ties each renderer's lifetime to its place in the world's
 * frame loop.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"

namespace engine {
namespace {
Renderer* g_active = nullptr;
}

Renderer::Renderer() {
    g_active = this;
    World::Get().AddSystem(this);
}

Renderer::~Renderer() {
    World::Get().RemoveSystem(this);
    // A renderer made later may have taken over the pointer, which must then stay.
    if (g_active == this) g_active = nullptr;
}

Renderer* Renderer::Active() { return g_active; }

}  // namespace engine
