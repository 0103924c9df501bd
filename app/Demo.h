#pragma once
// The demo's player: the built-in player on the `first` policy (Play from the main menu, the
// first card offered, the one revive, the result screen's way back) for as long as the demo
// lasts, saying once a real second how the level stands, on standard error.
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"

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
    AutoPlayer _player;
    double _nextReport = 1;
    bool _tty;
};

}  // namespace app
