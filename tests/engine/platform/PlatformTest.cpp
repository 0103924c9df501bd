// Both backends keep the player's data in one place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Platform.h"

namespace {

// Both factories must arrive at the spirewarden folder under XDG_DATA_HOME, which is pointed at an
// empty temporary folder for the two calls.
TEST(PlatformTest, WindowAndHeadlessShareTheDataFolderEarlierBuildsSavedIn) {
    namespace fs = std::filesystem;
    const fs::path xdg = fs::temp_directory_path() / ("sw-xdg-" + std::to_string(::getpid()));
    fs::remove_all(xdg);
    fs::create_directories(xdg);
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const std::string window = engine::CreateSdlPlatform()->defaultDataPath();
    const std::string headless = engine::CreateHeadlessPlatform()->defaultDataPath();
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(xdg);
    EXPECT_EQ(window, (xdg / "spirewarden").string());
    EXPECT_EQ(headless, window);
}

}  // namespace
