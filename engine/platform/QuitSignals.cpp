#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void NoteQuitSignal(int signal) { gReceived = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the loop sees the quit
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignals::received() { return gReceived; }

bool QuitSignals::QuitIfReceived() {
    const int signal = gReceived;
    if (signal == 0 || Application::quitRequested()) return false;
    Log::Info("{} received: saving and quitting", signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal");
    Application::Quit();
    return true;
}

}  // namespace engine
