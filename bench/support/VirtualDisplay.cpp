/*
 * Makes sure a benchmark has a display, replacing the process with the same command under xvfb-run
 * when none is set. On success execvp does not return, so the caller carries on only in the
 * restarted process.
 */
#include "bench/support/VirtualDisplay.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

bool EnsureDisplay() {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SW_BENCH_NO_XVFB")) return true;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return false;
    // Marks the restarted process, so a server that offers no display does not loop.
    setenv("SW_BENCH_NO_XVFB", "1", 1);
    char self[4096];
    // readlink adds no terminating zero, so one byte of the buffer is kept free for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = 0;
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self};
    if (FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        std::string all;
        char buf[4096];
        while (size_t k = std::fread(buf, 1, sizeof buf, f)) all.append(buf, k);
        std::fclose(f);
        // Arguments in cmdline each end in a zero byte, and starting at the first zero skips the
        // program name. For "bench\0--x\0" start is 5, "--x" is taken, and the loop ends at the
        // zero at 9 because 10 is the size.
        for (size_t start = all.find('\0'); start != std::string::npos && start + 1 < all.size();) {
            const size_t end = all.find('\0', start + 1);
            args.push_back(all.substr(start + 1, end - start - 1));
            start = end;
        }
    }
    std::vector<char*> argv;
    // The pointers are taken only once args is complete, since a later push_back could move the
    // strings.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("xvfb-run", argv.data());
    return false;  // exec failed: run on and report the missing display
}

}  // namespace bench
