#include "game/core/profile/SaveFileStore.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/platform/DataFile.h"

namespace game {

SaveFileStore::ReadResult SaveFileStore::ReadText() const {
    engine::DataFile::ReadResult file = engine::DataFile(_path).ReadText();
    ReadResult result;
    result.text = std::move(file.text);
    result.error = std::move(file.error);
    switch (file.status) {
        case engine::DataFile::ReadStatus::Missing: result.status = ReadStatus::Missing; break;
        case engine::DataFile::ReadStatus::Read: result.status = ReadStatus::Read; break;
        case engine::DataFile::ReadStatus::Failed: result.status = ReadStatus::Failed; break;
    }
    return result;
}

bool SaveFileStore::WriteText(std::string_view text, std::string* error) const {
    return engine::DataFile(_path).WriteText(text, error);
}

std::optional<std::string> SaveFileStore::MoveAside(const LocalDateTime& now, std::string* error) const {
    using namespace std::chrono;
    const LocalDateTime::Local local = now.LocalTime();
    const local_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> clock{floor<seconds>(local - date)};
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(ymd.year()),
                                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                          clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    return engine::DataFile(_path).MoveAside(stamp, error);
}

}  // namespace game
