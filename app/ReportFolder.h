#pragma once
// The folder a report writes into. Every file goes through the confined open: the folder is
// resolved once, a file that is a link is never written through, a link on the way that leads
// out of the folder is refused, and a file that is not a plain file of its own (a second hard
// link of someone else's) is left as it is.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

class ReportFolder {
public:
    /// Makes the folder if needed and resolves it; false with `error` when it cannot be used.
    bool Open(const std::filesystem::path& folder, std::string& error);

    /// A sub-folder made inside it (never a link that leads elsewhere); false with `error`.
    bool MakeFolder(const std::filesystem::path& relative, std::string& error) const;
    /// Writes `bytes` to the file `relative` inside the folder, emptied first.
    bool Write(const std::filesystem::path& relative, std::string_view bytes, std::string& error) const;

    const std::filesystem::path& path() const { return _real; }

private:
    std::filesystem::path _real;
};

}  // namespace app
