#pragma once
// One game per data folder. Two games writing the same save would silently undo each other's
// progress, so a game holds an exclusive lock on a file in its data folder for as long as it
// runs, with its process id written in it for the one that is turned away. The lock is the
// kernel's (flock): it goes with the process, however it ends, kill -9 included, and is not
// handed to programs the game starts.
#include <string>

namespace engine {

class DataFolderLock {
public:
    /// The lock file's name inside the data folder.
    static constexpr const char* kFileName = "spirewarden.lock";

    enum class Outcome {
        Held,         // this process holds the folder until it ends
        InUse,        // another process holds it; `message` names it
        Unavailable,  // the folder cannot be locked (a read-only folder); `message` says why
        Refused,      // something that is not ours sits where the lock file goes; `message` says what
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::string message;
        /// The holder's process id when another process holds the folder and wrote it (else 0).
        long holder = 0;
    };

    /// Takes the lock on `folder` (which exists) without waiting. Held until the process ends,
    /// or until Release.
    static Result Acquire(const std::string& folder);
    /// Lets the folder go (tests).
    static void Release();
};

}  // namespace engine
