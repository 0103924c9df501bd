#pragma once
// The demo's player: the built-in player on the `first` policy (Play from the main menu, the
// first card offered, the one revive, the result screen's way back) for as long as the demo
// lasts, saying once a real second how the level stands, on standard error, and a line for
// every level won and scene unlocked as soon as the game has recorded (and saved) it.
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
    /// Says what the profile recorded in the frame just run.
    void ReportProgress();

    AutoPlayer _player;
    // The record as last reported: the current scene (0-based), the level it continues at, the
    // scenes open; -1 until the first frame.
    int _scene = -1;
    int _level = -1;
    int _scenesOpen = -1;
    double _nextReport = 1;
    bool _tty;
};

}  // namespace app
