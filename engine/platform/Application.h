#pragma once
// Application-level platform notifications shared by every backend (window or headless).
#include "engine/core/Event.h"

#include <string>

namespace engine {

class Application {
public:
    /// Raised with false when the app loses focus (focus lost, minimised, closing) and with
    /// true when it gets it back. Closing raises one focus loss before the program ends.
    static inline Event<bool> OnFocusChanged;

    /// Asks the frame loop to end after the current frame (raises the focus loss first).
    static void Quit();
    static bool quitRequested() { return _quit; }
    /// Simulates a focus change (the console's `focus` command, tests).
    static void SetFocus(bool focused);
    static bool focused() { return _focused; }

    static std::string version();
    /// The persistent data folder (save file, preferences, analytics); set at start.
    static const std::string& persistentDataPath() { return _dataPath; }
    static void SetPersistentDataPath(std::string path) { _dataPath = std::move(path); }
    /// Clears the quit and focus flags (tests).
    static void ResetForTests() {
        _quit = false;
        _focused = true;
    }

private:
    static inline bool _quit = false;
    static inline bool _focused = true;
    static inline std::string _dataPath;
};

}  // namespace engine
