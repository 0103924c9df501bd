#pragma once
#include "app/Options.h"

namespace app {
/// Runs the world with no window on the virtual clock; returns the exit status.
int RunHeadless(const Options& options);
/// The automation console over standard input and output, frames run by `step`.
int RunConsole();
}  // namespace app
