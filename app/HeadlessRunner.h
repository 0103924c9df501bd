#pragma once
#include "app/Options.h"

namespace engine {
class Platform;
}

namespace app {
/// Runs the world with no window on the platform's virtual clock (the demo, or the console);
/// returns the exit status.
int RunHeadless(engine::Platform& platform, const Options& options);
/// The automation console over standard input and output, frames run by `step`.
int RunConsole();
}  // namespace app
