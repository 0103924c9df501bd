// The save through the real program when the disk, the folder or the run itself goes wrong:
// a failed save is reported (answer, log, exit status), a save that cannot be read is never
// written over, a quit after a focus loss saves again, signals quit with a save, and leftovers
// in the data folder neither lead the save out of it nor block it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"
#include "tests/support/ProgramLines.h"

namespace {
using test_support::ReadFile;
using test_support::Occurrences;

namespace fs = std::filesystem;
using nlohmann::ordered_json;

using test_support::kNobody;
using test_support::kFocusLost;
using test_support::kQuit;
const char* const kToast = "{\"cmd\":\"find\",\"path\":\"ToastUI/**\"}\n";

// Runs `prefix` + the program; its standard error goes through a pipe, so that a file-size
// limit on the program does not cut the log short.
program_test::Run RunAs(const std::string& prefix, const std::string& args, const std::string& input,
                        const fs::path& scratch) {
    const fs::path in = scratch / "stdin.txt";
    const fs::path err = scratch / "stderr.txt";
    const fs::path status = scratch / "status.txt";
    std::ofstream(in, std::ios::binary | std::ios::trunc) << input;
    fs::remove(status);
    const std::string cmd = "( ( " + prefix + " " + SPIREWARDEN_BINARY + " " + args + " < '" + in.string() +
                            "'; echo $? > '" + status.string() + "' ) 2>&1 1>&3 | cat > '" + err.string() +
                            "' ) 3>&1";
    program_test::Run r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string all;
    char buf[65536];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    ::pclose(p);
    const std::string code = ReadFile(status);
    r.status = code.empty() ? -1 : std::stoi(code);
    r.lines = program_test::SplitLines(all);
    r.errors = ReadFile(err);
    return r;
}

class SaveSafetyTest : public testing::Test {
public:
    fs::path DataDir() const { return scratch.path() / "data"; }
    fs::path SaveFile() const { return DataDir() / "UserData"; }
    std::string Args() const { return "--headless --console --data-dir '" + DataDir().string() + "'"; }
    program_test::Run Console(const std::string& input, const std::string& prefix = {}) {
        return RunAs(prefix, Args(), input, scratch.path());
    }
    static ordered_json Answer(const program_test::Run& r, size_t i) {
        if (i >= r.lines.size()) return {};
        return ordered_json::parse(r.lines[i], nullptr, false);
    }
    // Root reads and writes through permission bits; these cases run the program as nobody.
    static bool CanDropToNobody() { return ::geteuid() == 0 && std::system("command -v setpriv >/dev/null 2>&1") == 0; }
    static std::string AsNobody() { return "setpriv --reuid=65534 --regid=65534 --clear-groups"; }
    std::string SaveWith(int coins) {
        ordered_json save = ordered_json::parse(ReadFile(SaveFile()));
        save["money"] = coins;
        return save.dump();
    }

