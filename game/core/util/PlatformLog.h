#pragma once
// The game's side of the engine's log: where the game's own log lines end up, and where the few
// lines that must always be written go directly. Lines go on to engine::Log (standard error
// with a level tag, or the engine's sink) unless a game sink is installed here (tests capture
// the game's lines with their game levels).
#include <functional>
#include <string_view>

namespace game {

enum class PlatformLogLevel { Normal, Warning, Error };

class PlatformLog {
public:
    using Sink = std::function<void(PlatformLogLevel, std::string_view)>;

    /// Installs `sink`; an empty one returns to the engine's log. Safe from any thread.
    static void SetSink(Sink sink);

    /// Writes `line` as it is, always.
    static void Write(PlatformLogLevel level, std::string_view line);
    static void Log(std::string_view line) { Write(PlatformLogLevel::Normal, line); }
    static void LogWarning(std::string_view line) { Write(PlatformLogLevel::Warning, line); }
    static void LogError(std::string_view line) { Write(PlatformLogLevel::Error, line); }
};

}  // namespace game
