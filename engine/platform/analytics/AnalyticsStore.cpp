#include "engine/platform/analytics/AnalyticsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Threads.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Enough to cover a battle's burst between two writes without waking the writer every event.
constexpr size_t kWakeAt = 256;
constexpr auto kWriteEvery = std::chrono::milliseconds(250);
// A quit must not hang on a dead disk.
constexpr auto kFlushPatience = std::chrono::seconds(5);

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// The ISO 8601 text LocalDateTime gives, written into a buffer the writer keeps.
void FormatTime(const LocalDateTime& when, fmt::memory_buffer& out) {
    const LocalDateTime::Fields f = when.fields();
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(when.utc.time_since_epoch()).count();
    const int64_t ticks = ((us % 1'000'000) + 1'000'000) % 1'000'000 * 10;  // 100 ns units
    int off = when.utcOffsetMinutes;
    const char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    out.clear();
    fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", f.year, f.month,
                   f.day, f.hour, f.minute, f.second, ticks, sign, off / 60, off % 60);
}

std::string DatabasePathIn(const std::string& folder) {
    return folder.empty() ? std::string() : (fs::path(folder) / AnalyticsStore::kFileName).string();
}

}  // namespace

// ------------------------------------------------------------------ the database (writer only)

class AnalyticsStore::Database {
public:
    explicit Database(std::string path) : _path(std::move(path)) {}
    ~Database() { CloseHandle(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Opens on first need; a file that cannot serve is kept aside once and replaced.
    bool Ready(std::vector<std::string>& notes) {
        if (_db) return true;
        if (_gaveUp) return false;
        std::string why;
        if (Open(why)) return true;
        CloseHandle();
        std::error_code ec;
        if (!fs::exists(_path, ec)) {
            notes.push_back("analytics database " + _path + " cannot be created (" + why +
                            "); analytics are not recorded");
            _gaveUp = true;
            return false;
        }
        const std::string aside = KeepAside();
        if (aside.empty()) {
            notes.push_back("analytics database " + _path + " cannot be used (" + why +
                            ") and could not be moved aside; analytics are not recorded");
            _gaveUp = true;
            return false;
        }
        std::string again;
        if (Open(again)) {
            notes.push_back("analytics database " + _path + " cannot be used (" + why + "); kept it as " + aside +
                            " and started a new one");
            return true;
        }
        CloseHandle();
        notes.push_back("analytics database " + _path + " cannot be used (" + why + "), kept it as " + aside +
                        ", and a new one cannot be created (" + again + "); analytics are not recorded");
        _gaveUp = true;
        return false;
    }

    int64_t session() const { return _session; }

    /// Inserts the rows in one transaction. On a database that turns out broken mid-run the
    /// file is kept aside and the batch goes into a fresh one.
    bool Insert(const Row* rows, size_t count, int64_t session, std::vector<std::string>& notes) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!Ready(notes)) return false;
            const int rc = TryInsert(rows, count, session);
            if (rc == SQLITE_OK) return true;
            const std::string why = sqlite3_errstr(rc);
            Exec("ROLLBACK");
            if (rc != SQLITE_CORRUPT && rc != SQLITE_NOTADB) {
                notes.push_back("analytics database " + _path + ": " + std::to_string(count) +
                                " rows could not be written (" + why + ")");
                return false;
            }
            CloseHandle();
            const std::string aside = KeepAside();
            notes.push_back("analytics database " + _path + " broke while writing (" + why + ")" +
                            (aside.empty() ? std::string("; it could not be moved aside") : "; kept it as " + aside) +
                            " and started a new one");
            if (aside.empty()) {
                _gaveUp = true;
                return false;
            }
        }
        return false;
    }

