#include "engine/platform/DataFolderLock.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

int g_lockFd = -1;

// The holder writes its id just after it takes the lock: a game that asks in between may find
// the file still empty, so it looks again for a moment.
long ReadHolder(int fd) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        if (n > 0) {
            char* end = nullptr;
            const long pid = std::strtol(text, &end, 10);
            if (end != text && pid > 0) return pid;
        }
        ::usleep(5000);
    }
    return 0;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
    Result result;
    const std::string path = folder + "/" + kFileName;
    // O_NOFOLLOW: a link planted in the lock file's place is never followed to lock, or write
    // into, a file elsewhere. O_CLOEXEC: the programs a game starts do not inherit the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A folder the game may read but not write still takes a lock on an existing file.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            result.outcome = Outcome::Refused;
            result.message = fmt::format("{} is a symbolic link; remove it so that the data folder can be locked", path);
        } else if (error == EISDIR) {
            result.outcome = Outcome::Refused;
            result.message = fmt::format("{} is not a regular file; remove it so that the data folder can be locked", path);
        } else {
            result.outcome = Outcome::Unavailable;
            result.message = fmt::format("cannot lock the data folder through {}: {}", path, std::strerror(error));
        }
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.outcome = Outcome::Refused;
        result.message = fmt::format("{} is not a regular file; remove it so that the data folder can be locked", path);
        return result;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::InUse;
            result.holder = ReadHolder(fd);
            result.message =
                result.holder > 0
                    ? fmt::format("the data folder {} is in use by another game (process {})", folder, result.holder)
                    : fmt::format("the data folder {} is in use by another game", folder);
        } else {
            result.outcome = Outcome::Unavailable;
            result.message = fmt::format("cannot lock the data folder through {}: {}", path, std::strerror(error));
        }
        ::close(fd);
        return result;
    }
    // Ours now: the id of the last holder gives way to this one's (a read-only file keeps it).
    const std::string pid = fmt::format("{}\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;  // the lock holds without the id; only the message of a second game is poorer
    }
    Release();
    g_lockFd = fd;
    result.outcome = Outcome::Held;
    return result;
}

void DataFolderLock::Release() {
    if (g_lockFd >= 0) ::close(g_lockFd);
    g_lockFd = -1;
}

}  // namespace engine
