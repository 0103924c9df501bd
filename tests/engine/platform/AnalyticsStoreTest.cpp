/*
 * Runs the analytics store against real SQLite files in a temporary folder and checks which rows
 * reach the database, in what order, and what is said in the log. Each test records rows, forces
 * them out with a flush, a focus loss, a quit or a close, then reads the file back through a
 * separate helper. The store is one object shared by the whole process, so the fixtures close it
 * between tests and compare its drop counter by difference. A second fixture adds outages that
 * pass, a held lock and a full disk, where rows must wait in memory and the database must stay in
 * place.
 */
#include "engine/platform/analytics/AnalyticsStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/support/AnalyticsRows.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsParams;
using engine::AnalyticsStore;
using testing_support::ReadAnalyticsRows;

// Gives each test an empty data folder and collects the log lines above Info level, so a test can
// count exactly how often the store complained.
class AnalyticsStoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side apart; the removal below clears
        // what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("sw-analytics-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // destroyed.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // Closing comes first, while the sink and the folder still exist: it can still write rows
        // and log, and the next test must not inherit an open database.
        AnalyticsStore::Get().Close();
        engine::Log::SetSink(nullptr);
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    // Built from the fixture's own folder, so it keeps its meaning when a test points the
    // application's data path elsewhere.
    std::string db() const { return (folder / AnalyticsStore::kFileName).string(); }

    fs::path folder;
    std::vector<std::string> warnings;
};

TEST_F(AnalyticsStoreTest, RowsKeepTheirOrderServiceAndParametersAsJson) {
    AnalyticsStore& store = AnalyticsStore::Get();
    const AnalyticsParams level{{"Level_Id", "3"}, {"Skills_Ids", "4,5,"}};
    // A quote, a backslash and a newline are the characters JSON cannot hold as they are; the
    // empty value must still appear as a key.
    const AnalyticsParams odd{{"Reason", "say \"no\"\\\n"}, {"Empty", ""}};
    store.Record("event", "Level_Enter", &level);
    store.Record("attribution", "Level_Enter", &level);
    store.Record("event", "End_Show", nullptr);
    store.Record("event", "RewardVideo_ShowFail", &odd);
    ASSERT_TRUE(store.Flush());

    const auto rows = ReadAnalyticsRows(db());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].service, "event");
    EXPECT_EQ(rows[1].service, "attribution");
    EXPECT_EQ(rows[0].name, "Level_Enter");
    EXPECT_EQ(rows[0].params, R"({"Level_Id":"3","Skills_Ids":"4,5,"})");
    EXPECT_EQ(rows[2].params, "{}");
    EXPECT_EQ(rows[3].params, R"({"Reason":"say \"no\"\\\u000a","Empty":""})");
    EXPECT_EQ(rows[0].session, 1);
    EXPECT_EQ(rows[3].session, 1);
    EXPECT_FALSE(rows[0].time.empty());
    EXPECT_TRUE(warnings.empty());

    // The next run is the next session, in the same file, in WAL mode.
    store.Close();
    // Recording after Close opens the store again without any further call, which is what makes
    // this a new session.
    store.Record("event", "Level_Enter", &level);
    ASSERT_TRUE(store.Flush());
    const auto again = ReadAnalyticsRows(db());
    ASSERT_EQ(again.size(), 5u);
    // Index 4 is the fifth row: the four of session 1 come before it, untouched by the reopening.
    EXPECT_EQ(again[4].session, 2);
    // Checked while the store is still open, because SQLite normally deletes the -wal file when
    // the last connection closes.
    EXPECT_TRUE(fs::exists(db() + "-wal"));
}

