#pragma once
// What every run of the program does first, windowed or headless, with or without the console:
// the game's layers, the random source, every service (tables loading, profile read) and the
// profile's part of the console's `state` answer.
#include <cstdint>
#include <optional>

namespace game {

struct BootOptions {
    /// Fixes the random source (`--seed`); nullopt leaves it to the clock.
    std::optional<uint32_t> seed;
};

/// Call once, after the data folder is set (Application::SetPersistentDataPath) and before the
/// first frame. The tables arrive over the next frames; the profile is read at once.
void Boot(const BootOptions& options = {});

}  // namespace game
