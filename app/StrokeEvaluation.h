#pragma once
// --evaluate-strokes: runs the game's stroke recogniser over a file of human-drawn strokes
// (one JSON object a line: {"gesture":"circle","points":[[x,y,t],…],…}, screen pixels, y down)
// and reports how often spell shapes cast their spell, how often other shapes cast nothing, and
// the time per stroke.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "game/skills/mana/SpellRecognizer.h"

namespace app {

struct StrokeSample {
    std::string gesture;
    std::vector<engine::Vector2> points;  // y up, as the game's reference coordinates
    int line = 0;
};

class StrokeEvaluation {
public:
    /// Reads every stroke of `path`. On failure returns false with `error` naming the file and line.
    static bool Load(const std::string& path, std::vector<StrokeSample>& out, std::string& error);
    /// Scores `samples` with `recognizer`: the report printed by the command.
    static nlohmann::ordered_json Evaluate(const std::vector<StrokeSample>& samples,
                                           const game::SpellRecognizer& recognizer);
    /// The command: prints one JSON object on standard output and returns the exit status.
    static int Run(const std::string& path);
};

}  // namespace app
