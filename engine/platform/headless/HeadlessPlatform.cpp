// No window and no GL: the world runs on its virtual clock, advanced by the runner.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"

#include <cstdlib>

namespace engine {
namespace {

// Nothing here waits or draws: Present, Stop and Vibrate are empty, and time is the world's
// virtual clock.
class HeadlessPlatform final : public Platform {
public:
    bool Start(const WindowSettings& settings, std::string&) override {
        _size = {static_cast<float>(settings.width), static_cast<float>(settings.height)};
        Input::SetScreenSize(_size);
        return true;
    }
    bool PumpEvents() override {
        // Runs before the return value is read, so a quit raised here already makes this call
        // return false.
        QuitSignals::QuitIfReceived();
        return !Application::quitRequested();
    }
    void Present() override {}
    void Stop() override {}
    Vector2 drawableSize() const override { return _size; }
    bool hasWindow() const override { return false; }
    IClock& clock() override { return World::Get().virtualClock(); }
    double fixedFrameSeconds() const override { return 1.0 / 60.0; }
    // An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/me the result is
    // /home/me/.local/share/spirewarden; with neither it is a folder relative to the working
    // directory.
    std::string defaultDataPath() const override {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/spirewarden";
        const char* home = std::getenv("HOME");
        return home && *home ? std::string(home) + "/.local/share/spirewarden" : std::string("spirewarden-data");
    }
    void Vibrate(int) override {}

private:
    // Holds until Start replaces it with the window settings.
    Vector2 _size{540, 960};
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
