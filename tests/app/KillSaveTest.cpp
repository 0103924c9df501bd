// The save against a hard kill. Round after round the real program starts on the same data
// folder, plays (enemies die, levels are won, cards picked, runs end: the profile changes, and
// each of these saves), saves on focus losses too, and is killed with SIGKILL at a random
// moment: anywhere in the round, or just as a focus-loss save is being written. The next start
// must load a profile no older than anything the killed game had shown (every won level, coin
// and card of its last answer is on disk once the answer is out), and no unreadable save is
// ever set aside. A second test kills the built-in player at random moments of its own play.
//
// SPIREWARDEN_KILL_ROUNDS sets the number of rounds (default 200; 50 in the sanitized tree; the
// built-in player's test plays a twentieth of them, at least 5), SPIREWARDEN_KILL_SEED the random
// seed (default: a fresh one, printed so that a failing run can be repeated).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TextFiles.h"

#include "tests/app/LiveProgram.h"
#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using program_test::LiveProgram;
using Clock = LiveProgram::Clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr int kCyclesPerRound = 6;
// A sanitized program starts about five times slower: fewer rounds keep the test about as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned long kDefaultRounds = 50;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr unsigned long kDefaultRounds = 50;
#else
constexpr unsigned long kDefaultRounds = 200;
#endif
#else
constexpr unsigned long kDefaultRounds = 200;
#endif
constexpr auto kAnswerWait = std::chrono::seconds(60);

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end && *end == '\0' ? value : fallback;
}

std::string KillLine(const ordered_json& command) { return command.dump() + "\n"; }

ordered_json Parse(const std::string& line) { return ordered_json::parse(line, nullptr, false); }

// The profile as it is compared: the whole record, as the state shows it.
std::string ProfileOf(const ordered_json& state) {
    const auto it = state.find("profile");
    return it == state.end() ? std::string() : it->dump();
}

// What a player owns and has reached, as numbers that only grow while nothing is spent (these
// rounds spend nothing): every one is written at the end of the frame that changed it.
using Progress = std::map<std::string, int64_t>;

Progress ProgressOf(const ordered_json& profile) {
    Progress p;
    if (!profile.is_object()) return p;
    for (const char* key : {"money", "mDiamond", "mMaxThemeId", "mTotalLevelCount"})
        if (profile.contains(key) && profile[key].is_number_integer()) p[key] = profile[key].get<int64_t>();
    const auto list = [&](const char* name, std::initializer_list<const char*> fields) {
        if (!profile.contains(name) || !profile[name].is_array()) return;
        for (size_t i = 0; i < profile[name].size(); ++i)
            for (const char* field : fields)
                if (profile[name][i].contains(field) && profile[name][i][field].is_number_integer())
                    p[std::string(name) + "[" + std::to_string(i) + "]." + field] = profile[name][i][field].get<int64_t>();
    };
    list("mthemeInfo", {"leveleId", "maxLevelId"});
    list("mHeroInfo", {"level", "count"});
    return p;
}

// The fields of `loaded` that fall behind `shown`, named; empty when none does. A list entry the
// menu made in memory (and nobody had a reason to save yet) is not compared.
std::string OlderFields(const Progress& loaded, const Progress& shown) {
    std::string older;
    for (const auto& [key, value] : shown) {
        const auto it = loaded.find(key);
        if (it == loaded.end() && key.find('[') != std::string::npos) continue;
        const int64_t now = it == loaded.end() ? 0 : it->second;
        if (now < value) older += " " + key + " " + std::to_string(now) + " < " + std::to_string(value);
    }
    return older;
}

class KillSaveTest : public testing::Test {
protected:
    fs::path DataDir() const { return scratch.path() / "data"; }
    std::string Args() const { return "--headless --console --data-dir '" + DataDir().string() + "'"; }
    fs::path ErrorsOf(int round) const { return scratch.path() / ("stderr-" + std::to_string(round % 2) + ".txt"); }