TEST_F(AnalyticsStoreTest, NothingIsLostOnAFocusLossOrAQuitWithoutAnExplicitFlush) {
    AnalyticsStore& store = AnalyticsStore::Get();
    // The counter runs on through the whole process, so only its change during this test means
    // anything.
    const uint64_t droppedBefore = store.droppedRows();
    const AnalyticsParams p{{"Level_Id", "1"}};
    for (int i = 0; i < 1000; ++i) store.Record("event", "Game_Draw_CastSkill", &p);
    engine::Application::SetFocus(false);  // the app going to the background
    // Read straight after the focus loss with no Flush between, so the 1000 rows must be on disk
    // by the time SetFocus returns.
    EXPECT_EQ(ReadAnalyticsRows(db()).size(), 1000u);

    engine::Application::SetFocus(true);
    for (int i = 0; i < 7; ++i) store.Record("event", "Level_Finish", &p);
    engine::Application::Quit();  // a normal quit raises the focus loss first
    // The filter leaves out the 1000 rows already written, so the 7 can only have come from the
    // quit.
    EXPECT_EQ(ReadAnalyticsRows(db(), "name = 'Level_Finish'").size(), 7u);
    EXPECT_EQ(store.droppedRows(), droppedBefore);
}

TEST_F(AnalyticsStoreTest, ACorruptDatabaseIsKeptAsideWithOneWarningAndRecordingGoesOn) {
    { std::ofstream(db(), std::ios::binary) << std::string(4096, 'x'); }
    AnalyticsStore& store = AnalyticsStore::Get();
    store.Record("event", "Level_Enter", nullptr);
    store.Record("event", "Level_Finish", nullptr);
    ASSERT_TRUE(store.Flush());

    // Two rows were recorded, yet the damaged file is reported once, not once per row.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kept it as"), std::string::npos) << warnings[0];
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    // The copy must hold the same 4096 bytes; the two new rows went to a fresh database under the
    // usual name.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::string(4096, 'x'));
    EXPECT_EQ(ReadAnalyticsRows(db()).size(), 2u);
}

// Copies are named by the second they were set aside in; a second one in that second gets a
// suffix, never the first one's name.
TEST_F(AnalyticsStoreTest, TwoCorruptDatabasesSetAsideInOneSecondAreBothKept) {
    AnalyticsStore& store = AnalyticsStore::Get();
    // The name clash only happens when both rounds fall in one clock second, so a try that crosses
    // a second is repeated, up to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        const std::time_t start = std::time(nullptr);
        for (char fill : {'x', 'y'}) {
            // With the store closed, the next Record has to open the file anew and so meets the
            // garbage written below.
            store.Close();
            { std::ofstream(db(), std::ios::binary) << std::string(4096, fill); }
            store.Record("event", "Level_Enter", nullptr);
            ASSERT_TRUE(store.Flush());
        }
        if (std::time(nullptr) != start) continue;  // the clock turned a second: the names never met
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            // The side files of a database carry the same mark in their names but are not copies
            // to be counted.
            if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A directory is listed in no particular order, so the contents are sorted before being
        // compared.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, (std::vector<std::string>{std::string(4096, 'x'), std::string(4096, 'y')}));
        return;
    }
    FAIL() << "never managed both within one second";
}

TEST_F(AnalyticsStoreTest, AForeignTableIsKeptAsideToo) {
    {
        sqlite3* raw = nullptr;
        sqlite3_open(db().c_str(), &raw);
        // This is a valid SQLite file, but its events table has other columns than the store's
        // rows need; being readable is not enough to be kept in use.
        sqlite3_exec(raw, "CREATE TABLE events (what TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    AnalyticsStore::Get().Record("event", "End_Show", nullptr);
    ASSERT_TRUE(AnalyticsStore::Get().Flush());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(ReadAnalyticsRows(db()).size(), 1u);
}

TEST_F(AnalyticsStoreTest, AFolderThatCannotHoldADatabaseWarnsOnceHoldsTheRowsAndLosesThemAtTheEnd) {
    // A regular file stands where the data folder should be, so no database can be created under
    // it.
    const fs::path notAFolder = folder / "plain-file";
    std::ofstream(notAFolder) << "x";
    engine::Application::SetPersistentDataPath(notAFolder.string());
    AnalyticsStore& store = AnalyticsStore::Get();
    const uint64_t droppedBefore = store.droppedRows();
    for (int i = 0; i < 3; ++i) store.Record("event", "End_Show", nullptr);
    EXPECT_FALSE(store.Flush());
    for (int i = 0; i < 3; ++i) store.Record("event", "End_Show", nullptr);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(warnings.size(), 1u);
    // Three rows from before each failed flush, 3 + 3 = 6: a failed flush gives nothing up.
    EXPECT_EQ(store.heldRows(), 6u) << "kept for a later try";
    EXPECT_EQ(store.droppedRows(), droppedBefore);

    // Closing with rows still held loses them, said once with their number.
    store.Close();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("6 rows could not be written"), std::string::npos) << warnings[1];
    EXPECT_EQ(store.droppedRows() - droppedBefore, 6u);
    EXPECT_EQ(store.heldRows(), 0u);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(notAFolder).rdbuf()), {}), "x");

    // Without a data folder at all: one warning, nothing written anywhere.
    warnings.clear();
    engine::Application::SetPersistentDataPath({});
    store.Record("event", "End_Show", nullptr);
    store.Record("event", "End_Show", nullptr);
    // No Flush comes before this check, so no warning yet is accepted too; one warning per row is
    // not.
    EXPECT_LE(warnings.size(), 1u);
}

