// The analytics report on a database nobody wrote by the book: rows whose parameters are not
// JSON are counted and left out while the rest is reported, and a folder this process may not
// write (as a player's folder copied off a phone is) is read as it is, whichever of its WAL
// files a game left behind, without anything written into it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "tests/support/ProgramLines.h"
#include "tests/support/TextFiles.h"

namespace analytics_report_fault {

namespace fs = std::filesystem;
using nlohmann::json;

// A database as the game makes it, filled with `rows` of (service, name, params).
class EventsFile {
public:
    // Automatic checkpoints are off, so whatever is written after the switch to WAL, the table
    // itself included, stays in the -wal file until the connection closes. The main file alone
    // holds no rows before that.
    explicit EventsFile(const fs::path& file) {
        sqlite3_open(file.c_str(), &_db);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA wal_autocheckpoint=0");
        Exec("CREATE TABLE events (id INTEGER PRIMARY KEY, time TEXT NOT NULL, session INTEGER NOT NULL, "
             "service TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)");
    }
    ~EventsFile() { Close(); }
    // Each insert commits by itself, so the row is in the -wal once its step has run. The time is
    // the fixed text 't', which is why parameter 1 is the session. The statement has to be
    // finalized, since sqlite3_close refuses to close a connection that still has one open.
    void Add(const char* service, const char* name, const char* params, int session = 1) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(_db, "INSERT INTO events (time, session, service, name, params) VALUES ('t', ?, ?, ?, ?)", -1,
                           &st, nullptr);
        sqlite3_bind_int(st, 1, session);
        sqlite3_bind_text(st, 2, service, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, params, -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    // Closing the last connection folds the -wal into the main file and removes both side files.
    // The pointer is cleared so that the destructor can follow an explicit call without closing
    // twice.
    void Close() {
        if (_db) sqlite3_close(_db);
        _db = nullptr;
    }

private:
    void Exec(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }
    sqlite3* _db = nullptr;
};

// Gives four rows but three under the "event" service, which is the count the read-only test
// expects in the report's "events".
void AddPlayedLevel(EventsFile& f) {
    f.Add("event", "Main_BtnClick_Play", "{}");
    f.Add("event", "Level_Enter", R"({"Level_Id":"1"})");
    f.Add("event", "Level_Finish", R"({"Level_Id":"1"})");
    f.Add("ads", "RewardedVideo", R"({"Caller":"Revive","Outcome":"rewarded"})");
}

// Collects names only, in a set, so two listings compare equal whatever order the directory yields
// them in.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

bool HasTool(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

TEST(AnalyticsReportFaultTest, RowsWhoseParametersAreNotJsonAreCountedAndTheRestIsReported) {
    program_test::ScratchFolder scratch("sw-report-bad-rows");
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    {
        // The inner block ends the writer before the program runs, so the report finds one
        // complete main file.
        EventsFile f(data / "analytics.sqlite");
        AddPlayedLevel(f);
        f.Add("event", "Level_Enter", "{\"Level_Id\":\"2\"");  // cut short
        // The second bad row belongs to the other service, so both the funnel and the ads list
        // have something to leave out.
        f.Add("ads", "RewardedVideo", "Caller=Double");
        // A good row after the bad ones shows that reading goes on past them.
        f.Add("event", "Level_Enter", R"({"Level_Id":"3"})");
    }
    const program_test::Run r =
        program_test::RunProgram("--analytics-report --json --data-dir '" + data.string() + "'", "", scratch.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.lines.size(), 1u) << r.errors;
    const json report = json::parse(r.lines[0]);
    EXPECT_EQ(report["badRows"], 2);
    // Level 2 is missing because its only row was cut short. Level 3 was entered but has no finish
    // row, so it is neither won nor lost.
    EXPECT_EQ(report["funnel"], json::parse(R"({"runsStarted":1,"levels":[
        {"levelId":1,"entered":1,"won":1,"lost":0,"revives":0},
        {"levelId":3,"entered":1,"won":0,"lost":0,"revives":0}]})"));
    EXPECT_EQ(report["ads"], json::parse(R"([{"caller":"Revive","outcome":"rewarded","count":1}])"));
    EXPECT_NE(r.errors.find("2 rows"), std::string::npos) << "said on standard error too: " << r.errors;

    const program_test::Run table =
        program_test::RunProgram("--analytics-report --data-dir '" + data.string() + "'", "", scratch.path());
    ASSERT_EQ(table.status, 0) << table.errors;
    bool said = false;
    // Both pieces must stand on the same line; a 2 elsewhere in the table does not count.
    for (const std::string& line : table.lines) said |= line.find("Rows left out") != std::string::npos && line.find(": 2") != std::string::npos;
    EXPECT_TRUE(said) << table.errors;
}

TEST(AnalyticsReportFaultTest, AReadOnlyFolderIsReadWhateverWalFilesAGameLeftAndStaysUntouched) {
    const bool root = ::geteuid() == 0;
    if (root && !HasTool("setpriv")) GTEST_SKIP() << "root reads and writes through a folder's mode; needs setpriv";
    // Dropping the supplementary groups keeps root's group rights from opening the folder again.
    // The trailing space lets the text go straight before the program's path.
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    struct Case {
        const char* what;
        bool wal, shm;  // which of the files beside the database are left
    };
    for (const Case c : {Case{"closed cleanly: no -wal, no -shm", false, false},
                         Case{"killed, its -shm lost: rows in the -wal only", true, false},
                         Case{"killed: -wal and -shm", true, true}}) {
        SCOPED_TRACE(c.what);
        program_test::ScratchFolder scratch("sw-report-read-only");
        // The writer works in its own folder, so closing it cannot remove the side files already
        // copied to the data folder.
        const fs::path data = scratch.path() / "data", live = scratch.path() / "live";
        fs::create_directories(data);
        fs::create_directories(live);
        {
            // The files are copied while the writer is open, as a killed game leaves them.
            EventsFile f(live / "analytics.sqlite");
            AddPlayedLevel(f);
            fs::copy_file(live / "analytics.sqlite", data / "analytics.sqlite");
            if (c.wal) fs::copy_file(live / "analytics.sqlite-wal", data / "analytics.sqlite-wal");
            if (c.shm) fs::copy_file(live / "analytics.sqlite-shm", data / "analytics.sqlite-shm");
            f.Close();
            // Only after the close does the main file hold the rows, so the clean case copies it
            // again over the earlier copy, which had none.
            if (!c.wal) fs::copy_file(live / "analytics.sqlite", data / "analytics.sqlite", fs::copy_options::overwrite_existing);
        }
        const std::set<std::string> before = Names(data);
        ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
        // The output files lie outside the data folder, where they would fail to open or change
        // the listing. The shell opens them before setpriv changes the user.
        const fs::path out = scratch.path() / "out.txt", err = scratch.path() / "err.txt";
        const std::string command = asUser + SPIREWARDEN_BINARY + " --analytics-report --json --data-dir '" +
                                    data.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        // The status is kept and checked later, so the folder is writable again before a failed
        // assertion can leave the test and the scratch folder has to be deleted.
        const int status = std::system(command.c_str());
        ::chmod(data.c_str(), 0755);
        EXPECT_EQ(status, 0) << test_support::ReadFile(err);
        // Parsing without exceptions turns broken output into a non-object, so the next check can
        // show the program's errors.
        const json report = json::parse(test_support::ReadFile(out), nullptr, false);
        ASSERT_TRUE(report.is_object()) << test_support::ReadFile(err);
        EXPECT_EQ(report["events"], 3);
        EXPECT_EQ(report["funnel"]["levels"], json::parse(R"([{"levelId":1,"entered":1,"won":1,"lost":0,"revives":0}])"));
        EXPECT_EQ(Names(data), before) << "nothing is written into the folder";
    }
}

}  // namespace analytics_report_fault
