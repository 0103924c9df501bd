// Where a screenshot may be written, with real symbolic links: a link inside /tmp or the data
// folder never carries the file out of them, and the file itself is never written through one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Application.h"
#include "engine/render/Screenshot.h"
#include "tests/support/TextFiles.h"

namespace {
using test_support::ReadFile;
namespace fs = std::filesystem;

// A scratch folder under /tmp (the allowed one) and a folder outside every allowed place.
class ScreenshotLinkTest : public testing::Test {
protected:
    // The links planted here each lead to a different way out: two to a folder, one to a file not
    // there yet, one to a file with content, and one that stays inside the scratch folder.
    // googletest runs this anew before each test, so no test sees another's files.
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        const std::string pid = std::to_string(::getpid());
        scratch = fs::path("/tmp") / ("sw-shot-links-" + pid);
        outside = fs::current_path() / ("sw-shot-outside-" + pid);
        // `rfind` from position 0 matches only at the start of the path. A target under /tmp would
        // itself be an allowed place, and the refusals expected below would prove nothing.
        if (outside.string().rfind("/tmp/", 0) == 0) GTEST_SKIP() << "the build folder is under /tmp";
        fs::remove_all(scratch);
        fs::remove_all(outside);
        fs::create_directories(scratch / "data");
        fs::create_directories(outside);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test looks at it.
        std::ofstream(outside / "existing.png") << "keep me";
        fs::create_directory_symlink(outside, scratch / "out");
        fs::create_directory_symlink(outside, scratch / "data" / "shots");
        // The target does not exist. An open that follows the link and may create files would make
        // new.png in the outside folder.
        fs::create_symlink(outside / "new.png", scratch / "dangling.png");
        fs::create_symlink(outside / "existing.png", scratch / "existing.png");
        fs::create_directory_symlink(scratch / "data", scratch / "datalink");
        // The data path is a setting of the whole process, so each test hands back the one it
        // found.
        savedData = engine::Application::persistentDataPath();
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(savedData);
        // `remove_all` deletes a link itself and not what it points to, so the outside folder
        // needs its own call.
        fs::remove_all(scratch);
        fs::remove_all(outside);
    }
    fs::path scratch, outside;
    std::string savedData;
};

TEST_F(ScreenshotLinkTest, LinkedFoldersAndLinkedFilesAreRefused) {
    struct Case {
        const char* file;      // under the scratch folder
        const char* dataDir;   // under the scratch folder
        const char* mentions;  // nullptr: opened
    };
    // The first four must open, the rest must be refused. For example out/shot.png reads as a path
    // under /tmp, yet out leads to the outside folder, so the file would land there.
    const Case cases[] = {
        {"plain.png", "data", nullptr},
        {"new/deeper/shot.png", "data", nullptr},
        {"data/shot.png", "data", nullptr},
        {"datalink/shot.png", "datalink", nullptr},  // the data folder itself may be reached by a link
        {"out/shot.png", "data", "symbolic link"},
        {"out/newdir/shot.png", "data", "symbolic link"},
        {"data/shots/shot.png", "data", "symbolic link"},
        {"dangling.png", "data", "symbolic link"},
        {"existing.png", "data", "symbolic link"},
    };
    for (const Case& c : cases) {
        // Set for each case, because the case of the linked data folder needs another path than
        // the rest.
        engine::Application::SetPersistentDataPath((scratch / c.dataDir).string());
        const std::string path = (scratch / c.file).string();
        std::string error;
        const int fd = engine::OpenScreenshotFile(path, error);
        if (fd >= 0) ::close(fd);
        if (!c.mentions) {
            EXPECT_GE(fd, 0) << c.file << ": " << error;
            // `symlink_status` looks at the name itself. Plain `is_regular_file(path)` would
            // follow a link and accept the file behind it.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << c.file;
        } else {
            EXPECT_LT(fd, 0) << c.file;
            EXPECT_NE(error.find(c.mentions), std::string::npos) << c.file << ": " << error;
        }
    }
    // Nothing reached the folder outside, not even an empty file or folder.
    EXPECT_FALSE(fs::exists(outside / "shot.png"));
    // new/deeper/shot.png shows that absent folders get made. This one checks that none is made
    // through a link before the refusal.
    EXPECT_FALSE(fs::exists(outside / "newdir"));
    EXPECT_FALSE(fs::exists(outside / "new.png"));
    // An open that truncates would empty this file even if nothing was written afterwards, so the
    // content is compared and not just its presence.
    EXPECT_EQ(ReadFile(outside / "existing.png"), "keep me");
}

