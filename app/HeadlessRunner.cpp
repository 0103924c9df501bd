#include "app/HeadlessRunner.h"

#include <cstdio>
#include <unistd.h>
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

    BuildDemoScene();
    const double frame = 1.0 / 60.0;
    const int frames = static_cast<int>(options.demoSeconds / frame + 0.5);
    int nextReport = 1;
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) {
        world.StepFrames(1, frame);
        double t = engine::Time::unscaledTimeAsDouble();
        if (t + 1e-9 >= nextReport) {
            // One line rewritten in place on a terminal; one line per second in a log.
            std::fprintf(stderr, "demo: %d s of %.0f s%s", nextReport, options.demoSeconds, tty ? "\r" : "\n");
            ++nextReport;
        }
    }
    if (tty) std::fprintf(stderr, "\n");
    engine::Application::Quit();
    nlohmann::json summary = {{"demo", "finished"},
                              {"frames", engine::Time::frameCount()},
                              {"gameSeconds", engine::Time::timeAsDouble()},
                              {"objects", world.objectCount()}};
    std::cout << summary.dump() << std::endl;
    return 0;
}

}  // namespace app
