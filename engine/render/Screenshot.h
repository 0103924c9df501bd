#pragma once
// Screenshots of the back buffer to PNG files, and the console command
//     {"cmd":"screenshot","file":"out.png"}
// which answers {"ok":true,"file":…,"width":W,"height":H}. Headless runs have nothing to
// capture and answer {"ok":false,"error":"no renderer in a headless run"}.
//
// Where a screenshot may go is kept narrow because the path comes from outside: a relative
// path (under the current folder), or an absolute path under /tmp or under the persistent
// data folder. Paths with a ".." part, NUL or other control characters, and names that do not
// end in ".png", are refused. Links are resolved before that check, so a linked folder cannot
// carry the file elsewhere, and the file itself is never written through a link.
#include <string>

namespace engine {

bool IsAllowedScreenshotPath(const std::string& path, std::string* why = nullptr);
/// Checks `path`, creates its folder and opens the file for writing (emptied, never through a
/// link); the descriptor, or -1 with `error`.
int OpenScreenshotFile(const std::string& path, std::string& error);
/// Captures the active renderer's picture into `path`; false with `error` on failure.
bool TakeScreenshot(const std::string& path, std::string& error, int* width = nullptr, int* height = nullptr);
/// Adds the `screenshot` console command (done once at start; calling again is harmless).
void RegisterScreenshotCommand();

}  // namespace engine
