#include "app/WindowedRunner.h"

#include <cstdio>
#include <memory>

#include "app/ConsoleReader.h"
#include "app/FrameLoop.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/LocalAdNetwork.h"
#include "engine/render/Renderer.h"

namespace app {

int RunWindowed(engine::Platform& window, const Options& options) {
    engine::Platform* platform = &window;
    std::string error;
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    if (!platform->Start(settings, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return -1;
    }
    // The renderer is the windowed program's backend; headless runs never make one.
    std::unique_ptr<engine::Renderer> renderer = engine::CreateGlRenderer(*platform, error);
    if (!renderer) {
        std::fprintf(stderr, "spirewarden: cannot draw in the window: %s\n", error.c_str());
        platform->Stop();
        return -1;
    }
    // Sound and rumble are the window's too; headless runs keep the null audio device.
    engine::Haptics::SetPlatform(platform);
    engine::Audio::UseBackend(engine::OpenSdlAudioDevice());
    engine::World& world = engine::World::Get();
    // In a window the player closes a video; headless runs let it close itself after the reward.
    engine::LocalAdNetwork::Get().SetAutoClose(false);

    auto console = std::make_unique<ConsoleReader>();
    if (options.console) console->Start();
    const int status = RunFrameLoop(*platform, options, options.console ? console.get() : nullptr);
    if (engine::MainLoopRunsOn()) {
        // The browser's loop draws with them from now on, for as long as the page lives.
        (void)renderer.release();
        (void)console.release();
        return status;
    }
    world.SetClock(nullptr);
    // Objects go while the renderer and every engine table still exist, not in exit's
    // static teardown.
    engine::World::Reset();
    renderer.reset();  // its GL objects go before the context
    engine::Audio::UseBackend(nullptr);  // the mixer closes before SDL does
    engine::Haptics::SetPlatform(nullptr);
    platform->Stop();
    return status;
}

}  // namespace app
