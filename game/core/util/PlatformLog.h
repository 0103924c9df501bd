#pragma once
// The platform's log: where the game's own log lines end up, and where the few lines that must
// always be written go directly. Lines go to standard error with a level tag unless a sink is
// installed (tests capture lines; the app can route them into the engine's log).
#include <functional>
#include <string_view>

namespace game {

enum class PlatformLogLevel { Normal, Warning, Error };

class PlatformLog {
public:
    using Sink = std::function<void(PlatformLogLevel, std::string_view)>;

    /// Installs `sink`; an empty one returns to standard error. Safe from any thread.
    static void SetSink(Sink sink);

    /// Writes `line` as it is, always.
    static void Write(PlatformLogLevel level, std::string_view line);
    static void Log(std::string_view line) { Write(PlatformLogLevel::Normal, line); }
    static void LogWarning(std::string_view line) { Write(PlatformLogLevel::Warning, line); }
    static void LogError(std::string_view line) { Write(PlatformLogLevel::Error, line); }

    /// The standard-error writer used when no sink is installed.
    static void WriteToStandardError(PlatformLogLevel level, std::string_view line);
};

}  // namespace game
