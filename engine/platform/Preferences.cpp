#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::string folder;  // the data folder the values were read from
    Json values = Json::object();
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string PathIn(const std::string& folder) {
    return folder.empty() ? std::string() : (fs::path(folder) / Preferences::kFileName).string();
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Keeps an unreadable file for whoever wants to look at it; never replaces an earlier copy.
void MoveAside(const std::string& path, const std::string& why) {
    std::string base = path + ".corrupt-" + Stamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec)
        Log::Error("preferences file {} is unreadable ({}) and could not be moved aside ({}); using defaults", path, why,
                   ec.message());
    else
        Log::Error("preferences file {} is unreadable ({}); kept as {}, using defaults", path, why, target);
}

// Reads the file of the current data folder when the store has not, or had another folder.
Store& Loaded() {
    Store& s = TheStore();
    const std::string& folder = Application::persistentDataPath();
    if (s.loaded && s.folder == folder) return s;
    s.loaded = true;
    s.folder = folder;
    s.values = Json::object();
    std::string path = PathIn(folder);
    if (path.empty()) return s;
    std::error_code ec;
    if (!fs::exists(path, ec)) return s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("preferences file {} cannot be opened; using defaults", path);
        return s;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    Json doc = Json::parse(text.str(), nullptr, false);
    if (doc.is_discarded())
        MoveAside(path, "not JSON");
    else if (!doc.is_object())
        MoveAside(path, "not a JSON object");
    else
        s.values = std::move(doc);
    return s;
}

const Json* Find(Store& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp;
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            error = "cannot write " + tmp;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        ::unlink(tmp.c_str());
        error = "cannot flush " + tmp;
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    const Json* v = Find(Loaded(), key);
    if (!v) return defaultValue;
    if (v->is_number_integer()) {
        int64_t i = v->get<int64_t>();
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
    const Json* v = Find(Loaded(), key);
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
    const Json* v = Find(Loaded(), key);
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
    return Find(Loaded(), key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Store& l = Loaded();
    if (auto it = l.values.find(key); it != l.values.end()) l.values.erase(it);
}

void Preferences::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Loaded().values = Json::object();
}

bool Preferences::Save() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    Store& l = Loaded();
    std::string path = PathIn(l.folder);
    if (path.empty()) return true;  // nowhere to keep them: memory only
    std::string error;
    // A text that is not valid UTF-8 is written with replacement characters, not refused.
    std::string text = l.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!WriteAtomically(path, text, error)) {
        Log::Error("preferences not saved: {}", error);
        return false;
    }
    return true;
}

std::string Preferences::FilePath() { return PathIn(Application::persistentDataPath()); }

void Preferences::ResetForTests() {
    Store& s = TheStore();
    std::lock_guard guard(s.mutex);
    s.loaded = false;
    s.folder.clear();
    s.values = Json::object();
}

}  // namespace engine
