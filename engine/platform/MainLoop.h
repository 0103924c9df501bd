#pragma once
// The program's frame loop over the machine's own: on the desktop a plain loop; in the browser
// each frame is one turn of the page's main loop (one per display refresh), since a page that
// never returns to the browser shows nothing. Either way `frame` runs until it returns false,
// then `finish` runs once. In the browser RunMainLoop returns at once and the frames come
// later: see MainLoopRunsOn.
#include <functional>

namespace engine {

/// `paced`: hand frames to the browser's loop where there is one (a window's frames); a run
/// on a virtual clock (headless, autoplay) always loops here, as fast as it can.
void RunMainLoop(std::function<bool()> frame, std::function<void()> finish, bool paced);

/// True once RunMainLoop has handed the frames to the browser's loop and returned: the frames
/// go on after the callers return, so what they use must outlive them (it lives as long as
/// the page). Always false on the desktop.
bool MainLoopRunsOn();

/// Whether the machine's own loop already holds a window's frames to the display (the
/// browser's does); where it does not, the frame loop keeps its own pace.
bool MainLoopPacesFrames();

}  // namespace engine
