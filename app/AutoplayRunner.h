#pragma once
// The autoplay mode: the built-in player plays whole runs headless, one JSON line per run on
// standard output and its progress on standard error, on a data folder of its own unless one
// is given.
#include <string>

#include "app/Options.h"

namespace engine {
class Platform;
}

namespace app {

/// The data folder of an autoplay: the one given, or a fresh temporary one (`temporary` set);
/// a --profile save is copied in as its save file. Refuses (false, `error` naming why) to put
/// a profile over a save already there.
bool PrepareAutoplayData(const Options& options, std::string& dataDir, bool& temporary, std::string& error);

/// Plays the runs; returns the exit status (1 when the player got stuck or the save failed).
int RunAutoplay(engine::Platform& platform, const Options& options);

}  // namespace app
