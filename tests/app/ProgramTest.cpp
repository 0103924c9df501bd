// Drives the real program through its command line and automation console.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
// Runs the program through the shell, feeds it a prepared standard input and checks its exit
// status and output lines. RunProgram returns after the child has ended, so the tests parse the
// collected answers by index.
struct Result {
    int status = -1;
    std::vector<std::string> lines;
};

Result RunProgram(const std::string& args, const std::string& input = {}) {
    namespace fs = std::filesystem;
    // Named by process id alone, so calls in one process share the folder and must not overlap;
    // removing it at the end gives the next call empty data.
    fs::path dir = fs::temp_directory_path() / ("sw-program-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path in = dir / "in.txt";
    std::ofstream(in) << input;
    std::string cmd = std::string(SPIREWARDEN_BINARY) + " " + args + " --data-dir " + (dir / "data").string() +
                      " < " + in.string() + " 2>/dev/null";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[65536];
    std::string all;
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    int st = ::pclose(p);
    // pclose returns a wait status, not an exit code, so it has to be unpacked; -1 means no normal
    // exit.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t start = 0;
    while (start < all.size()) {
        size_t nl = all.find('\n', start);
        // A last line without a newline still counts: "a\nb" gives two lines, "a\n" gives one.
        if (nl == std::string::npos) nl = all.size();
        r.lines.push_back(all.substr(start, nl - start));
        start = nl + 1;
    }
    fs::remove_all(dir);
    return r;
}
}  // namespace

TEST(ProgramTest, CommandLineFollowsUnixConventions) {
    struct Case {
        const char* args;
        int status;
    };
    // RunProgram appends its own --data-dir, so the bare case reaches the program with the option
    // twice and one path.
    for (Case c : {Case{"--help", 0}, Case{"--version", 0}, Case{"--bogus", 2}, Case{"--seed notanumber", 2},
                   Case{"--demo -1", 2}, Case{"--data-dir", 2}, Case{"--max-fps -1", 2}, Case{"--max-fps 1001", 2},
                   Case{"--max-fps fast", 2}, Case{"--headless --max-fps 30", 2}}) {
        EXPECT_EQ(RunProgram(c.args).status, c.status) << c.args;
    }
    Result v = RunProgram("--version");
    ASSERT_FALSE(v.lines.empty());
    EXPECT_EQ(v.lines[0].rfind("spirewarden ", 0), 0u);
}

TEST(ProgramTest, ConsoleAnswersEveryLineAndGoesOnAfterBadCommands) {
    Result r = RunProgram("--headless --console",
                   "{\"cmd\":\"step\",\"frames\":30}\n"
                   "this is not json\n"
                   "{\"cmd\":\"warp\"}\n"
                   "{\"frames\":3}\n"
                   "{\"cmd\":\"state\"}\n"
                   "{\"cmd\":\"quit\"}\n"
                   "{\"cmd\":\"state\"}\n");
    EXPECT_EQ(r.status, 0);
    // Seven lines go in and six answers come out: quit is answered, the state after it is not.
    ASSERT_EQ(r.lines.size(), 6u) << "nothing is read after quit";
    auto answer = [&](size_t i) { return nlohmann::json::parse(r.lines[i]); };
    EXPECT_TRUE(answer(0)["ok"].get<bool>());
    EXPECT_EQ(answer(0)["frame"], 30);
    for (size_t i : {1u, 2u, 3u}) {
        EXPECT_FALSE(answer(i)["ok"].get<bool>()) << r.lines[i];
        EXPECT_FALSE(answer(i)["error"].get<std::string>().empty());
    }
    EXPECT_NE(r.lines[2].find("warp"), std::string::npos) << "the error names the unknown command";
    auto state = answer(4);
    // Still 30, not 33: the line with "frames" but no "cmd" advanced nothing.
    EXPECT_EQ(state["frame"], 30);
    // 30 frames at 60 a second make 0.5 seconds.
    EXPECT_NEAR(state["time"]["real"].get<double>(), 0.5, 1e-6);
}

TEST(ProgramTest, HeadlessDemoFinishesAndReportsItsFrames) {
    Result r = RunProgram("--headless --demo 2");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    // Only the last line has to be the JSON summary; 120 frames are two seconds at that same rate.
    auto summary = nlohmann::json::parse(r.lines.back());
    EXPECT_EQ(summary["frames"], 120);
}
