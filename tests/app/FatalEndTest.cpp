// An exception that escapes everything ends the program through FatalEnd: the log says what it
// was, the game is told it is closing (so the profile saves) and the status is 70, not an abort.
#include "app/FatalEnd.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/platform/Application.h"

namespace {
namespace fs = std::filesystem;

TEST(FatalEndDeathTest, AnEscapedExceptionSavesAndEndsWithItsOwnStatus) {
    // Forked where it stands, so the child writes to the marker named here.
    GTEST_FLAG_SET(death_test_style, "fast");
    const fs::path marker = fs::temp_directory_path() / ("sw-fatal-saved-" + std::to_string(::getpid()));
    fs::remove(marker);
    EXPECT_EXIT(
        {
            app::FatalEnd::Install();
            engine::Application::OnFocusChanged.Add([&](bool focused) {
                if (!focused) std::fclose(std::fopen(marker.c_str(), "w"));  // where the game saves
            });
            std::thread([] { throw std::runtime_error("a frame fell over"); }).join();
        },
        testing::ExitedWithCode(app::FatalEnd::kExitStatus), "a frame fell over");
    EXPECT_TRUE(fs::exists(marker)) << "the focus loss that saves the profile was raised";
    fs::remove(marker);
}

}  // namespace
