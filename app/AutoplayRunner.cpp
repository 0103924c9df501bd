/*
 * Prepares a save and a data folder, then drives the game frame by frame on a virtual clock until
 * the wanted runs are played. ReadAutoplayProfile, PrepareAutoplayData and InstallAutoplayProfile
 * pass on the save's text and the folder and report trouble through an AutoplayRefusal, so they
 * belong before RunAutoplay in that order. RunAutoplay steps the world, lets the player act after
 * each frame, prints what has finished and leaves early on a quit request, a cleared target scene
 * or a run that lasts too long.
 */
#include "app/AutoplayRunner.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "app/AutoPlayer.h"
#include "app/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/LocalClock.h"

namespace app {

namespace {

namespace fs = std::filesystem;

/// Real seconds one run may last before the player counts as stuck: the longest scene lasts
/// a few minutes of game time.
constexpr double kMaxRunSeconds = 4 * 3600.0;

// On a terminal one line is redrawn in place: 3 of 10 runs fill 3 * 30 / 10 = 9 of the 30 marks,
// and the line break comes with the last run. Elsewhere, as in a log, every run gets a line of its
// own.
void Progress(bool tty, int done, int total, const RunRecord& run) {
    if (tty) {
        constexpr int kWidth = 30;
        const int filled = total > 0 ? done * kWidth / total : kWidth;
        std::string bar(static_cast<size_t>(filled), '#');
        bar.append(static_cast<size_t>(kWidth - filled), '-');
        std::fprintf(stderr, "\rautoplay [%s] %d/%d runs\x1b[K", bar.c_str(), done, total);
        if (done == total) std::fprintf(stderr, "\n");
        return;
    }
    std::fprintf(stderr, "autoplay: run %d/%d: scene %d, %d levels won, %s, %.0f s\n", done, total, run.scene,
                 run.levelsWon,
                 run.victory ? "victory"
                             : ("lost at level " + std::to_string(run.levelLost.value_or(0))).c_str(),
                 run.secondsPlayed);
}

std::string OpenScreens() {
    std::string all;
    for (const std::string& name : game::UIManager::OpenScreenNames()) all += (all.empty() ? "" : ", ") + name;
    return all;
}

}  // namespace

bool ReadAutoplayProfile(const Options& options, std::string& text, AutoplayRefusal& refusal) {
    // Without --profile the text stays empty and the call succeeds; InstallAutoplayProfile makes
    // the same test and then writes nothing.
    text.clear();
    if (options.profile.empty()) return true;
    const std::string name = "cannot use profile '" + options.profile + "': ";
    std::error_code ec;
    const fs::file_status status = fs::status(options.profile, ec);
    if (!fs::exists(status)) {
        refusal = {name + "not a readable file (there is none)", 2};
        return false;
    }
    if (!fs::is_regular_file(status)) {
        refusal = {name + "not a readable file (it is not a regular file)", 1};
        return false;
    }
    std::ifstream in(options.profile, std::ios::binary);
    if (!in) {
        refusal = {name + "not a readable file (" + std::strerror(errno) + ")", 1};
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        refusal = {name + "not a readable file (a read error)", 1};
        return false;
    }
    std::string why;
    // Decoding serves only as the check. The caller gets the text as it was read, so the installed
    // copy is made from the file's own text and not from a re-encoding.
    if (!game::UserInfoSaveCodec::Read(text, game::LocalClock::Now(), &why)) {
        refusal = {name + "it is not a save file (" + why + ")", 1};
        return false;
    }
    return true;
}

bool PrepareAutoplayData(const Options& options, std::string& dataDir, bool& temporary, AutoplayRefusal& refusal) {
    temporary = false;
    std::error_code ec;
    if (options.dataDir.empty()) {
        // mkdtemp overwrites the six X in place with a unique suffix, so the pattern must be a
        // writable string and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path(ec) / "spirewarden-autoplay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            refusal = {"cannot make a data folder for the autoplay under " + fs::temp_directory_path(ec).string(), 2};
            return false;
        }
        dataDir = pattern;
        temporary = true;
    } else {
        dataDir = options.dataDir;
        fs::create_directories(dataDir, ec);
    }
    return true;
}

