#pragma once
// Application-level platform notifications shared by every backend (window or headless).
#include "engine/core/Event.h"

#include <string>

namespace engine {

class Application {
public:
    /// Raised with false when the app loses focus (focus lost, minimised, closing) and with
    /// true when it gets it back. Every quit raises one more focus loss before the program
    /// ends, focused or not, so that what changed since the last one is saved too.
    static inline Event<bool> OnFocusChanged;

    /// Asks the frame loop to end after the current frame (raises the focus loss first).
    static void Quit();
    static bool quitRequested() { return _quit; }
    /// Simulates a focus change (the console's `focus` command, tests).
    static void SetFocus(bool focused);
    static bool focused() { return _focused; }

    /// A listener that saves on a focus loss reports here why it could not; each focus loss
    /// starts with a clean slate, so after SetFocus(false) or Quit() this tells whether the
    /// save it caused failed ("" when it did not).
    static void ReportSaveFailure(std::string reason);
    static const std::string& saveFailure() { return _saveFailure; }

    static std::string version();
    /// The persistent data folder (save file, preferences, analytics); set at start.
    static const std::string& persistentDataPath() { return _dataPath; }
    static void SetPersistentDataPath(std::string path) { _dataPath = std::move(path); }
    /// Clears the quit, focus and save-failure flags (tests).
    static void ResetForTests() {
        _quit = false;
        _focused = true;
        _saveFailure.clear();
    }

private:
    static inline bool _quit = false;
    static inline bool _focused = true;
    static inline std::string _saveFailure;
    static inline std::string _dataPath;
};

}  // namespace engine
