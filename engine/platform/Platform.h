#pragma once
// The one interface between the engine and the machine it runs on. Backends live in their
// own folders (sdl/, headless/); nothing else in the tree includes SDL.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/math/Vector.h"

namespace engine {

struct WindowSettings {
    std::string title = "Spirewarden";
    int width = 540;
    int height = 960;
    bool vsync = true;
};

class Platform {
public:
    virtual ~Platform() = default;
    /// Opens the window and graphics context (no-op headless); false with `error` set on failure.
    virtual bool Start(const WindowSettings& settings, std::string& error) = 0;
    /// Moves the machine's events into Input and Application; false once the user closed the app.
    virtual bool PumpEvents() = 0;
    /// Shows the drawn frame.
    virtual void Present() = 0;
    virtual void Stop() = 0;
    /// The drawable size in pixels.
    virtual Vector2 drawableSize() const = 0;
    virtual bool hasWindow() const = 0;
    /// The clock the frame loop runs on.
    virtual IClock& clock() = 0;
    /// Seconds each frame of the loop advances a virtual clock by; 0 when the clock is real
    /// and the loop reads how much time has passed.
    virtual double fixedFrameSeconds() const { return 0.0; }
    /// The shown frames wait for the display (vsync is on and the driver honours it).
    virtual bool vsyncActive() const { return false; }
    /// The refresh rate of the display the window is on, in frames a second; 0 when unknown.
    virtual double displayRefreshRate() const { return 0.0; }
    /// The folder for save, preferences and analytics when --data-dir is not given; the same
    /// for every backend on a machine ($XDG_DATA_HOME/Spirewarden, else ~/.local/share/Spirewarden).
    virtual std::string defaultDataPath() const = 0;
    /// A short vibration where the device has one.
    virtual void Vibrate(int milliseconds) = 0;
};

/// The windowed backend (SDL2 with an OpenGL 3.3 core context).
std::unique_ptr<Platform> CreateSdlPlatform();
/// No window, no GL: a virtual clock the runner advances.
std::unique_ptr<Platform> CreateHeadlessPlatform();

}  // namespace engine
