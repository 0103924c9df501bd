#include "app/HeadlessRunner.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/FrameLoop.h"
#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/LineReader.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/core/profile/UserInfoManager.h"

namespace app {

int RunConsole() {
    engine::Console& console = engine::Console::Get();
    engine::LineReader input;
    std::string line;
    // A quit signal ends the wait for a line; the loop then ends like on a quit.
    while (!engine::Application::quitRequested() && !engine::QuitSignals::QuitIfReceived() && input.ReadLine(line)) {
        const std::string answer = console.Execute(line);
        // A press between frames (a purchase, a claim) is saved as a frame's would be, before
        // its answer goes out.
        if (game::UserInfoManager::HasInstance()) game::UserInfoManager::Instance()->SaveIfRequested();
        std::cout << answer << '\n' << std::flush;
    }
    engine::QuitSignals::QuitIfReceived();
    // End of input closes the game like the window's close button.
    engine::Application::Quit();
    return ExitStatus();
}

int RunHeadless(engine::Platform& platform, const Options& options) {
    std::string error;
    // The virtual screen has the window's size, so a headless run lays the screens out as that
    // phone would.
    engine::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    if (!platform.Start(settings, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }
    engine::World::Get().SetClock(nullptr);  // the virtual clock
    int status = 0;
    if (options.console) {
        status = RunConsole();
    } else {
        status = RunFrameLoop(platform, options, nullptr);
    }
    platform.Stop();
    return status;
}

}  // namespace app
