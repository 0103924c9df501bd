// Rendering a crowded battlefield in a real window: 2 000 meshes (every primitive, under one
// light, with blob shadows) and 5 000 live particles, with the UI overlay on top.
//
// It needs a display. Without one (no DISPLAY or WAYLAND_DISPLAY) it starts itself again
// under `xvfb-run -a` when that is installed, so `make bench` works on a headless machine;
// by hand:  xvfb-run -a build/bench/bench_render
//
// Counters: cpu_ms_per_frame (the CPU time of a whole frame: simulation, culling, batching
// and issuing the draws; without the buffer swap), draw_calls, meshes_drawn, meshes_culled,
// particles, allocs_per_frame. Under Xvfb the GL is Mesa's software rasteriser (llvmpipe),
// which draws while the frame's buffers are refilled: a profile there puts well over 90 % of
// cpu_ms_per_frame in Mesa and under 1 % in the engine, so on Xvfb the figure mostly measures
// the rasteriser; on a GPU it is the engine's own cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/VirtualDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/UiDraw.h"

namespace {

[[maybe_unused]] const bool g_display = bench::EnsureDisplay();

using namespace engine;

void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 40, -30});
    cam->transform().SetEulerAngles({50, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 60;
    GameObject* sun = GameObject::Create("Light");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalScale({200, 1, 200});
    auto* g = ground->AddComponent<MeshRenderer>();
    g->mesh = PrimitiveType::Plane;
    g->alwaysVisible = true;
    g->material.color = {0.4f, 0.65f, 0.3f, 1};

    // 2 000 props on a 50 x 40 grid, a quarter of them outside the view.
    for (int i = 0; i < 2000; ++i) {
        int x = i % 50, z = i / 50;
        GameObject* go = GameObject::Create("Prop");
        go->transform().SetPosition({(x - 25) * 1.6f, 0.5f, (z - 12) * 1.6f});
        go->transform().SetEulerAngles({0, float(i * 37 % 360), 0});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->mesh = static_cast<PrimitiveType>(i % kPrimitiveTypeCount == 5 ? 0 : i % kPrimitiveTypeCount);
        mr->material.color = {0.3f + (i % 7) * 0.1f, 0.5f, 0.8f - (i % 5) * 0.1f, 1};
        mr->material.variation = 0.2f;
        if (i % 4 == 0) go->AddComponent<BlobShadow>();
    }
    // 5 systems of 1 000 particles each, kept full.
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("Effect");
        go->SetActive(false);
        go->transform().SetPosition({(i - 2) * 8.0f, 1, 5});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->maxParticles = 1000;
        ps->rateOverTime = 1000;
        ps->startLifetime = {2, 2};
        ps->duration = 1;
        ps->startSpeed = {1, 3};
        ps->prewarm = true;
        ps->blend = i % 2 ? ParticleBlend::Alpha : ParticleBlend::Additive;
        go->SetActive(true);
    }
}

// The overlay a battle HUD would draw: a panel, icons and a few texts a frame.
class Hud : public Behaviour {
public:
    void LateUpdate() override {
        UiDrawList& ui = UiDrawList::Screen();
        ui.AddQuad({0, 900, 540, 60}, UvRect::Full(), {0, 0, 0, 0.5f}, nullptr, 0);
        TextStyle style;
        style.size = 28;
        for (int i = 0; i < 8; ++i) {
            LayoutText("<color=#FFD34D>1 250</color> coins", style, {200, 40}, _layout);
            ui.AddText(_layout, {10.0f + 60 * i, 800.0f - 30 * i}, Color::white(), 1);
        }
    }

private:
    TextLayout _layout;
};

void BM_RenderBattlefield(benchmark::State& state) {
    std::unique_ptr<Platform> platform = CreateSdlPlatform();
    WindowSettings settings;
    settings.vsync = false;
    std::string error;
    if (!platform->Start(settings, error)) {
        state.SkipWithError(("no window (run under xvfb-run -a): " + error).c_str());
        return;
    }
    std::unique_ptr<Renderer> renderer = CreateGlRenderer(*platform, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        platform->Stop();
        return;
    }
    World::Reset();
    World& world = World::Get();
    BuildScene();
    GameObject::Create("Hud")->AddComponent<Hud>();
    for (int i = 0; i < 30; ++i) {  // warm up: GPU buffers, glyphs, caches
        platform->PumpEvents();
        world.StepFrames(1);
        platform->Present();
    }

    double cpuSeconds = 0;
    uint64_t frames = 0, allocs = 0;
    for (auto _ : state) {
        platform->PumpEvents();
        uint64_t a0 = bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        world.StepFrames(1);
        auto t1 = std::chrono::steady_clock::now();
        allocs += bench::AllocationCount() - a0;
        platform->Present();
        cpuSeconds += std::chrono::duration<double>(t1 - t0).count();
        ++frames;
    }
    const RenderStats& s = renderer->stats();
    state.counters["cpu_ms_per_frame"] = frames ? cpuSeconds * 1000.0 / double(frames) : 0;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["meshes_drawn"] = s.meshesDrawn;
    state.counters["meshes_culled"] = s.meshesCulled;
    state.counters["particles"] = s.particles;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0;

    World::Reset();
    renderer.reset();
    platform->Stop();
}
// A fixed number of frames per run, so repetitions compare like with like.
BENCHMARK(BM_RenderBattlefield)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
