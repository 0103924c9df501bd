// Arbitrary bytes as console lines to the booted game, as the automation console sees them. Every
// line must get exactly one answer: a JSON object in valid UTF-8 with a boolean "ok", and an
// "error" text whenever "ok" is false. Nothing may crash, hang or throw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/BattleConsole.h"
#include "app/SpellConsole.h"
#include "engine/console/BuiltinCommands.h"
#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/core/flow/Launcher.h"

namespace {
using nlohmann::json;

std::filesystem::path g_dataDir;

void BootOnce() {
    static const bool booted = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        g_dataDir = std::filesystem::temp_directory_path() / ("sw-fuzz-console-" + std::to_string(::getpid()));
        const std::filesystem::path& data = g_dataDir;
        std::filesystem::create_directories(data);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_dataDir, ec);
        });
        engine::Application::SetPersistentDataPath(data.string());
        // Every command the program has, the battle's and the spells' included.
        engine::RegisterBuiltinConsoleCommands();
        app::RegisterBattleConsole();
        app::RegisterSpellConsole();
        game::Launcher::Boot({.seed = 1});
        engine::World::Get().SetClock(nullptr);
        engine::World::Get().StepFrames(2, 1.0 / 60.0);
        return true;
    }();
    (void)booted;
}

// Long steps (and long waits) are valid commands that only cost time; the fuzzer keeps to short ones.
bool TooLong(std::string_view line) {
    const json cmd = json::parse(line, nullptr, false);
    if (!cmd.is_object()) return false;
    const json name = cmd.value("cmd", json());
    if (name != "step" && name != "stepuntil") return false;
    const json frames = cmd.value("frames", json()), seconds = cmd.value("seconds", json());
    if (name == "stepuntil" && !seconds.is_number()) return true;  // two minutes by default
    return (frames.is_number() && frames.get<double>() > 10) || (seconds.is_number() && seconds.get<double>() > 0.2);
}

void Check(std::string_view line, const std::string& answer) {
    const json a = json::parse(answer, nullptr, false);  // strict UTF-8
    const bool fine = a.is_object() && a.contains("ok") && a["ok"].is_boolean() &&
                      (a["ok"].get<bool>() || (a.contains("error") && a["error"].is_string() &&
                                               !a["error"].get_ref<const std::string&>().empty()));
    if (fine && answer.find('\n') == std::string::npos) return;
    std::fprintf(stderr, "bad answer to %.*s:\n%s\n", static_cast<int>(line.size()), line.data(), answer.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BootOnce();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Console& console = engine::Console::Get();
    // A few lines an input, as the front end splits them.
    for (int lines = 0; lines < 8 && !text.empty(); ++lines) {
        const size_t nl = text.find('\n');
        const std::string line(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (TooLong(line)) continue;
        Check(line, console.Execute(line));
        // A quit ends a real run; here the next line goes on as a new run would.
        if (engine::Application::quitRequested()) engine::Application::ResetForTests();
    }
    return 0;
}
