// Links planted where the program writes its own files: nothing is written through them and
// nothing outside the folder changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace planted_link {

namespace fs = std::filesystem;

// Plants a symlink named UserData in the data folder, starts the program with --profile, and
// expects a nonzero exit, an error on stderr and the link still there. One link dangles and the
// other has a real target, because an existence check that follows links sees only the second.
TEST(PlantedLinkTest, AProfileIsNeverCopiedThroughALinkInTheDataFolder) {
    program_test::ScratchFolder scratch("sw-planted-profile");
    const fs::path data = scratch.path() / "data", outside = scratch.path() / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
    const fs::path profile = fs::path(SPIREWARDEN_TEST_FIXTURES) / "save" / "guide-done.json";
    struct Case {
        const char* what;
        fs::path target;
    };
    { std::ofstream(outside / "existing") << "keep me"; }
    for (const Case& c : {Case{"a dangling link", outside / "new"}, Case{"a link to a file", outside / "existing"}}) {
        SCOPED_TRACE(c.what);
        // Removes the link itself, not its target, so create_symlink finds the name free in the
        // second case; on the first pass there is nothing to remove.
        fs::remove(data / "UserData");
        fs::create_symlink(c.target, data / "UserData");
        const program_test::Run r = program_test::RunProgram(
            "--headless --autoplay --runs 1 --seed 1 --profile '" + profile.string() + "' --data-dir '" + data.string() + "'",
            "", scratch.path());
        EXPECT_NE(r.status, 0) << r.errors;
        EXPECT_NE(r.errors.find("already holds a save"), std::string::npos) << r.errors;
        // is_symlink looks at the entry itself, so it holds for the dangling link too.
        EXPECT_TRUE(fs::is_symlink(data / "UserData"));
    }
    EXPECT_FALSE(fs::exists(outside / "new")) << "created through the dangling link";
    EXPECT_EQ(test_support::ReadFile(outside / "existing"), "keep me");
}

}  // namespace planted_link
