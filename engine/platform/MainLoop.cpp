#include "engine/platform/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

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
        // Never returns: the stack below stays as it is while the browser calls each frame.
        emscripten_set_main_loop_arg(&BrowserFrame, new BrowserLoop{std::move(frame), std::move(finish)}, 0, 1);
        return;
    }
#else
    (void)paced;
#endif
    while (frame()) {
    }
    finish();
}

bool MainLoopPacesFrames() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

}  // namespace engine
