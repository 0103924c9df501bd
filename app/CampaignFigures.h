#pragma once
// What the report's campaigns came to: a greedy player from a new profile playing run after run
// (on the newest scene it has unlocked) until it clears the last scene or runs out of runs.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

struct Campaign {
    uint32_t seed = 0;
    std::vector<nlohmann::json> runs;  // the autoplay's lines, in order

    /// The 1-based run that first cleared `scene`, none when it never did.
    std::optional<int> FirstClear(int scene) const;
    /// Hours of play (real seconds a person plays, the game's speed button included) up to and
    /// including the run that first cleared `scene`.
    std::optional<double> HoursToFirstClear(int scene) const;
    /// The runs played on `scene` up to and including its first clear (the campaign plays the
    /// newest scene it has unlocked, so these are the runs since the scene before was cleared).
    std::optional<int> RunsOnSceneToFirstClear(int scene) const;
    /// The same runs in hours of play.
    std::optional<double> HoursOnSceneToFirstClear(int scene) const;
    /// The longest row of runs lost at levels 1 to 3.
    int LongestEarlyLossRow() const;
    /// Runs over within `seconds` of real play.
    int RunsShorterThan(double seconds) const;
    /// The scene played in each run.
    std::vector<int> ScenesPlayed() const;
};

/// A run lost at levels 1 to 3 of its scene counts towards a wall.
constexpr int kEarlyLevels = 3;
/// A run over this soon (seconds of real play) is a run the player did not get to play.
constexpr double kShortRunSeconds = 60;

}  // namespace app
