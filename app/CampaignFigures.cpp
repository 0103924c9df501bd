/*
 * Derives a campaign's figures by walking its runs in the order played, each call starting over
 * from the first run. The four first-clear figures count the winning run itself in, and give
 * nullopt, not zero, when no run won the scene. A key missing from a run reads as a default: scene
 * 0, zero seconds, no victory.
 */
#include "app/CampaignFigures.h"

#include <algorithm>

namespace app {

namespace {
bool Cleared(const nlohmann::json& run, int scene) { return run.value("victory", false) && run.value("scene", 0) == scene; }
}  // namespace

std::optional<int> Campaign::FirstClear(int scene) const {
    for (size_t i = 0; i < runs.size(); ++i)
        if (Cleared(runs[i], scene)) return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::optional<double> Campaign::HoursToFirstClear(int scene) const {
    double seconds = 0;
    for (const nlohmann::json& run : runs) {
        seconds += run.value("seconds_played", 0.0);
        if (Cleared(run, scene)) return seconds / 3600;
    }
    return std::nullopt;
}

std::optional<int> Campaign::RunsOnSceneToFirstClear(int scene) const {
    int played = 0;
    for (const nlohmann::json& run : runs) {
        played += run.value("scene", 0) == scene ? 1 : 0;
        if (Cleared(run, scene)) return played;
    }
    return std::nullopt;
}

std::optional<double> Campaign::HoursOnSceneToFirstClear(int scene) const {
    double seconds = 0;
    for (const nlohmann::json& run : runs) {
        if (run.value("scene", 0) == scene) seconds += run.value("seconds_played", 0.0);
        if (Cleared(run, scene)) return seconds / 3600;
    }
    return std::nullopt;
}

int Campaign::LongestEarlyLossRow() const {
    int row = 0, longest = 0;
    for (const nlohmann::json& run : runs) {
        // Fetched as raw JSON because reading a null straight into an int would throw; only a
        // whole number goes on to the comparison.
        const nlohmann::json lost = run.value("level_lost", nlohmann::json());
        const bool early = !run.value("victory", false) && lost.is_number_integer() && lost.get<int>() <= kEarlyLevels;
        // A win or a later loss breaks the row: early, early, win, early gives rows of 1, 2, 0, 1
        // and a longest of 2.
        row = early ? row + 1 : 0;
        longest = std::max(longest, row);
    }
    return longest;
}

int Campaign::RunsShorterThan(double seconds) const {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [&](const nlohmann::json& run) {
        return run.value("seconds_played", 0.0) < seconds;
    }));
}

std::vector<int> Campaign::ScenesPlayed() const {
    std::vector<int> scenes;
    for (const nlohmann::json& run : runs) scenes.push_back(run.value("scene", 0));
    return scenes;
}

}  // namespace app
