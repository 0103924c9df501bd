#include "engine/platform/DataFile.h"

#include "engine/platform/BrowserPage.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string Folder(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes a rename durable: without this a power cut right after a write can bring back the
// folder entry of the old file.
void SyncFolder(const std::string& path) {
    const int fd = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Opens a new temporary file; `temporary` is the name it got. O_EXCL never opens an existing
// name, a link included, so nothing is written through a link someone left there.
int CreateTemporary(std::string& temporary) {
    int fd = ::open(temporary.c_str(), kCreateFlags, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    // A leftover of a crash (or a link) is only a name: removing it never touches what a
    // link points to. A folder is not ours to empty, so the write goes beside it.
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(temporary.c_str()) == 0) {
        fd = ::open(temporary.c_str(), kCreateFlags, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    std::vector<char> name(temporary.begin(), temporary.end());
    for (char c : std::string_view("-XXXXXX")) name.push_back(c);
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    ::fchmod(fd, 0644);
    temporary = name.data();
    return fd;
}

bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DataFile::ReadResult DataFile::ReadText() const {
    ReadResult result;
    const int fd = ::open(_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return result;
        result.status = ReadStatus::Failed;
        result.error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = "it is not a regular file";
        ::close(fd);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadStatus::Failed;
            result.error = std::string("read error: ") + std::strerror(errno);
            result.text.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    return result;
}

bool DataFile::WriteText(std::string_view text, std::string* error) const {
    std::string temporary = TemporaryPath();
    const int fd = CreateTemporary(temporary);
    if (fd < 0) {
        SetError(error, fmt::format("cannot open {}: {}", temporary, std::strerror(errno)));
        return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        SetError(error, fmt::format("cannot write {}: {}", temporary, std::strerror(errno)));
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        SetError(error, fmt::format("cannot close {}: {}", temporary, std::strerror(errno)));
        ::unlink(temporary.c_str());
        return false;
    }
    // rename() replaces a link at the target by the file; it never writes into what it points to.
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        SetError(error, fmt::format("cannot replace {}: {}", _path, std::strerror(errno)));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(_path);
    BrowserPage::PersistDataFolder();
    return true;
}

std::optional<std::string> DataFile::MoveAside(std::string_view stamp, std::string* error) const {
    const std::string stem = fmt::format("{}.corrupt-{}", _path, stamp);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string target = attempt == 0 ? stem : fmt::format("{}-{}", stem, attempt);
        // A hard link fails when the name exists, so an earlier copy can never be replaced, not
        // even by a second game process racing this one. Flags 0: a link is kept as a link.
        if (::linkat(AT_FDCWD, _path.c_str(), AT_FDCWD, target.c_str(), 0) == 0) {
            if (::unlink(_path.c_str()) != 0) {
                SetError(error, fmt::format("copied to {} but cannot remove {}: {}", target, _path,
                                            std::strerror(errno)));
                return std::nullopt;
            }
            SyncFolder(_path);
            return target;
        }
        if (errno == EEXIST) continue;
        // Some file systems (FAT on removable storage) have no hard links: copy, then remove.
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(target, ec))) continue;
            if (!fs::copy_file(_path, target, fs::copy_options::none, ec)) {
                if (ec == std::errc::file_exists) continue;
                SetError(error, fmt::format("cannot copy {} to {}: {}", _path, target, ec.message()));
                return std::nullopt;
            }
            fs::remove(_path, ec);
            if (ec) {
                SetError(error, fmt::format("copied to {} but cannot remove {}: {}", target, _path, ec.message()));
                return std::nullopt;
            }
            return target;
        }
        SetError(error, fmt::format("cannot move {} to {}: {}", _path, target, std::strerror(errno)));
        return std::nullopt;
    }
    SetError(error, fmt::format("too many copies named {}-N", stem));
    return std::nullopt;
}

std::string DataFile::Stamp(const LocalDateTime& now) {
    const LocalDateTime::Fields f = now.fields();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

}  // namespace engine
