#pragma once
// The renderer: a frame system that draws the 3D view (meshes, blob shadows, particles,
// trails) and then the screen's UI draw list, once a frame in OnRender. The windowed program
// makes one at start with the backend it wants; headless runs make none, and nothing else
// in the engine needs one.
#include <memory>
#include <string>

#include "engine/core/FrameSystem.h"

namespace engine {

class Platform;
struct Image;

struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int particles = 0;
    int trails = 0;
    int uiVertices = 0;
};

class Renderer : public FrameSystem {
public:
    ~Renderer() override;
    /// The renderer in use, nullptr in a headless run.
    static Renderer* Active();

    int order() const override { return 1000; }

    /// Draws the current state once more and reads the picture back (row 0 at the top).
    virtual bool Capture(Image& out, std::string& error) = 0;
    /// The counters of the last frame drawn.
    virtual const RenderStats& stats() const = 0;

protected:
    /// Joins the world's frame loop and becomes the active renderer.
    Renderer();
};

/// The OpenGL 3.3 / GLES 3.0 backend on the platform's current context; nullptr (and
/// `error`) when the context cannot run it.
std::unique_ptr<Renderer> CreateGlRenderer(Platform& platform, std::string& error);

}  // namespace engine
