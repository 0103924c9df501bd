#pragma once
// The game's content folder in the source tree, which the content tests read as shipped.
#include <filesystem>

namespace test_support {
inline const std::filesystem::path kContent = SPIREWARDEN_CONTENT_DIR;
}
