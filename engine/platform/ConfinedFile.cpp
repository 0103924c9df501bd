/*
 * Resolves the folder of a path with canonical, checks it against the allowed roots, then opens
 * the file by name relative to a descriptor of that folder. OpenConfinedForWrite returns a raw
 * descriptor that its caller must close. WriteConfinedFile hands it to WriteAllAndClose, which
 * takes it over, and afterwards removes the file if the write failed. FileDescriptor closes what
 * is still open on the early returns between these steps.
 */
#include "engine/platform/ConfinedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool InsideRoots(const fs::path& real, const std::vector<fs::path>& roots) {
    for (const fs::path& root : roots)
        if (WithinFolder(real, root)) return true;
    return false;
}

// Sole owner of a descriptor; copying is deleted because two owners would close the same number
// twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

}  // namespace

bool StrictlyWithinFolder(const fs::path& p, const fs::path& folder) {
    // Without this the loop below would run zero times and an empty folder would contain every
    // non-empty path.
    if (folder.empty()) return false;
    auto pi = p.begin(), fi = folder.begin();
    for (; fi != folder.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    // Whole components were compared, so /data2 is not inside /data, while /data/a is: its last
    // component is left over here.
    return pi != p.end();
}

bool WithinFolder(const fs::path& real, const fs::path& folder) { return real == folder || StrictlyWithinFolder(real, folder); }

int OpenConfinedForWrite(const std::string& path, const std::vector<fs::path>& roots, std::string_view rootsName,
                         std::string& error) {
    const fs::path p(path);
    const fs::path parent = fs::absolute(p).parent_path();
    const std::string outside = "'" + path + "' leads outside " + std::string(rootsName) + " through a symbolic link";
    // The deepest folder that exists is resolved before anything is created below it.
    std::error_code ec;
    // With only /data on disk, a parent of /data/a/b climbs two steps and /data is what gets
    // checked.
    fs::path existing = parent;
    while (!fs::exists(existing, ec) && existing.has_relative_path()) existing = existing.parent_path();
    fs::path real = fs::canonical(existing, ec);
    if (ec || !InsideRoots(real, roots)) {
        error = ec ? "cannot resolve '" + existing.string() + "': " + ec.message() : outside;
        return -1;
    }
    if (existing != parent) {
        fs::create_directories(parent, ec);
        if (ec) {
            error = "cannot create the folder '" + parent.string() + "': " + ec.message();
            return -1;
        }
    }
    // The first check covered only the part that existed; the complete parent is resolved and
    // checked again, and this result is what gets opened.
    real = fs::canonical(parent, ec);
    if (ec || !InsideRoots(real, roots)) {
        error = ec ? "cannot resolve '" + parent.string() + "': " + ec.message() : outside;
        return -1;
    }
    FileDescriptor folder(::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        error = "cannot open the folder '" + real.string() + "': " + std::strerror(errno);
        return -1;
    }
    // No O_TRUNC: what is there is looked at before anything of it is lost.
    FileDescriptor file(::openat(folder.get(), p.filename().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        error = errno == ELOOP ? "'" + path + "' is a symbolic link; it is never written through"
                               : "cannot open '" + path + "': " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    // A link count above 1 means another name shares the same data, which emptying would destroy
    // too.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        error = "'" + path + "' is not a plain file of its own; it is left as it is";
        return -1;
    }
    if (::ftruncate(file.get(), 0) != 0) {
        error = "cannot empty '" + path + "': " + std::strerror(errno);
        return -1;
    }
    // Gives up ownership, or the destructor would close the descriptor being returned.
    return file.release();
}

bool WriteConfinedFile(const std::string& path, std::span<const uint8_t> bytes, const std::vector<fs::path>& roots,
                       std::string_view rootsName, std::string& error) {
    const int fd = OpenConfinedForWrite(path, roots, rootsName, error);
    if (fd < 0) return false;
    struct stat opened {};
    // Device and inode are read while fd is open, since WriteAllAndClose closes it on failure as
    // well.
    const bool known = ::fstat(fd, &opened) == 0;
    if (WriteAllAndClose(fd, bytes, path, error)) return true;
    // A cut file must not pass for a whole one; only the file written here is removed.
    struct stat now {};
    if (known && ::lstat(path.c_str(), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    return false;
}

bool WriteAllAndClose(int fd, std::span<const uint8_t> bytes, const std::string& path, std::string& error) {
    FileDescriptor file(fd);
    // A write may take fewer bytes than asked: if 4 of 10 are accepted, the next call sends 6 from
    // offset 4.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error = "cannot write '" + path + "': " + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close. Releasing first keeps the destructor
    // from closing the number again.
    if (::close(file.release()) != 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
