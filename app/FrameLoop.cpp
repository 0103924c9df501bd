#include "app/FrameLoop.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ConsoleReader.h"
#include "app/Demo.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"

namespace app {

namespace {
// Everything a frame reads lives here, on the heap: in the browser the frames run after the
// call that started them has been unwound, and its stack is reused.
struct FrameLoopState {
    engine::Platform* platform = nullptr;
    Options options;
    ConsoleReader* console = nullptr;
    double step = 0, frames = 0, done = 0;
    bool demo = false;
    std::optional<DemoPlayer> player;
    std::optional<engine::FramePacer> pacer;
};
}  // namespace

int RunFrameLoop(engine::Platform& platform, const Options& options, ConsoleReader* console) {
    auto s = std::make_shared<FrameLoopState>();
    s->platform = &platform;
    s->options = options;
    s->console = console;
    engine::World& world = engine::World::Get();
    s->step = platform.fixedFrameSeconds();
    world.SetClock(s->step > 0 ? nullptr : &platform.clock());
    // Headless there is nobody to close a window, so it is always a demo.
    s->demo = options.demo || !platform.hasWindow();
    // Counted in whole frames on a virtual clock, so that 2 s are exactly 120 frames; kept a
    // double, as a long demo has more frames than an int holds.
    s->frames = s->step > 0 ? std::floor(options.demoSeconds / s->step + 0.5) : 0.0;
    if (s->demo) s->player.emplace();
    // A real clock in a window: frames that vsync does not hold back are held to a rate here,
    // the display's own (read again every frame, as the window may move to another display),
    // unless the machine's own loop already keeps them to it.
    if (s->step <= 0 && platform.hasWindow() && !engine::MainLoopPacesFrames())
        s->pacer.emplace(platform.clock(), engine::FramePacer::SleepThread);
    auto frame = [s]() {
        engine::World& w = engine::World::Get();
        if (!s->platform->PumpEvents()) return false;
        if (s->console) s->console->Drain();
        if (engine::Application::quitRequested()) return false;
        if (s->demo && s->step > 0 && s->done >= s->frames) return false;
        if (s->step > 0)
            w.StepFrames(1, s->step);
        else
            w.Tick();
        s->done += 1;
        s->platform->Present();
        if (s->pacer) {
            s->pacer->SetCap(engine::FramePacer::ChooseCap(s->platform->vsyncActive(), s->platform->displayRefreshRate(),
                                                           s->options.maxFps));
            s->pacer->AfterPresent();
        }
        if (s->player) {
            s->player->AfterFrame();
            if (s->step <= 0 && engine::Time::unscaledTimeAsDouble() >= s->options.demoSeconds) return false;
        }
        return true;
    };
    auto finish = [s]() {
        engine::Application::Quit();
        if (s->demo) {
            nlohmann::json summary = {{"demo", "finished"},
                                      {"frames", engine::Time::frameCount()},
                                      {"gameSeconds", engine::Time::timeAsDouble()},
                                      {"objects", engine::World::Get().objectCount()}};
            s->player->AddTotals(summary);
            s->player.reset();  // ends its progress line before the summary
            std::cout << summary.dump() << std::endl;
        }
    };
    // A window's frames follow the browser's own loop there; a virtual clock runs flat out.
    engine::RunMainLoop(frame, finish, platform.hasWindow() && s->step <= 0);
    // Frames handed to the browser have not run yet: nothing has ended, nothing failed.
    return engine::MainLoopRunsOn() ? 0 : ExitStatus();
}

int ExitStatus() {
    const std::string& failure = engine::Application::saveFailure();
    if (failure.empty()) return 0;
    std::fprintf(stderr, "spirewarden: quitting with progress unsaved: %s\n", failure.c_str());
    return 1;
}

}  // namespace app
