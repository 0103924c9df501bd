// The save when the disk fills or the folder turns read-only while the game runs, and then
// recovers: the game plays on, says once that it cannot save (a notice to the player, one log
// line however many saves fail), keeps the last good save byte for byte, and saves again when room returns.
// "Full" is a file-size limit set on the running program (prlimit --pid), "read-only" is the
// folder's mode with the program running as a user the mode binds (nobody, when root runs it).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/LiveProgram.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"
#include "tests/support/ProgramLines.h"

namespace {
using test_support::ReadFile;
using test_support::Occurrences;

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using program_test::LiveProgram;
using Clock = LiveProgram::Clock;

using test_support::kNobody;

bool HasTool(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

// A game driven one command at a time, each answer awaited.
class Session {
public:
    Session(const std::string& args, const fs::path& errors, const std::string& prefix)
        : _game(args, errors, prefix), _errors(errors) {}

    ordered_json Do(const ordered_json& command) {
        _game.Send(command.dump() + "\n");
        const size_t index = _sent++;
        if (_game.ReadLines(index + 1, Clock::now() + std::chrono::seconds(60)) <= index) return {};
        return ordered_json::parse(_game.lines()[index], nullptr, false);
    }
    ordered_json Save() { return Do({{"cmd", "focus"}, {"lost", true}}); }
    std::string Toast() {
        const ordered_json toast = Do({{"cmd", "find"}, {"path", "ToastUI/**"}});
        return toast.value("active", false) ? toast.value("text", std::string()) : std::string();
    }
    int Quit() {
        Do({{"cmd", "quit"}});
        _game.CloseInput();
        _game.ReadToEnd();
        return _game.Wait();
    }
    std::string Errors() const { return ReadFile(_errors); }
    pid_t pid() const { return _game.pid(); }

private:
    LiveProgram _game;
    fs::path _errors;
    size_t _sent = 0;
};

struct Starvation {
    const char* what;
    std::string prefix;                         // how the program is started
    std::function<void(pid_t)> starve, feed;  // take the room away, give it back
};

class StarveTest : public testing::Test {
protected:
    fs::path DataDir() const { return scratch.path() / "data"; }
    fs::path SaveFile() const { return DataDir() / "UserData"; }

    void Run(const Starvation& s) {
        SCOPED_TRACE(s.what);
        Session game("--headless --console --data-dir '" + DataDir().string() + "'", scratch.path() / "stderr.txt",
                     s.prefix);
        ASSERT_EQ(game.Do({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}})["ok"], true)
            << game.Errors();
        ASSERT_EQ(game.Save()["ok"], true) << game.Errors();
        const std::string good = ReadFile(SaveFile());

        // Play on: a run starts, enemies fall, the profile moves past the good save.
        s.starve(game.pid());
        ASSERT_EQ(game.Do({{"cmd", "click"}, {"path", "MainUI/**/Play"}})["ok"], true);
        ASSERT_EQ(game.Do({{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}})["ok"], true);
        ASSERT_EQ(game.Do({{"cmd", "step"}, {"seconds", 4}})["ok"], true);
        const ordered_json changed = game.Do({{"cmd", "state"}})["profile"];
        ASSERT_NE(changed, ordered_json::parse(good)) << "the run changed the profile";

        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE("failed save " + std::to_string(attempt + 1));
            const ordered_json answer = game.Save();
            EXPECT_EQ(answer["ok"], false) << answer.dump();
            EXPECT_NE(answer.value("error", "").find("the save failed"), std::string::npos) << answer.dump();
            EXPECT_EQ(ReadFile(SaveFile()), good) << "the last good save stays as it was";
            if (attempt == 0) {
                const std::string toast = game.Toast();
                EXPECT_NE(toast.find("cannot be saved right now"), std::string::npos) << "the player is told: " << toast;
            }
            EXPECT_EQ(game.Do({{"cmd", "step"}, {"seconds", 1}})["ok"], true) << "the game plays on";
        }

        s.feed(game.pid());
        const ordered_json saved = game.Save();
        EXPECT_EQ(saved["ok"], true) << saved.dump();
        const ordered_json now = game.Do({{"cmd", "state"}})["profile"];
        EXPECT_EQ(ordered_json::parse(ReadFile(SaveFile()), nullptr, false), now) << "saved again, with the run's changes";
        EXPECT_EQ(game.Quit(), 0) << "the last save went through: " << game.Errors();

        const std::string log = game.Errors();
        EXPECT_EQ(Occurrences(log, "Could not save the profile"), 1u) << "said once for three failed saves: " << log;
        EXPECT_NE(log.find(SaveFile().string() + ".tmp"), std::string::npos) << "the log names the file: " << log;
        EXPECT_EQ(Occurrences(log, "The profile is saved again"), 1u) << log;
    }

    program_test::ScratchFolder scratch{"sw-starve"};
};

TEST_F(StarveTest, AFullDiskIsSaidOnceKeepsTheLastSaveAndSavingResumesWithRoom) {
    if (!HasTool("prlimit")) GTEST_SKIP() << "needs prlimit to fill the disk for the program";
    auto limit = [](pid_t pid, const char* size) {
        const std::string command = "prlimit --pid " + std::to_string(pid) + " --fsize=" + size;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    // Only the soft limit moves: the hard one stays open, so the room can come back.
    Run({"the disk is full", "", [&](pid_t pid) { limit(pid, "100:unlimited"); }, [&](pid_t pid) { limit(pid, "unlimited"); }});
}

TEST_F(StarveTest, AReadOnlyFolderIsSaidOnceKeepsTheLastSaveAndSavingResumesWhenWritable) {
    const bool root = ::geteuid() == 0;
    if (root && !HasTool("setpriv")) GTEST_SKIP() << "root writes through a folder's mode; needs setpriv to run as nobody";
    fs::create_directories(DataDir());
    if (root) {
        ASSERT_EQ(::chown(DataDir().c_str(), kNobody, kNobody), 0);
    }
    const fs::path dir = DataDir();
    Run({"the folder is read-only", root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "",
         [dir](pid_t) { ASSERT_EQ(::chmod(dir.c_str(), 0555), 0); },
         [dir](pid_t) { ASSERT_EQ(::chmod(dir.c_str(), 0755), 0); }});
}

}  // namespace
