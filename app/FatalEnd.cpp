/*
 * Installs a terminate handler that logs the cause, attempts the save through a focus loss and
 * leaves with a fixed status. The atomic flag lets only the first entry do that work.
 */
#include "app/FatalEnd.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace app {
namespace {
std::atomic<bool> g_ending{false};

[[noreturn]] void OnTerminate() {
    // A second fault while saving must not loop: the first one already said what happened.
    if (g_ending.exchange(true)) std::_Exit(FatalEnd::kExitStatus);
    try {
        // Rethrowing recovers the exception's type for the handlers below; the pointer is null
        // when std::terminate was called directly.
        if (std::exception_ptr escaped = std::current_exception()) std::rethrow_exception(escaped);
        engine::Log::Error("the program is ending: std::terminate was called without an exception");
    } catch (const std::exception& e) {
        engine::Log::Error("the program is ending: an exception escaped the frame loop: {}", e.what());
    } catch (...) {
        engine::Log::Error("the program is ending: an exception that is not a std::exception escaped the frame loop");
    }
    try {
        engine::Log::Error("saving before the end");
        engine::Application::SetFocus(false);
    } catch (...) {
        engine::Log::Error("saving before the end failed too");
    }
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // pushed out first.
    std::fflush(nullptr);
    std::_Exit(FatalEnd::kExitStatus);
}
}  // namespace

void FatalEnd::Install() { std::set_terminate(OnTerminate); }

}  // namespace app
