#pragma once
#include "app/Options.h"

namespace engine {
class Platform;
}

namespace app {
/// Opens the window on `platform` and runs the frame loop on the real clock; returns the
/// exit status. When no window can be opened it says why and returns -1 (the caller falls back).
int RunWindowed(engine::Platform& platform, const Options& options);
}  // namespace app