    program_test::ScratchFolder scratch{"sw-save-safety"};
};

TEST_F(SaveSafetyTest, AFailedSaveIsReportedAndQuitExitsOne) {
    struct Case {
        const char* what;
        std::string prefix;
        void (*prepare)(const SaveSafetyTest&);
        bool needsNobody;
    };
    const Case cases[] = {
        {"the save is a folder", "", [](const SaveSafetyTest& t) {
             fs::create_directories(t.SaveFile());
             std::ofstream(t.SaveFile() / "keep") << "x";
         }, false},
        {"the disk is full", "trap '' XFSZ; prlimit --fsize=200", [](const SaveSafetyTest& t) {
             fs::create_directories(t.DataDir());
         }, false},
        {"the data folder is read-only", "", [](const SaveSafetyTest& t) {
             fs::create_directories(t.DataDir());
             ::chown(t.DataDir().c_str(), kNobody, kNobody);
             ::chmod(t.DataDir().c_str(), 0555);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNobody && !CanDropToNobody()) continue;
        fs::remove_all(DataDir());
        c.prepare(*this);
        const std::string prefix = c.needsNobody ? AsNobody() : c.prefix;
        const program_test::Run r = Console(std::string(kFocusLost) + kQuit, prefix);
        EXPECT_EQ(r.status, 1) << r.errors;
        for (size_t i = 0; i < 2; ++i) {
            const ordered_json answer = Answer(r, i);
            EXPECT_EQ(answer["ok"], false) << r.lines.at(i);
            EXPECT_NE(answer.value("error", std::string()).find("the save failed"), std::string::npos) << r.lines.at(i);
        }
        EXPECT_NE(r.errors.find(SaveFile().string()), std::string::npos) << "the log names the save: " << r.errors;
    }
    // A folder in place of the save cannot be read nor kept aside: the player hears it.
    fs::remove_all(DataDir());
    cases[0].prepare(*this);
    const program_test::Run told = Console(std::string("{\"cmd\":\"step\",\"seconds\":1}\n") + kToast);
    EXPECT_NE(Answer(told, 1).value("text", std::string()).find("will not be saved"), std::string::npos)
        << (told.lines.size() > 1 ? told.lines[1] : told.errors);
    EXPECT_TRUE(fs::exists(SaveFile() / "keep"));
    ::chmod(DataDir().c_str(), 0755);
}

TEST_F(SaveSafetyTest, ASaveThatCannotBeReadIsNeverWrittenOver) {
    if (!CanDropToNobody()) GTEST_SKIP() << "needs root and setpriv to make a save its player cannot read";
    ASSERT_EQ(Console(kQuit).status, 0);
    const std::string old = SaveWith(42);
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << old;
    // The player may write the folder but not read the save, nor link it aside (it is not theirs).
    ::chown(DataDir().c_str(), kNobody, kNobody);
    ::chmod(SaveFile().c_str(), 0600);

    const program_test::Run r = Console(std::string("{\"cmd\":\"step\",\"seconds\":2}\n") + kToast + kFocusLost + kQuit,
                                        AsNobody());
    EXPECT_EQ(ReadFile(SaveFile()), old) << "42 coins are still on disk";
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_NE(Answer(r, 1).value("text", std::string()).find("will not be saved"), std::string::npos)
        << "the player is told: " << r.lines.at(1);
    const ordered_json focus = Answer(r, 2);
    EXPECT_EQ(focus["ok"], false) << r.lines.at(2);
    EXPECT_NE(focus.value("error", std::string()).find("saving is off"), std::string::npos) << r.lines.at(2);
    EXPECT_EQ(Occurrences(r.errors, "Saving is off"), 1u) << "said once: " << r.errors;
    EXPECT_NE(r.errors.find(SaveFile().string()), std::string::npos) << r.errors;
}

TEST_F(SaveSafetyTest, QuitAfterAFocusLossSavesWhatChangedSince) {
    // Coins come in while the battle runs; the focus-loss save has fewer than the game at quit.
    const program_test::Run r = Console(std::string(kFocusLost) + "{\"cmd\":\"step\",\"seconds\":3}\n" +
                                        "{\"cmd\":\"state\"}\n" + kQuit);
    ASSERT_EQ(r.status, 0) << r.errors;
    const ordered_json profile = Answer(r, 2)["profile"];
    ASSERT_TRUE(profile.is_object()) << r.lines.at(2);
    EXPECT_EQ(ordered_json::parse(ReadFile(SaveFile())), profile);
}

TEST_F(SaveSafetyTest, TermAndIntQuitWithASave) {
    const fs::path fifo = scratch.path() / "input";
    const fs::path pid = scratch.path() / "pid";
    const fs::path status = scratch.path() / "status";
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        fs::remove_all(DataDir());
        fs::remove(fifo);
        fs::remove(status);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The console's input stays open (the shell holds the pipe), so only the signal ends the run.
        const std::string script = "( " + std::string(SPIREWARDEN_BINARY) + " " + Args() + " < '" + fifo.string() +
                                   "' >/dev/null 2>&1 & echo $! > '" + pid.string() + "'; wait $!; echo $? > '" +
                                   status.string() + "' ) & exec 3> '" + fifo.string() + "'; sleep 1; kill -" +
                                   signal + " $(cat '" + pid.string() + "'); wait; exec 3>&-";
        const fs::path file = scratch.path() / "signal.sh";
        std::ofstream(file, std::ios::trunc) << script << "\n";
        ASSERT_EQ(std::system(("timeout 60 sh '" + file.string() + "'").c_str()), 0);
        EXPECT_EQ(ReadFile(status), "0\n");
        EXPECT_TRUE(ordered_json::parse(ReadFile(SaveFile()), nullptr, false).is_object()) << "saved on the way out";
    }
}

TEST_F(SaveSafetyTest, StaleTemporaryFilesNeitherLeadOutNorBlock) {
    const fs::path outside = scratch.path() / "outside.txt";
    struct Case {
        const char* what;
        bool link;
    };
    for (const Case& c : {Case{"a link to a file elsewhere", true}, Case{"a folder", false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DataDir());
        fs::create_directories(DataDir());
        std::ofstream(outside, std::ios::trunc) << "not the game's";
        const fs::path temporary = DataDir() / "UserData.tmp";
        if (c.link)
            fs::create_symlink(outside, temporary);
        else
            fs::create_directory(temporary);
        const program_test::Run r = Console(std::string(kFocusLost) + kQuit);
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(Answer(r, 0)["ok"], true) << (r.lines.empty() ? "" : r.lines[0]);
        EXPECT_EQ(ReadFile(outside), "not the game's");
        EXPECT_TRUE(ordered_json::parse(ReadFile(SaveFile()), nullptr, false).is_object());
    }
}

}  // namespace
