#include "app/FrameLoop.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ConsoleReader.h"
#include "app/Demo.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"

namespace app {

int RunFrameLoop(engine::Platform& platform, const Options& options, ConsoleReader* console) {
    engine::World& world = engine::World::Get();
    const double step = platform.fixedFrameSeconds();
    world.SetClock(step > 0 ? nullptr : &platform.clock());
    // Headless there is nobody to close a window, so it is always a demo.
    const bool demo = options.demo || !platform.hasWindow();
    // Counted in whole frames on a virtual clock, so that 2 s are exactly 120 frames; kept a
    // double, as a long demo has more frames than an int holds.
    const double frames = step > 0 ? std::floor(options.demoSeconds / step + 0.5) : 0.0;
    std::optional<DemoPlayer> player;
    if (demo) player.emplace();
    // A real clock in a window: frames that vsync does not hold back are held to a rate here,
    // the display's own (read again every frame, as the window may move to another display).
    engine::FramePacer pacer(platform.clock(), engine::FramePacer::SleepThread);
    const bool paced = step <= 0 && platform.hasWindow();
    double done = 0;
    while (platform.PumpEvents()) {
        if (console) console->Drain();
        if (engine::Application::quitRequested()) break;
        if (demo && step > 0 && done >= frames) break;
        if (step > 0)
            world.StepFrames(1, step);
        else
            world.Tick();
        done += 1;
        platform.Present();
        if (paced) {
            pacer.SetCap(
                engine::FramePacer::ChooseCap(platform.vsyncActive(), platform.displayRefreshRate(), options.maxFps));
            pacer.AfterPresent();
        }
        if (player) {
            player->AfterFrame();
            if (step <= 0 && engine::Time::unscaledTimeAsDouble() >= options.demoSeconds) break;
        }
    }
    engine::Application::Quit();
    if (demo) {
        nlohmann::json summary = {{"demo", "finished"},
                                  {"frames", engine::Time::frameCount()},
                                  {"gameSeconds", engine::Time::timeAsDouble()},
                                  {"objects", world.objectCount()}};
        player->AddTotals(summary);
        player.reset();  // ends its progress line before the summary
        std::cout << summary.dump() << std::endl;
    }
    return ExitStatus();
}

int ExitStatus() {
    const std::string& failure = engine::Application::saveFailure();
    if (failure.empty()) return 0;
    std::fprintf(stderr, "spirewarden: quitting with progress unsaved: %s\n", failure.c_str());
    return 1;
}

}  // namespace app