    // Names in the data folder that start with `prefix`.
    std::vector<std::string> Entries(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(DataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    program_test::ScratchFolder scratch{"sw-kill-save"};
};

TEST_F(KillSaveTest, AKilledGameLoadsNoOlderThanWhatItLastShowed) {
    const unsigned long rounds = EnvNumber("SPIREWARDEN_KILL_ROUNDS", kDefaultRounds);
    const unsigned long seed = EnvNumber("SPIREWARDEN_KILL_SEED", std::random_device{}());
    std::cout << "kill rounds: " << rounds << ", seed " << seed << " (SPIREWARDEN_KILL_SEED)" << std::endl;
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const Clock::time_point testStart = Clock::now();

    // The first save: from here on the folder always holds one. `shown` is the last profile a
    // killed game answered with: the next start may not be behind it.
    Progress shown;
    std::string firstProfile;
    {
        LiveProgram first(Args(), ErrorsOf(0));
        ASSERT_TRUE(first.started());
        first.Send(KillLine({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}}) + KillLine({{"cmd", "state"}}) +
                   KillLine({{"cmd", "focus"}, {"lost", true}}));
        ASSERT_EQ(first.ReadLines(3, Clock::now() + kAnswerWait), 3u);
        ASSERT_EQ(Parse(first.lines()[2])["ok"], true) << first.lines()[2];
        firstProfile = ProfileOf(Parse(first.lines()[1]));
        shown = ProgressOf(Parse(first.lines()[1])["profile"]);
        first.Kill();
    }

    // The time a round takes unkilled and a save takes, learnt as the rounds go.
    double roundSeconds = 0.5, saveSeconds = 0.002;
    unsigned long killedInSave = 0, leftTemporaries = 0, killedBeforeLoad = 0, savesCompleted = 0, aheadLoaded = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
        // The first round runs whole, to learn how long a round and a save take here.
        const bool calibrating = round == 0;
        const bool aimAtSave = !calibrating && random() % 2 == 0;
        const int aimedCycle = static_cast<int>(random() % kCyclesPerRound);
        LiveProgram game(Args(), ErrorsOf(static_cast<int>(round)));
        ASSERT_TRUE(game.started());
        Clock::time_point killAt = Clock::time_point::max();
        if (!aimAtSave && !calibrating)
            killAt = game.startedAt() + std::chrono::duration_cast<Clock::duration>(duration<double>(
                                            std::uniform_real_distribution<double>(0, roundSeconds)(random)));

        // Each command's answer index; the state before a focus loss is what that save holds.
        size_t sent = 0;
        auto send = [&](const ordered_json& command) {
            game.Send(KillLine(command));
            return sent++;
        };
        // False once the kill is due; a game that ends or falls silent before that fails the test.
        bool silent = false;
        auto await = [&](size_t index) {
            if (game.ReadLines(index + 1, std::min(killAt, Clock::now() + kAnswerWait)) > index) return true;
            silent = Clock::now() < killAt;
            return false;
        };
        constexpr size_t kNotSent = static_cast<size_t>(-1);
        struct Cycle {
            size_t state, focus;
        };
        std::vector<Cycle> cycles;
        bool alive = await(send({{"cmd", "state"}}));
        ASSERT_FALSE(silent) << "no answer to the first state";
        if (alive) {
            send({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}});
            send({{"cmd", "click"}, {"path", "MainUI/**/Play"}});
            alive = await(send({{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}}));
        }
        for (int c = 0; alive && c < kCyclesPerRound; ++c) {
            // A won level waits on its card; a lost one on the revive or the way back.
            send({{"cmd", "click"}, {"path", "ChooseUI/**/First/**/Btn"}});
            send({{"cmd", "click"}, {"path", "ReviveUI/**/SRevive"}});
            send({{"cmd", "click"}, {"path", "FailureUI/**/Back"}});
            send({{"cmd", "click"}, {"path", "MainUI/**/Play"}});
            send({{"cmd", "step"}, {"seconds", 0.5}});
            // Aimed, the focus loss goes with the state, so its save starts as the state's answer
            // goes out; otherwise it waits for that answer, and the save alone is timed.
            Cycle cycle{send({{"cmd", "state"}}), kNotSent};
            if (aimAtSave) cycle.focus = send({{"cmd", "focus"}, {"lost", true}});
            cycles.push_back(cycle);
            if (!await(cycle.state)) break;
            if (aimAtSave && c == aimedCycle) {
                // Most of a save's measured time is the way there and back: kills crowd its start.
                const double u = std::uniform_real_distribution<double>(0, 1)(random);
                killAt = game.arrivals()[cycle.state] +
                         std::chrono::duration_cast<Clock::duration>(duration<double>(u * u * saveSeconds));
            }
            const Clock::time_point asked = Clock::now();
            if (!aimAtSave) cycles.back().focus = cycle.focus = send({{"cmd", "focus"}, {"lost", true}});
            alive = await(cycle.focus);
            if (alive && !aimAtSave) {
                const double took = duration<double>(game.arrivals()[cycle.focus] - asked).count();
                saveSeconds = calibrating && c == 0 ? took : 0.9 * saveSeconds + 0.1 * took;
            }
        }
        ASSERT_FALSE(silent) << "the game stopped answering before the kill: " << game.partial();
        if (alive && !aimAtSave) {
            const double took = duration<double>(Clock::now() - game.startedAt()).count();
            roundSeconds = calibrating ? took : 0.8 * roundSeconds + 0.2 * took;
        }
        game.Kill();
        game.ReadToEnd();
        EXPECT_EQ(game.Wait(), 128 + SIGKILL);

