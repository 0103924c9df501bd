#pragma once
// The one frame loop of the program, over whichever platform runs it: events, console lines,
// a frame, the picture. A demo (always headless, with --demo in a window) ends after its
// seconds — game seconds on the virtual clock, real ones on the window's — and prints its
// summary.
#include "app/Options.h"

namespace engine {
class Platform;
}

namespace app {

class ConsoleReader;

/// Runs frames until the platform or the demo ends; `console`, when given, is drained
/// between frames. Returns the exit status: 1 when the save at the end failed, else 0.
int RunFrameLoop(engine::Platform& platform, const Options& options, ConsoleReader* console);

/// The exit status of a run that ended: 1 when the last save failed (said on standard
/// error), else 0.
int ExitStatus();

}  // namespace app
