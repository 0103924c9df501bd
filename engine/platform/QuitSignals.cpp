#include "engine/platform/QuitSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;
int gWake[2] = {-1, -1};

extern "C" void NoteQuitSignal(int signal) {
    const int saved = errno;
    gReceived = signal;
    // write() is safe in a handler; the byte wakes a thread waiting for console input.
    if (gWake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(gWake[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

int QuitSignals::wakeFd() { return gWake[0]; }

void QuitSignals::Install() {
    if (gWake[0] < 0 && ::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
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