TEST_F(ScreenshotLinkTest, AFileWithASecondNameIsLeftAsItIs) {
    std::error_code ec;
    // Hard links cannot cross file systems, and /tmp is often one of its own. The `error_code`
    // form reports that without throwing, and the test is skipped.
    fs::create_hard_link(outside / "existing.png", scratch / "hard.png", ec);
    if (ec) GTEST_SKIP() << "no hard link across these folders: " << ec.message();
    engine::Application::SetPersistentDataPath((scratch / "data").string());
    std::string error;
    EXPECT_LT(engine::OpenScreenshotFile((scratch / "hard.png").string(), error), 0);
    // Both names stand for one file, so damage done through hard.png would show here.
    EXPECT_EQ(ReadFile(outside / "existing.png"), "keep me") << error;
}

// The same through the real window: the refused shot is answered and the next one is taken.
TEST_F(ScreenshotLinkTest, TheWindowRefusesALinkedFolderAndGoesOn) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path linked = scratch / "out" / "shot.png", plain = scratch / "plain.png";
    // The subshell plays the user: it waits two seconds, asks for the refused shot, then for the
    // good one, and quits half a second later. Standard error goes to a file, so the pipe read
    // below carries only standard output.
    const std::string cmd = "( sleep 2; echo '{\"cmd\":\"screenshot\",\"file\":\"" + linked.string() +
                            "\"}'; echo '{\"cmd\":\"screenshot\",\"file\":\"" + plain.string() +
                            "\"}'; sleep 0.5; echo '{\"cmd\":\"quit\"}' ) | SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                            "'-screen 0 1280x1024x24' " +
                            std::string(SPIREWARDEN_BINARY) + " --console --data-dir " + (scratch / "data").string() +
                            " 2>" + (scratch / "stderr.txt").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // A pipeline's status is that of its last command, here xvfb-run with the program, and not
    // that of the subshell feeding it.
    EXPECT_EQ(::pclose(p), 0) << out;
    const size_t nl = out.find('\n');
    ASSERT_NE(nl, std::string::npos) << out;
    const auto refused = nlohmann::json::parse(out.substr(0, nl), nullptr, false);
    // The second line runs from `nl + 1` up to the next newline. With "ab\ncd\n", `nl` is 2 and
    // the next newline 5, so 5 - 2 - 1 = 2 characters are taken.
    const auto taken = nlohmann::json::parse(out.substr(nl + 1, out.find('\n', nl + 1) - nl - 1), nullptr, false);
    EXPECT_EQ(refused["ok"], false) << out;
    EXPECT_NE(refused.value("error", "").find("symbolic link"), std::string::npos) << out;
    EXPECT_EQ(taken["ok"], true) << out;
    EXPECT_FALSE(fs::exists(outside / "shot.png"));
    EXPECT_GT(fs::file_size(plain), 1000u);
}

// A shot the disk has no room for (a file-size limit on the program) is refused and leaves no
// empty or cut file behind to pass for a picture.
TEST_F(ScreenshotLinkTest, AShotThatDoesNotFitOnTheDiskLeavesNoFileBehind) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v prlimit >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xvfb-run and prlimit";
    const fs::path shot = scratch / "full.png";
    // A write past the file-size limit raises SIGXFSZ, which by default kills the process. The
    // empty trap ignores it, and ignored signals stay ignored in the programs started from that
    // shell, so the write fails with an error the program can answer. `prlimit` stands after
    // xvfb-run, so the limit of 4096 bytes binds the program and not the X server.
    const std::string cmd = "( sleep 2; echo '{\"cmd\":\"screenshot\",\"file\":\"" + shot.string() +
                            "\"}'; echo '{\"cmd\":\"quit\"}' ) | { trap '' XFSZ; SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                            "'-screen 0 1280x1024x24' prlimit --fsize=4096 " +
                            std::string(SPIREWARDEN_BINARY) + " --console --data-dir " + (scratch / "data").string() +
                            " 2>" + (scratch / "stderr.txt").string() + "; }";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
    const auto answer = nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
    EXPECT_EQ(answer["ok"], false) << out << ReadFile(scratch / "stderr.txt");
    EXPECT_NE(answer.value("error", "").find("cannot write"), std::string::npos) << out;
    // The size in the message is worked out only when the check fails, so `file_size` is not
    // called on an absent file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(shot))) << "left behind: " << fs::file_size(shot) << " bytes";
}

}  // namespace
