// How a windowed run starts and ends on machines without a display or a sound card, and how a
// demo in a window ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace {
using test_support::Occurrences;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The text goes straight to env, so it may be a NAME=value pair or "-u NAME" to unset one. timeout
// stands outermost and turns a hung run into status 124, and -a lets xvfb-run pick a free display
// number.
std::string InWindow(const std::string& environment) {
    return "timeout 60 env " + environment + " xvfb-run -a -s '-screen 0 1280x1024x24' " SPIREWARDEN_BINARY;
}

// Each test gets its own fixture and so its own scratch folder, which holds the input, the error
// output and the data of its run.
class WindowRunTest : public testing::Test {
protected:
    // RunProgram puts the program's path first; these runs need a wrapper before it.
    program_test::Run Run(const std::string& launcher, const std::string& args) {
        const std::filesystem::path in = scratch.path() / "stdin.txt";
        const std::filesystem::path err = scratch.path() / "stderr.txt";
        // An empty file as standard input gives the program an immediate end of input, so it
        // cannot wait on the terminal the tests run from.
        std::ofstream(in) << "";
        const std::string cmd = launcher + " " + args + " --data-dir '" + (scratch.path() / "data").string() +
                                "' < '" + in.string() + "' 2> '" + err.string() + "'";
        program_test::Run r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::string all;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
        // Called only after the output is read to its end; waiting first could hang on a program
        // blocked by a full pipe.
        const int st = ::pclose(p);
        // An end by signal has no exit code and becomes -1, which cannot be mistaken for success.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.lines = program_test::SplitLines(all);
        std::ifstream e(err);
        r.errors.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return r;
    }
    // Only the last output line counts as the summary. Checking is_object first matters because
    // value() throws on anything that is not an object.
    static bool Finished(const program_test::Run& r) {
        if (r.lines.empty()) return false;
        const auto summary = nlohmann::json::parse(r.lines.back(), nullptr, false);
        return summary.is_object() && summary.value("demo", "") == "finished";
    }
    program_test::ScratchFolder scratch{"sw-window-run"};
};

TEST_F(WindowRunTest, WithoutADisplayItSaysSoAndRunsHeadless) {
    // Unsetting all three variables keeps a desktop session or a preset video driver on the test
    // machine from supplying a display.
    const program_test::Run r =
        Run("timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " SPIREWARDEN_BINARY, "--demo 0.5");
    EXPECT_EQ(r.status, 0) << "124 is the timeout of a run that never ends\n" << r.errors;
    EXPECT_NE(r.errors.find("no display"), std::string::npos) << r.errors;
    EXPECT_TRUE(Finished(r)) << r.errors;
}

TEST_F(WindowRunTest, ADemoInAWindowEndsAfterItsSeconds) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // The dummy driver takes sound out of the picture, so this run depends on the window alone.
    const program_test::Run r = Run(InWindow("SDL_AUDIODRIVER=dummy"), "--demo 1");
    EXPECT_EQ(r.status, 0) << "124 is the timeout of a run that never ends\n" << r.errors;
    EXPECT_TRUE(Finished(r)) << r.errors;
}

TEST_F(WindowRunTest, WithoutASoundCardOnlyOurOneWarningIsPrinted) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct stat st {};
    // With a sound card present the warning would not be due, so the test applies only where
    // /dev/snd is absent.
    if (::stat("/dev/snd", &st) == 0) GTEST_SKIP() << "this machine has a sound card";
    // A driver preset in the environment, such as dummy, would hide the missing card, so the
    // variable is removed.
    const program_test::Run r = Run(InWindow("-u SDL_AUDIODRIVER"), "--demo 0.5");
    EXPECT_EQ(r.status, 0) << r.errors;
    // The ALSA library starts its own messages with this prefix; none may reach the player beside
    // the program's single line.
    EXPECT_EQ(Occurrences(r.errors, "ALSA lib"), 0u) << r.errors;
    EXPECT_EQ(Occurrences(r.errors, "runs without sound"), 1u) << r.errors;
}

}  // namespace
