#pragma once
// The player's preference store: a few typed values by key, kept in a small JSON file in the
// persistent data folder ("Preferences.json"), apart from the save file.
//
// The file is read on first use (and again when the data folder changes). Set* changes the
// values in memory; Save writes them through DataFile (a temporary file, flushed, renamed over
// the store), so a crash never leaves half a file. A file that cannot be read is moved aside
// (".corrupt-<time>", the engine's calendar) with one error line, and the store starts empty;
// when it cannot be moved aside, Save refuses to write over it. With no data folder set the
// values live in memory only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "Preferences.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the values to the file; false (with one log line) when it cannot.
    static bool Save();

    /// The file the store reads and writes, or "" without a data folder.
    static std::string FilePath();
    /// Forgets the values in memory; the next read loads the file again (tests).
    static void ResetForTests();
};

}  // namespace engine
