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
#include "engine/platform/MainLoop.h"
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
    double done = 0;
    auto frame = [&]() {
        if (!platform.PumpEvents()) return false;
        if (console) console->Drain();
        if (engine::Application::quitRequested()) return false;
        if (demo && step > 0 && done >= frames) return false;
        if (step > 0)
            world.StepFrames(1, step);
        else
            world.Tick();
        done += 1;
        platform.Present();
        if (player) {
            player->AfterFrame();
            if (step <= 0 && engine::Time::unscaledTimeAsDouble() >= options.demoSeconds) return false;
        }
        return true;
    };
    auto finish = [&]() {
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
    };
    // A window's frames follow the browser's own loop there; a virtual clock runs flat out.
    engine::RunMainLoop(frame, finish, platform.hasWindow() && step <= 0);
    return ExitStatus();
}

int ExitStatus() {
    const std::string& failure = engine::Application::saveFailure();
    if (failure.empty()) return 0;
    std::fprintf(stderr, "spirewarden: quitting with progress unsaved: %s\n", failure.c_str());
    return 1;
}

}  // namespace app
