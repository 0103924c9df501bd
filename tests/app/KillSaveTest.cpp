// The save against a hard kill. Round after round the real program starts on the same data
// folder, plays a little (enemies die, levels are won, cards picked: the profile changes),
// saves on a focus loss, and is killed with SIGKILL at a random moment: anywhere in the round,
// or just as a save is being written. The next start must load a profile no older than the
// last save whose answer came back (the answer is written after the file is in place), nor
// newer than the save under way at the kill, and no unreadable save is ever set aside.
//
// SPIREWARDEN_KILL_ROUNDS sets the number of rounds (default 200; 50 in the sanitized tree),
// SPIREWARDEN_KILL_SEED the random seed (default: a fresh one, printed so that a failing run
// can be repeated).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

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

TEST_F(KillSaveTest, AKilledGameLoadsItsLastCompletedSaveOrTheOneUnderWay) {
    const unsigned long rounds = EnvNumber("SPIREWARDEN_KILL_ROUNDS", kDefaultRounds);
    const unsigned long seed = EnvNumber("SPIREWARDEN_KILL_SEED", std::random_device{}());
    std::cout << "kill rounds: " << rounds << ", seed " << seed << " (SPIREWARDEN_KILL_SEED)" << std::endl;
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const Clock::time_point testStart = Clock::now();

    // The first save: from here on the folder always holds one.
    std::vector<std::string> candidates;
    {
        LiveProgram first(Args(), ErrorsOf(0));
        ASSERT_TRUE(first.started());
        first.Send(KillLine({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}}) + KillLine({{"cmd", "state"}}) +
                   KillLine({{"cmd", "focus"}, {"lost", true}}));
        ASSERT_EQ(first.ReadLines(3, Clock::now() + kAnswerWait), 3u);
        ASSERT_EQ(Parse(first.lines()[2])["ok"], true) << first.lines()[2];
        candidates.push_back(ProfileOf(Parse(first.lines()[1])));
        first.Kill();
    }
    const std::string firstProfile = candidates.front();

    // The time a round takes unkilled and a save takes, learnt as the rounds go.
    double roundSeconds = 0.5, saveSeconds = 0.002;
    unsigned long killedInSave = 0, leftTemporaries = 0, killedBeforeLoad = 0, savesCompleted = 0, pendingLoaded = 0;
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
            const std::string loaded = ProfileOf(Parse(lines[0]));
            bool known = false;
            for (size_t i = 0; i < candidates.size(); ++i)
                if (loaded == candidates[i]) {
                    known = true;
                    if (i > 0 && loaded != candidates.front()) ++pendingLoaded;
                }
            ASSERT_TRUE(known) << "loaded " << loaded << "\nlast completed save " << candidates.front()
                               << (candidates.size() > 1 ? "\nsave under way " + candidates.back() : "");
            candidates = {loaded};
        }
        // The last save whose answer came, then the one that may have been under way at the kill.
        for (const Cycle& cycle : cycles) {
            if (cycle.focus < lines.size()) {
                ASSERT_EQ(Parse(lines[cycle.focus])["ok"], true) << lines[cycle.focus];
                candidates = {ProfileOf(Parse(lines[cycle.state]))};
                ++savesCompleted;
            } else if (cycle.focus != kNotSent && cycle.state < lines.size()) {
                candidates.push_back(ProfileOf(Parse(lines[cycle.state])));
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
    bool known = false;
    for (const std::string& c : candidates) known = known || c == final;
    EXPECT_TRUE(known) << final;
    if (rounds > 20) {
        EXPECT_NE(final, firstProfile) << "the rounds played and saved";
    }
    last.Kill();

    const double seconds = duration<double>(Clock::now() - testStart).count();
    std::cout << "kill rounds: " << rounds << " in " << seconds << " s; saves completed " << savesCompleted
              << "; kills while a save was under way " << killedInSave << ", after which the next start found it "
              << pendingLoaded << " times and the one before otherwise; temporaries left by a kill "
              << leftTemporaries << "; kills before the load " << killedBeforeLoad << "; a save took about "
              << saveSeconds * 1000 << " ms, a round " << roundSeconds * 1000 << " ms" << std::endl;
}

}  // namespace