private:
    bool Open(std::string& why) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            return false;
        }
        sqlite3_busy_timeout(_db, 2000);
        std::string mode;
        if (!Query("PRAGMA journal_mode=WAL", mode, why)) return false;
        if (mode != "wal") {
            why = "the journal cannot be switched to WAL (it is " + mode + ")";
            return false;
        }
        std::string check;
        if (!Query("PRAGMA quick_check", check, why)) return false;
        if (check != "ok") {
            why = "integrity check: " + check;
            return false;
        }
        if (!Exec("PRAGMA synchronous=NORMAL") ||
            !Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time TEXT NOT NULL, session INTEGER NOT "
                  "NULL, service TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)") ||
            !Exec("CREATE INDEX IF NOT EXISTS events_by_name ON events(name)")) {
            why = sqlite3_errmsg(_db);
            return false;
        }
        rc = sqlite3_prepare_v2(_db, "INSERT INTO events (time, session, service, name, params) VALUES (?, ?, ?, ?, ?)",
                                -1, &_insert, nullptr);
        if (rc != SQLITE_OK) {
            why = std::string("the events table is not ours (") + sqlite3_errmsg(_db) + ")";
            return false;
        }
        std::string last;
        if (!Query("SELECT COALESCE(MAX(session), 0) FROM events", last, why)) return false;
        _session = std::stoll(last) + 1;
        return true;
    }

    int TryInsert(const Row* rows, size_t count, int64_t session) {
        int rc = sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        for (size_t i = 0; i < count; ++i) {
            const Row& r = rows[i];
            FormatTime(r.when, _when);
            sqlite3_bind_text(_insert, 1, _when.data(), static_cast<int>(_when.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(_insert, 2, session);
            sqlite3_bind_text(_insert, 3, r.service.data(), static_cast<int>(r.service.size()), SQLITE_STATIC);
            sqlite3_bind_text(_insert, 4, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
            sqlite3_bind_text(_insert, 5, r.params.data(), static_cast<int>(r.params.size()), SQLITE_STATIC);
            rc = sqlite3_step(_insert);
            sqlite3_reset(_insert);
            if (rc != SQLITE_DONE) return rc == SQLITE_ROW ? SQLITE_ERROR : rc;
        }
        return sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }

    bool Exec(const char* sql) { return _db && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first column of the first row as text.
    bool Query(const char* sql, std::string& out, std::string& why) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            sqlite3_finalize(st);
            return true;
        }
        why = sqlite3_errmsg(_db);
        sqlite3_finalize(st);
        return false;
    }

    void CloseHandle() {
        if (_insert) sqlite3_finalize(_insert);
        _insert = nullptr;
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
    }

    // Keeps the file (and its journal) for whoever wants to look at it; never replaces an earlier
    // copy. Returns the new name, or "" when it could not be moved.
    std::string KeepAside() {
        const std::string base = _path + ".corrupt-" + Stamp();
        std::string target = base;
        std::error_code ec;
        for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
        fs::rename(_path, target, ec);
        if (ec) return {};
        for (const char* journal : {"-wal", "-shm"}) {
            std::error_code jec;
            if (fs::exists(_path + journal, jec)) fs::rename(_path + journal, target + journal, jec);
        }
        return target;
    }

    std::string _path;
    fmt::memory_buffer _when;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    int64_t _session = 0;
    bool _gaveUp = false;
};

// ------------------------------------------------------------------ the store

AnalyticsStore& AnalyticsStore::Get() {
    static AnalyticsStore store;
    return store;
}

AnalyticsStore::~AnalyticsStore() {
    // At exit the log may already be gone: notes left now go straight to standard error.
    StopWriter();
    for (const std::string& note : _notes) std::fprintf(stderr, "warning: %s\n", note.c_str());
}

std::string AnalyticsStore::FilePath() { return DatabasePathIn(Application::persistentDataPath()); }

int64_t AnalyticsStore::session() const {
    std::lock_guard guard(_lock);
    return _session;
}

uint64_t AnalyticsStore::droppedRows() const {
    std::lock_guard guard(_lock);
    return _dropped;
}

void AnalyticsStore::AppendJson(std::string& out, const AnalyticsParams* params) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto text = [&out](const std::string& s) {
        out.push_back('"');
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out.push_back('\\');
                out.push_back(c);
            } else if (u < 0x20) {
                out.append("\\u00");
                out.push_back(kHex[u >> 4]);
                out.push_back(kHex[u & 15]);
            } else {
                out.push_back(c);
            }
        }
        out.push_back('"');
    };
    out.push_back('{');
    if (params) {
        bool first = true;
        for (const auto& [key, value] : *params) {
            if (!first) out.push_back(',');
            first = false;
            text(key);
            out.push_back(':');
            text(value);
        }
    }
    out.push_back('}');
}

void AnalyticsStore::Record(std::string_view service, std::string_view name, const AnalyticsParams* params) {
    const std::string& folder = Application::persistentDataPath();
    std::unique_lock guard(_lock);
    if (_running && folder != _folder) {
        guard.unlock();
        Close();
        guard.lock();
    }
    if (folder.empty()) {
        ++_dropped;
        const bool warn = !_noFolderWarned;
        _noFolderWarned = true;
        guard.unlock();
        if (warn) Log::Warning("no data folder is set; analytics events are not recorded");
        return;
    }
    if (!_running) StartLocked(folder);

    Batch& b = _pending;
    if (b.count == b.rows.size()) b.rows.emplace_back();
    Row& row = b.rows[b.count++];
    row.when = Time::Now();
    row.service.assign(service);
    row.name.assign(name);
    row.params.clear();
    AppendJson(row.params, params);
    ++_queued;
    if (b.count >= kWakeAt) {
        if (_inline) {
            guard.unlock();
            WriteQueuedInline();
            ReportNotes();
            return;
        }
        _wake.notify_one();
    }
    if (_hasNotes) {
        guard.unlock();
        ReportNotes();
    }
}

