/*
 * Reads, replaces and sets aside the one file at _path. Each call builds its own engine::DataFile,
 * so the store holds no state but the path.
 */
#include "game/core/profile/SaveFileStore.h"

#include <fmt/format.h>

#include <chrono>

namespace game {

SaveFileStore::ReadResult SaveFileStore::ReadText() const { return engine::DataFile(_path).ReadText(); }

bool SaveFileStore::WriteText(std::string_view text, std::string* error) const {
    return engine::DataFile(_path).WriteText(text, error);
}

std::optional<std::string> SaveFileStore::MoveAside(const LocalDateTime& now, std::string* error) const {
    using namespace std::chrono;
    const LocalDateTime::Local local = now.LocalTime();
    const local_days date = floor<days>(local);
    // Flooring to days splits the date from the time of day, and flooring to seconds drops any
    // finer part. Zero padding keeps the stamp's parts aligned, so 7:08:09 gives 070809.
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{floor<seconds>(local - date)};
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(ymd.year()),
                                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                          clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    return engine::DataFile(_path).MoveAside(stamp, error);
}

}  // namespace game
