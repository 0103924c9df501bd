// The analytics database when the game starts on a full disk or in a read-only data folder and
// room comes back while it runs: the database a first session left is healthy, so it is never
// moved aside nor replaced by an empty one; the events of the meantime wait and are written
// once they can be, in the same file, after the rows it had.
// "Full" is a file-size limit on the program (prlimit), "read-only" the folder's mode with the
// program running as a user the mode binds (nobody, when root runs it).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/LiveProgram.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/AnalyticsRows.h"
#include "tests/support/ProgramLines.h"
#include "tests/support/TextFiles.h"

namespace analytics_starve {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using program_test::LiveProgram;
using testing_support::ReadAnalyticsRows;

// The rows of the main file alone, read without making any file beside it (root could, even in
// a read-only folder, and the game would then find them there).
size_t RowsInMainFile(const std::string& path) {
    sqlite3* db = nullptr;
    size_t n = 0;
    if (sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM events", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = static_cast<size_t>(sqlite3_column_int64(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return n;
}

bool ToolThere(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

class AnalyticsStarveTest : public testing::Test {
protected:
    fs::path DataDir() const { return scratch.path() / "data"; }
    std::string Database() const { return (DataDir() / "analytics.sqlite").string(); }
    size_t SetAside() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(DataDir())) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
        return n;
    }

    // The starved game: `prefix` starts it starved, `feed` gives the room back while it runs.
    void Run(const std::string& prefix, const std::function<void(pid_t)>& feed) {
        // A first session leaves a healthy database (closed, so its WAL is folded in).
        program_test::StartPastTheGuide(DataDir());
        const program_test::Run first = program_test::RunProgram(
            "--headless --console --data-dir '" + DataDir().string() + "'",
            "{\"cmd\":\"stepuntil\",\"screen\":\"MainUI\",\"gameType\":\"Main\"}\n{\"cmd\":\"quit\"}\n", scratch.path());
        ASSERT_EQ(first.status, 0) << first.errors;
        const size_t had = ReadAnalyticsRows(Database()).size();
        ASSERT_GT(had, 0u);
        // A reader cannot fold the WAL in, so it leaves the (empty) side files behind; a game
        // finding them would not need to make them, which is what the starving is to refuse.
        fs::remove(Database() + "-wal");
        fs::remove(Database() + "-shm");
        if (::geteuid() == 0) ASSERT_EQ(std::system(("chown -R 65534:65534 '" + DataDir().string() + "'").c_str()), 0);
        starve();

        const fs::path errors = scratch.path() / "stderr.txt";
        LiveProgram game("--headless --console --data-dir '" + DataDir().string() + "'", errors, prefix);
        size_t sent = 0;
        auto Do = [&](std::string line) {
            if (line.empty() || line.back() != '\n') line += "\n";
            game.Send(line);
            const size_t index = sent++;
            if (game.ReadLines(index + 1, LiveProgram::Clock::now() + std::chrono::seconds(60)) <= index) return ordered_json();
            return ordered_json::parse(game.lines()[index], nullptr, false);
        };
        ASSERT_EQ(Do(R"({"cmd":"stepuntil","screen":"MainUI","gameType":"Main"})")["ok"], true) << test_support::ReadFile(errors);
        ASSERT_EQ(Do(R"({"cmd":"click","path":"MainUI/**/Play"})")["ok"], true);
        ASSERT_EQ(Do(R"({"cmd":"stepuntil","gameType":"Gameing","battle":true})")["ok"], true);
        Do(test_support::kFocusLost);  // the analytics flush (the save fails too, and says so)

        EXPECT_EQ(SetAside(), 0u) << "a healthy database is never moved aside";
        EXPECT_EQ(RowsInMainFile(Database()), had) << "the database keeps every row it had";

        feed(game.pid());
        Do(test_support::kFocusLost);
        const auto rows = ReadAnalyticsRows(Database());
        EXPECT_GT(rows.size(), had);
        EXPECT_EQ(ReadAnalyticsRows(Database(), "session = 2 AND name = 'Level_Enter' AND service = 'event'").size(), 1u)
            << "the run's start, recorded while starved, is written after the first session's rows";
        Do(test_support::kQuit);
        game.CloseInput();
        game.ReadToEnd();
        EXPECT_EQ(game.Wait(), 0) << test_support::ReadFile(errors);
        const std::string log = test_support::ReadFile(errors);
        EXPECT_EQ(test_support::Occurrences(log, "cannot be written right now"), 1u) << log;
        EXPECT_EQ(log.find("kept it as"), std::string::npos) << log;
        EXPECT_EQ(SetAside(), 0u);
    }

    std::function<void()> starve = [] {};
    program_test::ScratchFolder scratch{"sw-analytics-starve"};
};

TEST_F(AnalyticsStarveTest, OnAFullDiskTheDatabaseIsKeptAndTheRowsOfTheMeantimeAreWrittenWithRoom) {
    if (!ToolThere("prlimit")) GTEST_SKIP() << "needs prlimit to fill the disk for the program";
    // Only the soft limit is set: the hard one stays open, so the room can come back.
    Run("prlimit --fsize=100:unlimited", [](pid_t pid) {
        const std::string command = "prlimit --pid " + std::to_string(pid) + " --fsize=unlimited";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    });
}

TEST_F(AnalyticsStarveTest, InAReadOnlyFolderTheDatabaseIsKeptAndTheRowsAreWrittenWhenItIsWritable) {
    const bool root = ::geteuid() == 0;
    if (root && !ToolThere("setpriv")) GTEST_SKIP() << "root writes through a folder's mode; needs setpriv to run as nobody";
    const fs::path dir = DataDir();
    starve = [dir] { ASSERT_EQ(::chmod(dir.c_str(), 0555), 0); };
    Run(root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "",
        [dir](pid_t) { ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); });
}

}  // namespace analytics_starve
