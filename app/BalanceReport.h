#pragma once
// The balance report: the built-in player over a matrix of profiles (fresh, and the profile
// ten greedy runs leave behind) and policies, each run a fresh autoplay process from the
// cell's profile, and greedy campaigns from a new profile; writes OUT_DIR/index.html, one page
// with its tables and inline SVG charts that opens from disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct BalanceReportSettings {
    std::filesystem::path outDir;
    /// Runs per cell.
    int runs = 10;
    /// The first run's seed; run i of a cell plays seed + i.
    uint32_t seed = 1;
    /// The program to run the autoplays with (this one).
    std::filesystem::path program;
    /// The content folder, for the upgrade prices.
    std::filesystem::path content;
    /// Campaigns (seeds seed .. seed + campaigns - 1) and the runs each plays at most.
    int campaigns = 20;
    int campaignRuns = 150;
    /// Autoplay processes at once.
    int jobs = 4;
};

/// Returns the exit status: 0 written, 1 when a run or a file failed (said on standard error).
int RunBalanceReport(const BalanceReportSettings& settings);

}  // namespace app
