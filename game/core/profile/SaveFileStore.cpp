#include "game/core/profile/SaveFileStore.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Makes the rename itself durable: without this a power cut right after a save can bring back
// the directory entry of the old file.
void SyncDirectory(const fs::path& directory) {
    const std::string name = directory.empty() ? std::string(".") : directory.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SaveFileStore::ReadResult SaveFileStore::ReadText() const {
    ReadResult result;
    std::error_code ec;
    if (!fs::exists(_path, ec)) {
        if (ec) {
            result.status = ReadStatus::Failed;
            result.error = ec.message();
        }
        return result;
    }
    if (!fs::is_regular_file(_path, ec)) {
        result.status = ReadStatus::Failed;
        result.error = ec ? ec.message() : "it is not a regular file";
        return result;
    }
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        result.status = ReadStatus::Failed;
        result.error = std::strerror(errno);
        return result;
    }
    result.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.status = ReadStatus::Failed;
        result.error = "read error";
        result.text.clear();
        return result;
    }
    result.status = ReadStatus::Read;
    return result;
}

bool SaveFileStore::WriteText(std::string_view text, std::string* error) const {
    const std::string temporary = TemporaryPath();
    {
        std::unique_ptr<std::FILE, FileCloser> file{std::fopen(temporary.c_str(), "wb")};
        if (!file) {
            SetError(error, fmt::format("cannot open {}: {}", temporary, std::strerror(errno)));
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                             std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
        if (!written) {
            SetError(error, fmt::format("cannot write {}: {}", temporary, std::strerror(errno)));
            file.reset();
            std::remove(temporary.c_str());
            return false;
        }
        if (std::fclose(file.release()) != 0) {
            SetError(error, fmt::format("cannot close {}: {}", temporary, std::strerror(errno)));
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, _path, ec);
    if (ec) {
        SetError(error, fmt::format("cannot replace {}: {}", _path, ec.message()));
        std::remove(temporary.c_str());
        return false;
    }
    SyncDirectory(fs::path(_path).parent_path());
    return true;
}

std::optional<std::string> SaveFileStore::MoveAside(const LocalDateTime& now, std::string* error) const {
    using namespace std::chrono;
    const LocalDateTime::Local local = now.LocalTime();
    const local_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{floor<seconds>(local - date)};
    const std::string stem =
        fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", _path, static_cast<int>(ymd.year()),
                    static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), clock.hours().count(),
                    clock.minutes().count(), clock.seconds().count());

    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string target = attempt == 0 ? stem : fmt::format("{}-{}", stem, attempt);
        // link() fails when the name exists, so an earlier copy can never be replaced, not
        // even by a second game process racing this one.
        if (::link(_path.c_str(), target.c_str()) == 0) {
            if (::unlink(_path.c_str()) != 0) {
                SetError(error, fmt::format("copied to {} but cannot remove {}: {}", target, _path,
                                            std::strerror(errno)));
                return std::nullopt;
            }
            SyncDirectory(fs::path(_path).parent_path());
            return target;
        }
        if (errno == EEXIST) continue;
        // Some file systems (FAT on removable storage) have no hard links: copy, then remove.
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
            std::error_code ec;
            if (fs::exists(target, ec)) continue;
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

}  // namespace game
