#pragma once
// `spirewarden --analytics-report`: what the analytics database of a data folder says about
// play: the level funnel, rewarded videos by caller and outcome, spell casts and tutorial steps.
#include <cstdio>
#include <string>

namespace app {

/// Prints the report of `dataDir`'s analytics database to `out` (a table, or JSON with `json`).
/// Returns the exit status: 0 on success, 1 when there is no readable database (the reason goes
/// to `err`).
int RunAnalyticsReport(const std::string& dataDir, bool json, std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace app
