#include "app/WindowedRunner.h"

#include <cstdio>

#include "app/ConsoleReader.h"
#include "app/Demo.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"

namespace app {

int RunWindowed(const Options& options) {
    std::unique_ptr<engine::Platform> platform = engine::CreateSdlPlatform();
    std::string error;
    if (!platform->Start(engine::WindowSettings{}, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return -1;
    }
    engine::World& world = engine::World::Get();
    world.SetClock(&platform->clock());
    BuildDemoScene();

    ConsoleReader console;
    if (options.console) console.Start();
    while (platform->PumpEvents()) {
        if (options.console) console.Drain();
        if (engine::Application::quitRequested()) break;
        world.Tick();
        platform->Present();
    }
    world.SetClock(nullptr);
    platform->Stop();
    return 0;
}

}  // namespace app
