#include "app/HeadlessRunner.h"

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Demo.h"
#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace app {

int RunConsole() {
    engine::Console& console = engine::Console::Get();
    std::string line;
    while (!engine::Application::quitRequested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << console.Execute(line) << '\n' << std::flush;
    }
    // End of input closes the game like the window's close button.
    engine::Application::Quit();
    return 0;
}

int RunHeadless(const Options& options) {
    engine::World& world = engine::World::Get();
    world.SetClock(nullptr);  // the virtual clock
    if (options.console) return RunConsole();

    return RunDemo(options.demoSeconds);
}

}  // namespace app
