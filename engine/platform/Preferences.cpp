/*
 * Keeps the preferences as one JSON object in memory, shared by the whole process behind a mutex.
 * Every getter and setter locks it and then goes through Loaded, which reads the file on first use
 * or after the data folder changed. Setters and deletes touch memory only; Save writes the object
 * out. A file that can be neither read nor moved aside blocks saving for as long as its folder
 * stays current.
 */
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string folder;  // the data folder the values were read from
    Json values = Json::object();
    // Set by MoveAside, tested by Save, and cleared when Loaded turns to another folder.
    std::string blocked;  // why the file must not be written over, when it must not
};

// Built on first use, which the language makes safe across threads.
Store& TheStore() {
    static Store store;
    return store;
}

// An empty folder gives an empty path, which Loaded and Save take as "memory only".
std::string PreferencesPathIn(const std::string& folder) {
    return folder.empty() ? std::string() : (fs::path(folder) / Preferences::kFileName).string();
}

// Keeps an unreadable file for whoever wants to look at it; never replaces an earlier copy.
// When it cannot be kept, the store will not write over it either.
void MoveAside(Store& s, const std::string& path, const std::string& why) {
    std::string error;
    if (auto target = DataFile(path).MoveAside(DataFile::Stamp(Time::Now()), &error)) {
        Log::Error("preferences file {} is unreadable ({}); kept as {}, using defaults", path, why, *target);
        return;
    }
    s.blocked = "the unreadable " + path + " could not be kept aside (" + error + ")";
    Log::Error("preferences file {} is unreadable ({}) and could not be moved aside ({}); using defaults and "
               "not saving over it",
               path, why, error);
}

// Reads the file of the current data folder when the store has not, or had another folder.
Store& Loaded() {
    // The caller must already hold the mutex; it is not recursive, so locking it here as well
    // would hang. A change of folder drops values that were not saved.
    Store& s = TheStore();
    const std::string& folder = Application::persistentDataPath();
    if (s.loaded && s.folder == folder) return s;
    // Set before reading, so a file that fails is handled and logged once, not again on every
    // access.
    s.loaded = true;
    s.folder = folder;
    s.values = Json::object();
    s.blocked.clear();
    std::string path = PreferencesPathIn(folder);
    if (path.empty()) return s;
    DataFile::ReadResult file = DataFile(path).ReadText();
    // A missing file is the normal first run: the values stay empty and saving stays allowed.
    if (file.status == DataFile::ReadStatus::Missing) return s;
    if (file.status == DataFile::ReadStatus::Failed) {
        MoveAside(s, path, file.error);
        return s;
    }
    // With false as the last argument a syntax error yields a discarded value instead of an
    // exception.
    Json doc = Json::parse(file.text, nullptr, false);
    if (doc.is_discarded())
        MoveAside(s, path, "not JSON");
    else if (!doc.is_object())
        MoveAside(s, path, "not a JSON object");
    else
        s.values = std::move(doc);
    return s;
}

// The pointer leads into the store, so it is good only while the mutex is held and the entry stays
// in place.
const Json* FindKey(Store& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    const Json* v = FindKey(Loaded(), key);
    if (!v) return defaultValue;
    if (v->is_number_integer()) {
        int64_t i = v->get<int64_t>();
        // A stored 3000000000 does not fit an int and gives the default instead of a wrapped
        // number.
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Loaded().values[std::string(key)] = value;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    const Json* v = FindKey(Loaded(), key);
    // Integers pass as well, so a value stored by SetInt can be read as a float. The reverse
    // fails: GetInt gives the default for a number stored by SetFloat, even 3.0.
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    // JSON has no infinities; such a value is not worth keeping.
    Loaded().values[std::string(key)] = std::isfinite(value) ? static_cast<double>(value) : 0.0;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    const Json* v = FindKey(Loaded(), key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Loaded().values[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    return FindKey(Loaded(), key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Store& l = Loaded();
    if (auto it = l.values.find(key); it != l.values.end()) l.values.erase(it);
}

// The file keeps its old content until the next Save, and a block on saving stays in force.
void Preferences::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Loaded().values = Json::object();
}

bool Preferences::Save() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Store& l = Loaded();
    // Uses the folder the values belong to, which Loaded has just matched to the current one.
    std::string path = PreferencesPathIn(l.folder);
    if (path.empty()) return true;  // nowhere to keep them: memory only
    if (!l.blocked.empty()) {
        Log::Error("preferences not saved: {}", l.blocked);
        return false;
    }
    std::error_code ec;
    // The error code is not looked at here: if the folder is still missing, WriteText fails and
    // gives the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    // A text that is not valid UTF-8 is written with replacement characters, not refused.
    std::string text = l.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!DataFile(path).WriteText(text, &error)) {
        Log::Error("preferences not saved: {}", error);
        return false;
    }
    return true;
}

std::string Preferences::FilePath() { return PreferencesPathIn(Application::persistentDataPath()); }

// Forgets the memory only; the next access reads the file again.
void Preferences::ResetForTests() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    s.loaded = false;
    s.folder.clear();
    s.values = Json::object();
    s.blocked.clear();
}

}  // namespace engine