        const std::vector<std::string>& lines = game.lines();
        if (lines.empty()) {
            ++killedBeforeLoad;
        } else {
            const ordered_json loaded = Parse(lines[0])["profile"];
            const std::string older = OlderFields(ProgressOf(loaded), shown);
            ASSERT_TRUE(older.empty()) << "the start after a kill lost progress the killed game had shown:" << older
                                       << "\nloaded " << loaded.dump();
            if (ProgressOf(loaded) != shown) ++aheadLoaded;
            shown = ProgressOf(loaded);
        }
        // Every answer left the game after its frame's save: the last state it gave is on disk.
        for (size_t i = lines.size(); i-- > 0;) {
            const ordered_json answer = Parse(lines[i]);
            if (answer.contains("profile")) {
                shown = ProgressOf(answer["profile"]);
                break;
            }
        }
        for (const Cycle& cycle : cycles) {
            if (cycle.focus < lines.size()) {
                ASSERT_EQ(Parse(lines[cycle.focus])["ok"], true) << lines[cycle.focus];
                ++savesCompleted;
            } else if (cycle.focus != kNotSent && cycle.state < lines.size()) {
                ++killedInSave;
                break;
            }
        }
        ASSERT_TRUE(Entries("UserData.corrupt").empty()) << "a save was set aside as unreadable";
        if (!Entries("UserData.tmp").empty()) ++leftTemporaries;
    }

    // The next start after the last kill reads the last save, and the rounds did change it.
    LiveProgram last(Args(), ErrorsOf(0));
    last.Send(KillLine({{"cmd", "state"}}));
    ASSERT_EQ(last.ReadLines(1, Clock::now() + kAnswerWait), 1u);
    const std::string final = ProfileOf(Parse(last.lines()[0]));
    EXPECT_EQ(OlderFields(ProgressOf(Parse(last.lines()[0])["profile"]), shown), "") << final;
    if (rounds > 20) {
        EXPECT_NE(final, firstProfile) << "the rounds played and saved";
    }
    last.Kill();

    const double seconds = duration<double>(Clock::now() - testStart).count();
    std::cout << "kill rounds: " << rounds << " in " << seconds << " s; saves completed " << savesCompleted
              << "; kills while a focus-loss save was under way " << killedInSave
              << "; starts ahead of the killed game's last answer " << aheadLoaded << "; temporaries left by a kill "
              << leftTemporaries << "; kills before the load " << killedBeforeLoad << "; a save took about "
              << saveSeconds * 1000 << " ms, a round " << roundSeconds * 1000 << " ms" << std::endl;
}