void AnalyticsStore::StartLocked(const std::string& folder) {
    _folder = folder;
    _stop = false;
    _flushWanted = false;
    _running = true;
    _session = 0;
    if (!_focusHooked) {
        _focusHooked = true;
        // Losing focus may be the last moment a phone gives us (a quit raises it too).
        Application::OnFocusChanged.Add([](bool focused) {
            if (!focused) AnalyticsStore::Get().Flush();
        });
    }
    _inline = !Threads::available();
    if (!_inline) _writer = std::thread(&AnalyticsStore::WriterLoop, this);
}

void AnalyticsStore::WriteQueuedInline() {
    std::unique_lock guard(_lock);
    if (!_running || !_inline || _pending.count == 0) return;
    if (!_inlineDb) _inlineDb = std::make_unique<Database>(DatabasePathIn(_folder));
    std::swap(_pending, _writing);
    guard.unlock();
    WriteBatch(*_inlineDb, _writing);
    guard.lock();
    _done += _writing.count;
    _writing.count = 0;
}

bool AnalyticsStore::Flush() {
    bool complete = true;
    {
        std::unique_lock guard(_lock);
        if (_running && _inline) {
            const uint64_t droppedBefore = _dropped;
            guard.unlock();
            WriteQueuedInline();
            guard.lock();
            complete = _dropped == droppedBefore;
        } else if (_running) {
            const uint64_t target = _queued;
            const uint64_t droppedBefore = _dropped;
            _flushWanted = true;
            _wake.notify_one();
            complete = _written.wait_for(guard, kFlushPatience, [&] { return _done >= target; });
            complete = complete && _dropped == droppedBefore;
        }
    }
    ReportNotes();
    BrowserPage::PersistDataFolder();
    return complete;
}

void AnalyticsStore::Close() {
    StopWriter();
    ReportNotes();
}

void AnalyticsStore::StopWriter() {
    std::thread writer;
    if (_inline) {
        WriteQueuedInline();
        std::lock_guard guard(_lock);
        _inlineDb.reset();
        _inline = false;
        _running = false;
        _folder.clear();
        return;
    }
    {
        std::lock_guard guard(_lock);
        if (!_running) return;
        _stop = true;
        _wake.notify_one();
        writer = std::move(_writer);
    }
    writer.join();
    std::lock_guard guard(_lock);
    _running = false;
    _folder.clear();
}

void AnalyticsStore::ReportNotes() {
    std::vector<std::string> notes;
    {
        std::lock_guard guard(_lock);
        if (!_hasNotes) return;
        notes.swap(_notes);
        _hasNotes = false;
    }
    for (const std::string& note : notes) Log::Warning("{}", note);
}

void AnalyticsStore::WriterLoop() {
    std::string path;
    {
        std::lock_guard guard(_lock);
        path = DatabasePathIn(_folder);
    }
    Database db(path);
    std::unique_lock guard(_lock);
    for (;;) {
        _wake.wait_for(guard, kWriteEvery, [&] { return _stop || _flushWanted || _pending.count >= kWakeAt; });
        _flushWanted = false;
        if (_pending.count == 0) {
            _written.notify_all();
            if (_stop) break;
            continue;
        }
        std::swap(_pending, _writing);
        guard.unlock();
        WriteBatch(db, _writing);
        guard.lock();
        _done += _writing.count;
        _writing.count = 0;
        _written.notify_all();
    }
}

void AnalyticsStore::WriteBatch(Database& db, Batch& batch) {
    std::vector<std::string> notes;
    int64_t session = db.session();
    bool written = false;
    if (db.Ready(notes)) {
        session = db.session();
        {
            std::lock_guard guard(_lock);
            if (_session == 0) _session = session;
            session = _session;
        }
        written = db.Insert(batch.rows.data(), batch.count, session, notes);
    }
    std::lock_guard guard(_lock);
    if (!written) _dropped += batch.count;
    if (!notes.empty()) {
        for (std::string& n : notes) _notes.push_back(std::move(n));
        _hasNotes = true;
    }
}

}  // namespace engine
