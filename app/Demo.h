#pragma once
// The demo's player: between frames it presses what a player would on the real screens (Play
// from the main menu, the first card offered, the one revive, the result screen's way back),
// counts what happened and says once a real second how the level stands, on standard error.
#include <nlohmann/json.hpp>

#include "game/core/flow/GameManager.h"

namespace app {

class DemoPlayer {
public:
    DemoPlayer();
    ~DemoPlayer();
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    /// Called after every frame of a demo.
    void AfterFrame();
    /// Adds the runs, levels won, revives, victories and defeats to the demo's summary line.
    void AddTotals(nlohmann::json& summary) const;

private:
    struct Totals {
        int levelsWon = 0;
        int runs = 0;
        int revives = 0;
        int victories = 0;
        int defeats = 0;
    };
    Totals _totals;
    double _nextPress = 0;
    double _nextReport = 1;
    game::GameType _lastType = game::GameType::None;
    bool _tty;
};

}  // namespace app
