#pragma once
// Writing a file whose path came from outside so that it stays inside the folders allowed for
// it: links on the way are resolved before the check, the file itself is never opened through
// a link, and a file that is not a plain file of its own (a device, a second hard link) is left
// untouched.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Creates the folder of `path` if needed and opens the file for writing, emptied. `roots` are
/// the allowed folders with their links already resolved; `rootsName` names them in the error
/// ("/tmp and the data folder"). Returns the descriptor, or -1 with the reason in `error`.
int OpenConfinedForWrite(const std::string& path, const std::vector<std::filesystem::path>& roots,
                         std::string_view rootsName, std::string& error);

/// Writes all of `bytes` to `fd` and closes it (also on failure); false with the reason.
bool WriteAllAndClose(int fd, std::span<const uint8_t> bytes, const std::string& path, std::string& error);

/// The whole write, confined as OpenConfinedForWrite: opens, writes all of `bytes`, closes. A
/// write that fails part way (a full disk) leaves no empty or cut file behind. False with the
/// reason in `error`.
bool WriteConfinedFile(const std::string& path, std::span<const uint8_t> bytes,
                       const std::vector<std::filesystem::path>& roots, std::string_view rootsName, std::string& error);

/// `real` is `folder` or lies below it (both already resolved).
bool WithinFolder(const std::filesystem::path& real, const std::filesystem::path& folder);
/// Whether `path` lies inside `folder` and is not the folder itself (by components, no disk access).
bool StrictlyWithinFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace engine
