#include "engine/platform/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
bool g_runsOn = false;
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
}
}  // namespace
#endif

void RunMainLoop(std::function<bool()> frame, std::function<void()> finish, bool paced) {
#ifdef __EMSCRIPTEN__
    if (paced) {
        // Returns, rather than unwinding the stack with a JavaScript throw as an endless loop
        // is simulated: with wasm exceptions that throw runs every destructor on the way, and
        // the objects the frames use would be gone before the first one.
        emscripten_set_main_loop_arg(&BrowserFrame, new BrowserLoop{std::move(frame), std::move(finish)}, 0, 0);
        g_runsOn = true;
        return;
    }
#else
    (void)paced;
#endif
    while (frame()) {
    }
    finish();
}

bool MainLoopRunsOn() { return g_runsOn; }

bool MainLoopPacesFrames() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

}  // namespace engine
