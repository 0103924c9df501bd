#pragma once
// The save file on disk, kept through the engine's data-file service: writes never leave a
// half-written save behind nor go through a link, and a save that cannot be read is moved
// aside, never overwritten. Copies moved aside are stamped with the game's local clock.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DataFile.h"
#include "game/core/util/LocalDateTime.h"

namespace game {

class SaveFileStore {
public:
    using ReadStatus = engine::DataFile::ReadStatus;
    using ReadResult = engine::DataFile::ReadResult;

    explicit SaveFileStore(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    /// `Path()` + ".tmp": where a save is written before it replaces the old one (beside it
    /// under a unique name when a folder sits there).
    std::string TemporaryPath() const { return _path + ".tmp"; }

    ReadResult ReadText() const;
    /// Replaces the save with `text`. On failure the old save is left as it was, the reason is
    /// put in `error` when given, and false is returned.
    bool WriteText(std::string_view text, std::string* error = nullptr) const;
    /// Moves the save to `Path()` + ".corrupt-YYYYMMDD-HHMMSS" (local time `now`), adding
    /// "-1", "-2", ... when that name is taken, so no earlier copy is ever replaced. Returns
    /// the new path, or nullopt with the reason in `error`.
    std::optional<std::string> MoveAside(const LocalDateTime& now, std::string* error = nullptr) const;

private:
    std::string _path;
};

}  // namespace game
