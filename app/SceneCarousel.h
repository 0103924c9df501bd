#pragma once
// The built-in player's way to a chosen scene: the main menu opens on the newest unlocked scene,
// so a player who wants another turns the menu's scene carousel with its arrows, one press at a
// time, before pressing Play.
#include <optional>

namespace app {

class SceneCarousel {
public:
    /// The scene (1-based) to turn to before every run; none leaves the carousel as it opens.
    void Choose(std::optional<int> scene) { _scene = scene; }
    /// Presses an arrow towards the chosen scene; false once it is shown. A scene not unlocked
    /// yet stands for the newest unlocked one, and should the arrows not move the carousel the
    /// run is played on the scene shown; the run's record names the scene played either way.
    bool TurnTowards();
    /// A new run: the carousel may have moved on to a newly unlocked scene.
    void Reset() { _presses = 0; }

private:
    std::optional<int> _scene;
    int _presses = 0;
};

}  // namespace app