TEST_F(AnalyticsStoreTest, ALinkPlantedAsTheDatabaseIsNeverWrittenThrough) {
    // A sibling of the test folder, not a child, so TearDown does not remove it and the test does
    // so itself.
    const fs::path outside = folder.string() + "-outside";
    fs::create_directories(outside);
    { std::ofstream victim(outside / "victim"); }
    fs::create_symlink(outside / "victim", db());
    AnalyticsStore& store = AnalyticsStore::Get();
    store.Record("event", "Level_Enter", nullptr);
    EXPECT_FALSE(store.Flush());
    store.Close();
    // The file was created empty, so a single byte written through the link would show here.
    EXPECT_EQ(fs::file_size(outside / "victim"), 0u) << "the file the link points to is untouched";
    EXPECT_TRUE(fs::is_symlink(db()));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];
    fs::remove_all(outside);
}

// Another process holding the write lock, a full disk: the file is healthy, so it stays where it
// is, with every row it had, and the rows of the meantime are written once it can be done.
class AnalyticsStoreOutageTest : public AnalyticsStoreTest {
protected:
    void SetUp() override {
        AnalyticsStoreTest::SetUp();
        AnalyticsStore::Get().Close();
        // The third limit caps the rows held in memory; 20000 is far above what these tests
        // record, so rows are dropped only where a test lowers it.
        AnalyticsStore::Get().SetLimits({std::chrono::milliseconds(100), std::chrono::milliseconds(100), 20000});
        // A healthy database of one earlier session.
        for (int i = 0; i < 4; ++i) AnalyticsStore::Get().Record("event", "Level_Enter", nullptr);
        ASSERT_TRUE(AnalyticsStore::Get().Flush());
        // Left closed, so the first Record of each test opens the database as a new session with
        // the outage already in place.
        AnalyticsStore::Get().Close();
    }
    void TearDown() override {
        // The lock has to go before Close, or rows still held could not be written; it does
        // nothing when the test has already released it.
        Release();
        AnalyticsStore::Get().Close();
        // The limits belong to the shared store and would otherwise carry over into later tests.
        AnalyticsStore::Get().SetLimits({});
        AnalyticsStoreTest::TearDown();
    }

    // A second connection takes the write lock and keeps it until Release.
    void HoldWriteLock() {
        ASSERT_EQ(sqlite3_open(db().c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without a write of its own, so the COMMIT
        // in Release changes no data.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Release() {
        if (!holder) return;
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        // Null means no lock is held, which lets TearDown call this again after a test has.
        holder = nullptr;
    }
    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) names.push_back(e.path().string());
        return names;
    }
    // The end is not included, so (0, 10) followed by (10, 12) records 0 to 11 without a gap or a
    // repeat.
    static void RecordNumbered(int from, int to) {
        for (int i = from; i < to; ++i) {
            const AnalyticsParams p{{"n", std::to_string(i)}};
            AnalyticsStore::Get().Record("event", "Game_Draw_CastSkill", &p);
        }
    }

    sqlite3* holder = nullptr;
};

