#pragma once
// Runs autoplay processes of this program side by side, a few at once, and gathers the JSON
// line each prints per run.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct AutoplayJob {
    std::string args;  // the options after the program's name
    std::vector<nlohmann::json> lines;
    std::string error;  // why it failed, when it did
};

/// Runs every job, `parallel` at once, with progress on standard error under `what`. False with
/// `error` naming the first job that failed (the others still finish).
bool RunAutoplays(const std::filesystem::path& program, std::vector<AutoplayJob>& jobs, int parallel, const std::string& what,
                  std::string& error);

}  // namespace app
