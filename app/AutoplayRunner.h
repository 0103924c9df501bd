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

/// What went wrong before an autoplay could start: the message and the exit status.
struct AutoplayRefusal {
    std::string error;
    int status = 1;
};

/// Reads the --profile save into `text` and checks that it is one. A save that cannot be read
/// or is not a profile is refused (status 1): played anyway it would be a fresh profile whose
/// runs pass for the given one's. No file of that name at all is a bad command line (status 2).
bool ReadAutoplayProfile(const Options& options, std::string& text, AutoplayRefusal& refusal);

/// The data folder of an autoplay: the one given, or a fresh temporary one (`temporary` set).
bool PrepareAutoplayData(const Options& options, std::string& dataDir, bool& temporary, AutoplayRefusal& refusal);

/// Puts the --profile save's `text` into `dataDir` as its save file (once the folder is this
/// game's). Refuses (status 2) to put it over a save already there.
bool InstallAutoplayProfile(const Options& options, const std::string& text, const std::string& dataDir,
                            AutoplayRefusal& refusal);

/// Plays the runs; returns the exit status (1 when the player got stuck or the save failed).
int RunAutoplay(engine::Platform& platform, const Options& options);

}  // namespace app