TEST_F(AnalyticsStoreOutageTest, ABusyDatabaseKeepsTheRowsAndWritesThemWhenTheLockIsFreed) {
    HoldWriteLock();
    AnalyticsStore& store = AnalyticsStore::Get();
    const uint64_t droppedBefore = store.droppedRows();
    RecordNumbered(0, 10);
    EXPECT_FALSE(store.Flush()) << "the lock outlasts the busy wait";
    RecordNumbered(10, 12);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.heldRows(), 12u);
    EXPECT_EQ(store.droppedRows(), droppedBefore);
    ASSERT_EQ(warnings.size(), 1u) << "said once for the whole wait";
    EXPECT_NE(warnings[0].find("cannot be written right now"), std::string::npos) << warnings[0];

    Release();
    EXPECT_TRUE(store.Flush());
    const auto rows = ReadAnalyticsRows(db(), "name = 'Game_Draw_CastSkill'");
    ASSERT_EQ(rows.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(rows[i].params, "{\"n\":\"" + std::to_string(i) + "\"}") << "in order";
    // The 4 rows from SetUp and the 12 held ones: 16, so the wait neither lost nor doubled a row.
    EXPECT_EQ(ReadAnalyticsRows(db()).size(), 16u);
    EXPECT_TRUE(SetAside().empty());
    EXPECT_EQ(warnings.size(), 1u) << warnings.back();
}

TEST_F(AnalyticsStoreOutageTest, WhatIsHeldIsBoundedTheOldestGoFirstAndTheirCountIsSaidOnce) {
    // Replaces the roomy limit from SetUp with a cap of 5 rows before anything is recorded.
    AnalyticsStore::Get().SetLimits({std::chrono::milliseconds(100), std::chrono::milliseconds(100), 5});
    HoldWriteLock();
    AnalyticsStore& store = AnalyticsStore::Get();
    const uint64_t droppedBefore = store.droppedRows();
    RecordNumbered(0, 8);
    EXPECT_FALSE(store.Flush());
    RecordNumbered(8, 12);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.heldRows(), 5u);
    // 8 + 4 = 12 rows against room for 5 leaves 7 dropped: numbers 0 to 6 go, 7 to 11 stay.
    EXPECT_EQ(store.droppedRows() - droppedBefore, 7u);

    Release();
    EXPECT_TRUE(store.Flush());
    const auto rows = ReadAnalyticsRows(db(), "name = 'Game_Draw_CastSkill'");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().params, R"({"n":"7"})") << "the newest are kept";
    EXPECT_EQ(rows.back().params, R"({"n":"11"})");
    // The first warning is the outage itself; the second gives the drops of both flushes as one
    // sum.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("7 rows (the oldest) were dropped"), std::string::npos) << warnings[1];
}

TEST_F(AnalyticsStoreOutageTest, AFullDiskKeepsTheDatabaseAndItsRowsAndWritingResumesWithRoom) {
    // A file-size limit on this process: every write that would grow a file fails as on a full
    // disk (EFBIG, its signal ignored).
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Set before the limit, because the default action of SIGXFSZ ends the process; ignored, the
    // write just returns an error.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered; with the hard limit unchanged, the process may raise it
    // again afterwards.
    full.rlim_cur = 1;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    const std::string before = [&] {
        std::ifstream in(db(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    AnalyticsStore& store = AnalyticsStore::Get();
    RecordNumbered(0, 6);
    // Results are stored and checked only after the limit is restored, since a failing ASSERT
    // would leave the test at once with the whole process still unable to write files.
    const bool flushed = store.Flush();
    RecordNumbered(6, 9);
    const bool flushedAgain = store.Flush();
    const uint64_t held = store.heldRows();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(flushed);
    EXPECT_FALSE(flushedAgain);
    EXPECT_EQ(held, 9u);
    EXPECT_TRUE(SetAside().empty()) << "a healthy database is never set aside: " << SetAside().front();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be written right now"), std::string::npos) << warnings[0];

    // The same store object writes the 9 held rows on this flush, with no reopening by the test.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(ReadAnalyticsRows(db(), "name = 'Level_Enter'").size(), 4u) << "the earlier rows are all there";
    EXPECT_EQ(ReadAnalyticsRows(db(), "name = 'Game_Draw_CastSkill'").size(), 9u);
    EXPECT_GT(before.size(), 0u);
}

}  // namespace
