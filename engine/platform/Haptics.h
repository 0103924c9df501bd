#pragma once
// Vibration, forwarded to the platform the runner set (SDL rumble where the machine has a
// haptic device). Without a platform, or without a device, a call does nothing.
namespace engine {

class Platform;

class Haptics {
public:
    /// The runner sets its platform at start and clears it (nullptr) before stopping it.
    static void SetPlatform(Platform* platform);
    static void Vibrate(int milliseconds);
};

}  // namespace engine