bool InstallAutoplayProfile(const Options& options, const std::string& text, const std::string& dataDir,
                            AutoplayRefusal& refusal) {
    if (options.profile.empty()) return true;
    const fs::path save = fs::path(dataDir) / "UserData";
    std::error_code ec;
    // A link there counts as a save too: the copy must never be written through one.
    if (fs::exists(fs::symlink_status(save, ec))) {
        refusal = {"the data folder '" + dataDir + "' already holds a save; --profile would replace it", 2};
        return false;
    }
    std::string error;
    if (!engine::DataFile(save.string()).WriteText(text, &error)) {
        refusal = {"cannot copy profile '" + options.profile + "' into '" + dataDir + "': " + error, 1};
        return false;
    }
    return true;
}

int RunAutoplay(engine::Platform& platform, const Options& options) {
    std::string error;
    if (!platform.Start(engine::WindowSettings{}, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }
    engine::World& world = engine::World::Get();
    world.SetClock(nullptr);  // the virtual clock
    const double step = platform.fixedFrameSeconds() > 0 ? platform.fixedFrameSeconds() : 1.0 / 60.0;
    const int total = options.runs.value_or(1);
    // A seed drawn here is not printed: the JSON line carries one only when --seed was given.
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    AutoPlayer player(*PlayPolicy::Named(options.policy, seed), total);
    player.PlayScene(options.scene);
    const bool tty = ::isatty(STDERR_FILENO) != 0;
    int done = 0;
    int status = 0;
    double runStart = 0;
    bool wasInRun = false;
    bool cleared = false;  // the run that clears --until-cleared's scene has been played
    while (!player.done() && !cleared) {
        if (engine::Application::quitRequested() || engine::QuitSignals::QuitIfReceived()) break;
        world.StepFrames(1, step);
        player.AfterFrame();
        const double now = engine::Time::unscaledTimeAsDouble();
        // The stuck timer restarts whenever a run begins or ends, so the limit of 4 * 3600 = 14400
        // seconds applies to one run or one pause between runs, not to the whole session.
        if (player.inRun() != wasInRun) {
            wasInRun = player.inRun();
            runStart = now;
        }
        for (const RunRecord& run : player.TakeFinished()) {
            ++done;
            // ordered_json keeps insertion order, so run, policy and seed lead the line. A record
            // key of the same name would overwrite the value in its place.
            nlohmann::ordered_json line = {{"run", done}, {"policy", options.policy}};
            if (options.seed) line["seed"] = *options.seed;
            const nlohmann::ordered_json record = run.ToJson();
            for (const auto& [key, value] : record.items()) line[key] = value;
            // Flushing per line lets the reader of a pipe see each run as soon as it is over.
            std::cout << line.dump() << '\n' << std::flush;
            Progress(tty, done, total, run);
            // With --until-cleared the run count becomes an upper limit: a victory on the named
            // scene ends both loops, a victory on another scene does not.
            if (options.untilCleared && run.victory && run.scene == *options.untilCleared) {
                if (tty) std::fprintf(stderr, "\nautoplay: scene %d cleared in run %d\n", run.scene, done);
                cleared = true;
                break;
            }
        }
        if (now - runStart > kMaxRunSeconds) {
            std::fprintf(stderr, "spirewarden: the player is stuck after %d of %d runs (%s for %.0f s; open: %s)\n", done,
                         total, wasInRun ? "in a run" : "between runs", now - runStart, OpenScreens().c_str());
            status = 1;
            break;
        }
    }
    engine::Application::Quit();
    platform.Stop();
    // The exit status is asked for after the shutdown; a stuck player's status 1 takes precedence
    // over it.
    const int saved = ExitStatus();
    return status != 0 ? status : saved;
}

}  // namespace app
