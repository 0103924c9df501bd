#pragma once
// Shared bits of the table tests: catching the error lines the loaders log, and filling a
// manager from an inline table text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace config_test {

/// Collects every error-level log line while alive.
class ErrorLog {
public:
    ErrorLog() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(nullptr); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;
};

/// A manager filled with `text` as if the catalogue had just delivered it.
template <class Manager>
void Fill(Manager& manager, const std::string& text) {
    manager.OnLoaded(text, Manager::AssetAddress());
}

}  // namespace config_test
