// The console under a flood: a hundred thousand lines, most of them commands the game takes
// (it plays, saves, draws and answers state in between), the rest broken JSON, wrong fields,
// megabyte-long lines and raw bytes. Every line gets exactly one answer, each a JSON object, in
// order; the game ends cleanly when its input does (in the sanitized tree, with no leak). The
// longest wait between two answers is printed, not asserted: timings belong to benchmarks.
//
// SPIREWARDEN_FLOOD_LINES sets the number of lines (default 100000).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/LiveProgram.h"
#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using program_test::LiveProgram;
using Clock = LiveProgram::Clock;
using std::chrono::duration;

enum class Kind { valid, malformed, huge, binary };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::valid: return "valid";
        case Kind::malformed: return "malformed";
        case Kind::huge: return "huge";
        case Kind::binary: return "binary";
    }
    return "?";
}

struct Flood {
    std::vector<std::string> lines;
    std::vector<Kind> kinds;
};

// Commands the game takes, in and out of battle; each answers at once or within a frame or two.
const char* const kValid[] = {
    R"({"cmd":"state"})",
    R"({"cmd":"help"})",
    R"({"cmd":"clock"})",
    R"({"cmd":"step","frames":1})",
    R"({"cmd":"step","frames":2})",
    R"({"cmd":"find","path":"MainUI/**/Play"})",
    R"({"cmd":"find","path":"**/Title"})",
    R"({"cmd":"click","path":"MainUI/**/Play"})",
    R"({"cmd":"click","path":"ChooseUI/**/First/**/Btn"})",
    R"({"cmd":"click","path":"ReviveUI/**/SRevive"})",
    R"({"cmd":"click","path":"FailureUI/**/Back"})",
    R"({"cmd":"click","path":"GamingUI/**/PauseBtn"})",
    R"({"cmd":"click","path":"GamePause/**/Resume"})",
    R"({"cmd":"key","key":"Escape"})",
    R"({"cmd":"hurt","damage":3})",
    R"({"cmd":"card","id":1})",
    R"({"cmd":"card","id":2})",
    R"({"cmd":"ads"})",
    R"({"cmd":"review"})",
    R"({"cmd":"stepuntil","screen":"ChooseUI","seconds":0.05})",
    R"({"cmd":"clock","set":"2026-07-01T10:00:00+02:00"})",
    R"({"cmd":"focus","lost":false})",
};

const char* const kMalformed[] = {
    R"({"cmd":"state")",
    R"({"cmd":)",
    R"({"cmd":"nosuchcommand"})",
    R"({"cmd":7})",
    R"({"cmd":null})",
    R"({})",
    R"([])",
    R"("state")",
    R"(42)",
    R"({"cmd":"step"})",
    R"({"cmd":"step","frames":-1})",
    R"({"cmd":"step","frames":1.5})",
    R"({"cmd":"step","frames":1,"seconds":1})",
    R"({"cmd":"step","seconds":1e400})",
    R"({"cmd":"find"})",
    R"({"cmd":"find","path":7})",
    R"({"cmd":"click","path":""})",
    R"({"cmd":"click","path":"***/**/*"})",
    R"({"cmd":"focus","lost":"yes"})",
    R"({"cmd":"hurt","damage":-1})",
    R"({"cmd":"hurt","damage":"lots"})",
    R"({"cmd":"card","id":99999})",
    R"({"cmd":"card","id":"x"})",
    R"({"cmd":"clock","set":"yesterday"})",
    R"({"cmd":"clock","set":"2026-02-30T00:00:00Z"})",
    R"({"cmd":"ads","mode":"sideways"})",
    R"({"cmd":"ads","action":"close"})",
    R"({"cmd":"review","answer":"maybe"})",
    R"({"cmd":"stepuntil"})",
    R"({"cmd":"stepuntil","gameType":"Nowhere"})",
    R"({"cmd":"key","key":"NoSuchKey"})",
    R"({"cmd":"state","cmd":"help"})",
    R"({"cmd":"st\u0000ate"})",
    R"({"cmd":"\ud800"})",
    R"(nul)",
    R"({"a":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
};

Flood MakeFlood(size_t count, std::mt19937& random) {
    Flood flood;
    flood.lines.reserve(count);
    flood.kinds.reserve(count);
    const size_t hugeEvery = std::max<size_t>(count / 40, 1);  // about forty megabyte lines in all
    for (size_t i = 0; i < count; ++i) {
        const unsigned roll = random() % 100;
        if (i % hugeEvery == hugeEvery / 2) {
            const size_t size = (1u << 20) + random() % 4096;
            std::string line;
            switch (random() % 3) {
                case 0: line = R"({"cmd":"find","path":")" + std::string(size, 'a') + R"("})"; break;
                case 1: line = R"({"cmd":"state","pad":")" + std::string(size, 'x') + R"("})"; break;
                default: line = R"({"cmd":"click","list":[)" + std::string(size / 2, '1') + "]"; break;
            }
            flood.lines.push_back(std::move(line));
            flood.kinds.push_back(Kind::huge);
        } else if (roll < 70) {
            // Saves are the slow valid commands (they reach the disk); a few of them go in.
            if (random() % 500 == 0)
                flood.lines.emplace_back(R"({"cmd":"focus","lost":true})");
            else
                flood.lines.emplace_back(kValid[random() % std::size(kValid)]);
            flood.kinds.push_back(Kind::valid);
        } else if (roll < 88) {
            flood.lines.emplace_back(kMalformed[random() % std::size(kMalformed)]);
            flood.kinds.push_back(Kind::malformed);
        } else {
            std::string line(1 + random() % 300, '\0');
            for (char& c : line) {
                c = static_cast<char>(random() % 256);
                if (c == '\n') c = '\x01';
            }
            line[0] = static_cast<char>(0x80 | (random() % 128));  // never a blank line
            flood.lines.push_back(std::move(line));
            flood.kinds.push_back(Kind::binary);
        }
    }
    return flood;
}

long RssKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

TEST(ConsoleFloodTest, EveryLineOfAFloodGetsOneAnswerAndTheGameEndsCleanly) {
    const char* wanted = std::getenv("SPIREWARDEN_FLOOD_LINES");
    const size_t count = wanted && *wanted ? std::strtoul(wanted, nullptr, 10) : 100000;
    program_test::ScratchFolder scratch("sw-console-flood");
    std::mt19937 random(16);
    const Flood flood = MakeFlood(count, random);

    LiveProgram game("--headless --console --data-dir '" + (scratch.path() / "data").string() + "'",
                     scratch.path() / "stderr.txt");
    ASSERT_TRUE(game.started());
    // The menu first, so the flood meets the screens, then a battle, as a player does.
    game.Send(R"({"cmd":"stepuntil","screen":"MainUI","gameType":"Main"})" "\n");
    ASSERT_EQ(game.ReadLines(1, Clock::now() + std::chrono::seconds(60)), 1u) << game.partial();

    std::thread writer([&] {
        for (const std::string& line : flood.lines)
            if (!game.Send(line) || !game.Send("\n")) break;
        game.CloseInput();
    });
    long rssEarly = -1, rssLate = -1;
    const Clock::time_point floodStart = Clock::now();
    while (game.lines().size() < count + 1) {
        const size_t before = game.lines().size();
        game.ReadLines(before + 1, Clock::now() + std::chrono::seconds(120));
        if (game.lines().size() == before) break;  // ended, or silent for two minutes
        if (rssEarly < 0 && game.lines().size() > count / 10) rssEarly = RssKilobytes(game.pid());
        if (rssLate < 0 && game.lines().size() > count / 10 * 9) rssLate = RssKilobytes(game.pid());
    }
    writer.join();
    game.ReadToEnd();
    const int status = game.Wait();
    const double seconds = duration<double>(Clock::now() - floodStart).count();
    std::ifstream errorsFile(scratch.path() / "stderr.txt");
    const std::string errors(std::istreambuf_iterator<char>(errorsFile), {});

    EXPECT_EQ(status, 0) << errors.substr(0, 4000);
    for (const char* fault : {"runtime error:", "Sanitizer"})  // what the sanitized tree reports
        EXPECT_EQ(errors.find(fault), std::string::npos) << errors.substr(errors.find(fault), 4000);
    ASSERT_EQ(game.lines().size(), count + 1) << "one answer per line; then: " << game.partial().substr(0, 200);
    EXPECT_TRUE(game.partial().empty());

    // Every answer is an object with "ok"; a valid command is refused only for the game's state
    // (no battle, no screen), never as a bad line, and a broken line is never taken.
    size_t refusedValid = 0, worstAt = 0, worstOtherAt = 0;
    double worstGap = 0, worstOtherGap = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& line = game.lines()[i + 1];
        const ordered_json answer = ordered_json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object() && answer.contains("ok")) << "line " << i << " (" << NameOf(flood.kinds[i])
                                                                 << "): " << line.substr(0, 300);
        if (flood.kinds[i] == Kind::valid && answer["ok"] != true) {
            ++refusedValid;
            const std::string error = answer.value("error", "");
            EXPECT_EQ(error.find("not valid JSON"), std::string::npos) << flood.lines[i] << " -> " << error;
        }
        if (flood.kinds[i] == Kind::binary) {
            EXPECT_EQ(answer["ok"], false) << line.substr(0, 300);
        }
        const double gap = duration<double>(game.arrivals()[i + 1] - game.arrivals()[i]).count();
        if (gap > worstGap) worstGap = gap, worstAt = i;
        // A save waits for the disk (fsync) by design; the rest is the console's own time.
        if (flood.lines[i].find(R"("lost":true)") == std::string::npos && gap > worstOtherGap)
            worstOtherGap = gap, worstOtherAt = i;
    }
    std::cout << "flood: " << count << " lines answered in " << seconds << " s; longest wait between answers "
              << worstGap * 1000 << " ms, before the answer to line " << worstAt << " ("
              << NameOf(flood.kinds[worstAt]) << ": " << flood.lines[worstAt].substr(0, 60) << "); leaving out the saves "
              << worstOtherGap * 1000 << " ms, before line " << worstOtherAt << " (" << NameOf(flood.kinds[worstOtherAt])
              << ": " << flood.lines[worstOtherAt].substr(0, 60) << "); valid commands "
              << "refused for the game's state: " << refusedValid << "; resident memory " << rssEarly << " kB at a tenth, "
              << rssLate << " kB at nine tenths" << std::endl;
}

}  // namespace
