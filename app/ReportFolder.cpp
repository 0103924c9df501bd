/*
 * Keeps a report's output inside one folder. Open must succeed first: it stores the folder's
 * canonical path, to which the other two methods join their relative paths. Write then leaves the
 * opening of the file to the confined open, with that path as its one root.
 */
#include "app/ReportFolder.h"

#include <span>
#include <vector>

#include "engine/platform/ConfinedFile.h"

namespace app {

namespace fs = std::filesystem;

bool ReportFolder::Open(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) _real = fs::canonical(folder, ec);
    if (ec) {
        error = "cannot use report folder '" + folder.string() + "': " + ec.message();
        return false;
    }
    return true;
}

bool ReportFolder::MakeFolder(const fs::path& relative, std::string& error) const {
    const fs::path wanted = _real / relative;
    std::error_code ec;
    fs::create_directories(wanted, ec);
    const fs::path real = ec ? fs::path() : fs::canonical(wanted, ec);
    // The stored root is already canonical, so the two paths match when nothing below it is a
    // link; a relative path holding ".." makes them differ too and is refused.
    if (ec || real != wanted) {
        error = ec ? "cannot make the folder '" + wanted.string() + "': " + ec.message()
                   : "'" + wanted.string() + "' is a link that leads out of the report folder; it is not used";
        return false;
    }
    return true;
}

bool ReportFolder::Write(const fs::path& relative, std::string_view bytes, std::string& error) const {
    const std::string file = (_real / relative).string();
    const int fd = engine::OpenConfinedForWrite(file, std::vector<fs::path>{_real}, "the report folder", error);
    if (fd < 0) return false;
    return engine::WriteAllAndClose(fd, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), file, error);
}

}  // namespace app