// Real play, killed: the demo (the built-in player on the real screens, tutorial and all) plays
// on one data folder, round after round, each round killed with SIGKILL at a random moment. It
// says on standard error each level it has won and each scene it has unlocked once the frame
// that recorded it is over; the next start must hold every one of them.
TEST_F(KillSaveTest, AGameKilledInRealPlayNeverStartsOlderThanItsLastWonLevel) {
    const unsigned long rounds = std::max(5ul, EnvNumber("SPIREWARDEN_KILL_ROUNDS", kDefaultRounds) / 20);
    const unsigned long seed = EnvNumber("SPIREWARDEN_KILL_SEED", std::random_device{}());
    std::cout << "demo kill rounds: " << rounds << ", seed " << seed << " (SPIREWARDEN_KILL_SEED)" << std::endl;
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // Long enough after the start for levels to be won (a sanitized game plays about five times slower).
    // A slow machine (two cores under the sanitizers) may win nothing within it: a round that
    // won nothing gives the next a longer one, and rounds go on until levels have been won.
    double window = kDefaultRounds < 200 ? 5.0 : 1.5;
    const std::regex won(R"(^demo: scene (\d+), level (\d+) won$)");
    const std::regex unlocked(R"(^demo: scene (\d+) unlocked$)");
    std::map<int, int> levelWon;  // scene (1-based) -> the furthest level reported won
    int scenesOpen = 1, wonLines = 0;
    const fs::path log = scratch.path() / "demo-stderr.txt";
    auto furthestWon = [&levelWon] {
        int furthest = 0;
        for (const auto& [scene, level] : levelWon) furthest = std::max(furthest, level);
        return furthest;
    };
    const unsigned long maxRounds = rounds * 4;
    for (unsigned long round = 0; round < maxRounds && (round < rounds || furthestWon() < 3); ++round) {
        SCOPED_TRACE("demo round " + std::to_string(round) + " of seed " + std::to_string(seed));
        const int wonBefore = wonLines;
        {
            LiveProgram demo("--headless --demo 86400 --seed " + std::to_string(random() % 100000) + " --data-dir '" +
                                 DataDir().string() + "'",
                             log);
            ASSERT_TRUE(demo.started());
            std::this_thread::sleep_until(demo.startedAt() + std::chrono::duration_cast<Clock::duration>(duration<double>(
                                                                 std::uniform_real_distribution<double>(0.05, window)(random))));
            demo.Kill();
            ASSERT_EQ(demo.Wait(), 128 + SIGKILL) << "the demo ended before its kill";
        }
        // Standard error is complete once the demo is gone: what it said was said before the kill.
        std::istringstream said(test_support::ReadFile(log));
        for (std::string line; std::getline(said, line);) {
            std::smatch m;
            if (std::regex_match(line, m, won)) {
                int& furthest = levelWon[std::stoi(m[1])];
                furthest = std::max(furthest, std::stoi(m[2]));
                ++wonLines;
            } else if (std::regex_match(line, m, unlocked)) {
                scenesOpen = std::max(scenesOpen, std::stoi(m[1]));
            }
        }

        LiveProgram next(Args(), ErrorsOf(0));
        ASSERT_TRUE(next.started());
        next.Send(KillLine({{"cmd", "state"}}));
        ASSERT_EQ(next.ReadLines(1, Clock::now() + kAnswerWait), 1u) << "no answer from the start after a kill";
        const ordered_json profile = Parse(next.lines()[0])["profile"];
        next.Kill();
        ASSERT_TRUE(profile.is_object()) << next.lines()[0];
        EXPECT_GE(profile.value("mMaxThemeId", 1), scenesOpen) << "a scene the killed game had unlocked";
        for (const auto& [scene, level] : levelWon) {
            const auto& themes = profile["mthemeInfo"];
            ASSERT_TRUE(themes.is_array() && themes.size() >= static_cast<size_t>(scene))
                << "no record of scene " << scene << ": " << profile.dump();
            EXPECT_GE(themes[static_cast<size_t>(scene - 1)]["leveleId"].get<int>(), level)
                << "scene " << scene << ": the killed game had won level " << level;
            EXPECT_GE(themes[static_cast<size_t>(scene - 1)]["maxLevelId"].get<int>(), level);
        }
        ASSERT_TRUE(Entries("UserData.corrupt").empty()) << "a save was set aside as unreadable";
        if (wonLines == wonBefore) window = std::min(window * 1.5, 30.0);
    }
    const int furthest = furthestWon();
    std::cout << "demo kill rounds: " << rounds << "; levels reported won " << wonLines << ", furthest " << furthest
              << ", scenes open " << scenesOpen << std::endl;
    EXPECT_GE(furthest, 3) << "the rounds won levels that outlived their kills";
}

}  // namespace
