#pragma once
// One file in the data folder (the save, the preferences), read and written so that no crash,
// full disk or stale leftover can cost the player what is already on disk.
//
// Writes go to a temporary file beside the target, created exclusively and never through a
// link, flushed to the device, renamed over the target, and the folder is synced so that the
// rename itself survives a power cut. Reads never follow a link either: a link in the data
// folder is reported as unreadable. A file that cannot be read is moved aside under a new
// name, never over an earlier copy.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace engine {

class DataFile {
public:
    enum class ReadStatus { Missing, Read, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
        std::string error;
    };

    explicit DataFile(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    /// `Path()` + ".tmp": where a write goes before it replaces the file. When something that
    /// cannot be cleared safely sits there (a folder), the write takes a unique name beside it.
    std::string TemporaryPath() const { return _path + ".tmp"; }

    ReadResult ReadText() const;
    /// Replaces the file with `text`. On failure the old file is left as it was, the reason
    /// (naming the path) is put in `error` when given, and false is returned.
    bool WriteText(std::string_view text, std::string* error = nullptr) const;
    /// Moves the file to `Path()` + ".corrupt-" + `stamp`, adding "-1", "-2", ... when that
    /// name is taken. Returns the new path, or nullopt with the reason in `error`.
    std::optional<std::string> MoveAside(std::string_view stamp, std::string* error = nullptr) const;

    /// "YYYYMMDD-HHMMSS" of a local time, as used for the names of copies moved aside.
    static std::string Stamp(const LocalDateTime& now);

private:
    std::string _path;
};

}  // namespace engine
