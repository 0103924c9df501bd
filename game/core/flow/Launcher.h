#pragma once
// The component that starts the game, windowed or headless, with or without the console. Boot
// lays out the game's layers, fixes the random source, adds the game flow's and the profile's
// parts of the console's `state` answer and makes the Launcher, whose creation runs the boot
// sequence: the sound manager, the tween capacity, then over the next frames the loading
// screen, every service, the effect manager, the wait for the profile and the essential tables,
// the damage-number and reward-flight screens and the main menu.
#include <cstdint>
#include <optional>

#include "engine/core/Routine.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
}

namespace game {

struct BootOptions {
    /// Fixes the random source (`--seed`); nullopt leaves it to the clock.
    std::optional<uint32_t> seed;
};

class Launcher : public BaseBehaviour {
public:
    /// Call once, after the data folder is set (Application::SetPersistentDataPath) and before
    /// the first frame.
    static void Boot(const BootOptions& options = {});

    /// The boot sequence has entered the main menu.
    bool isBooted() const { return _booted; }

    void Awake() override;
    static void Reflect(engine::Reflector<Launcher>& r);

private:
    engine::Routine CheckAllAssetsLoad();
    /// A hand-edited save may claim levels a scene does not have; the scene table says.
    static void KeepSavedLevelsInScenes();
    bool _booted = false;
};

}  // namespace game
