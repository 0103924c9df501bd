#include "engine/platform/analytics/AnalyticsStore.h"

#include <sqlite3.h>

#include <algorithm>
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
// Room a new row's strings get up front: the game's events use at most 11, 26 and 64 bytes.
constexpr size_t kServiceRoom = 32;
constexpr size_t kNameRoom = 64;
constexpr size_t kParamsRoom = 256;
// A quit must not hang on a dead disk.
constexpr auto kFlushPatience = std::chrono::seconds(5);

// Local time to the second, without characters that trouble a file name. Two calls within a second
// give the same text, which KeepAside resolves with a number.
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
    // The second remainder keeps the fraction positive for times before the epoch: -1 microsecond
    // becomes 999999, so 9999990 ticks, always within the seven digits printed.
    const int64_t ticks = ((us % 1'000'000) + 1'000'000) % 1'000'000 * 10;  // 100 ns units
    int off = when.utcOffsetMinutes;
    const char sign = off < 0 ? '-' : '+';
    // The sign is printed apart, so the division works on a positive number: -90 minutes gives
    // "-01:30".
    if (off < 0) off = -off;
    out.clear();
    fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", f.year, f.month,
                   f.day, f.hour, f.minute, f.second, ticks, sign, off / 60, off % 60);
}

// An empty folder gives an empty path, not a bare file name that would land in the working
// directory.
std::string DatabasePathIn(const std::string& folder) {
    return folder.empty() ? std::string() : (fs::path(folder) / AnalyticsStore::kFileName).string();
}

}  // namespace

// ------------------------------------------------------------------ the database (writer only)

namespace {

// Not an SQLite code: the file is a database, but its events table is not ours.
constexpr int kNotOurs = -1;

// Only what SQLite itself calls corrupt or not a database (or a failed integrity check, or a
// table that is not ours) is worth moving aside; a full disk, an I/O error, a read-only folder
// or a lock held too long say nothing about the file, which is kept and tried again later.
bool MustBeSetAside(int rc) {
    return rc == kNotOurs || (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// The folder's links resolved, so that the file itself can be opened without following one.
std::string OpenablePath(const std::string& folder) {
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    return ((ec ? fs::path(folder) : real) / AnalyticsStore::kFileName).string();
}

}  // namespace

class AnalyticsStore::Database {
public:
    Database(std::string folder, std::chrono::milliseconds busyWait)
        : _folder(std::move(folder)), _path(DatabasePathIn(_folder)), _busyWait(busyWait) {}
    ~Database() { CloseHandle(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return _path; }

    /// Opens on first need. A file SQLite calls corrupt is kept aside once and replaced; any
    /// other failure leaves it as it is and says why in `why`, for the caller to try again later.
    bool Ready(std::vector<Note>& notes, std::string& why) {
        if (_db) return true;
        const int rc = Open(why);
        if (rc == SQLITE_OK) return true;
        CloseHandle();
        if (!MustBeSetAside(rc)) return false;
        const std::string aside = KeepAside();
        if (aside.empty()) {
            why += "; it could not be moved aside";
            return false;
        }
        std::string again;
        if (Open(again) == SQLITE_OK) {
            notes.push_back({true, "analytics database " + _path + " cannot be used (" + why + "); kept it as " + aside +
                                       " and started a new one"});
            return true;
        }
        CloseHandle();
        notes.push_back({true, "analytics database " + _path + " cannot be used (" + why + "); kept it as " + aside});
        why = "a new one cannot be made: " + again;
        return false;
    }

    // 0 until an open has succeeded, then at least 1 for a table numbered by this store.
    int64_t session() const { return _session; }

    /// Inserts the rows in one transaction. On a database that turns out corrupt mid-run the
    /// file is kept aside and the rows go into a fresh one; on any other failure nothing is
    /// written, the reason is in `why` and the caller keeps the rows.
    bool Insert(const Row* rows, size_t count, int64_t session, std::vector<Note>& notes, std::string& why) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!Ready(notes, why)) return false;
            const int rc = TryInsert(rows, count, session);
            if (rc == SQLITE_OK) return true;
            why = sqlite3_errstr(rc);
            Exec("ROLLBACK");
            if (!MustBeSetAside(rc)) {
                // Another writer's lock passes; after a disk or I/O error the next try opens afresh.
                if ((rc & 0xff) != SQLITE_BUSY) CloseHandle();
                return false;
            }
            CloseHandle();
            const std::string aside = KeepAside();
            if (aside.empty()) {
                why += "; it could not be moved aside";
                return false;
            }
            notes.push_back({true, "analytics database " + _path + " broke while writing (" + why + "); kept it as " +
                                       aside + " and started a new one"});
        }
        return false;
    }

private:
    // SQLITE_OK, or the failure's code with its text in `why`.
    int Open(std::string& why) {
        _openPath = OpenablePath(_folder);
        // A link planted in the data folder is never written through (the journals SQLite
        // opens beside the file refuse links by themselves).
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        int rc = sqlite3_open_v2(_openPath.c_str(), &_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            rc = _db ? sqlite3_extended_errcode(_db) : rc;
            why = rc == SQLITE_CANTOPEN_SYMLINK ? "it is a symbolic link, never written through"
                                                : (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
            return rc;
        }
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, static_cast<int>(_busyWait.count()));
        std::string mode;
        if ((rc = Query("PRAGMA journal_mode=WAL", mode, why)) != SQLITE_OK) return rc;
        if (mode != "wal") {
            why = "the journal cannot be switched to WAL (it is " + mode + ")";
            return SQLITE_CANTOPEN;
        }
        std::string check;
        if ((rc = Query("PRAGMA quick_check", check, why)) != SQLITE_OK) return rc;
        if (check != "ok") {
            why = "integrity check: " + check;
            return SQLITE_CORRUPT;
        }
        if (!Exec("PRAGMA synchronous=NORMAL") ||
            !Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time TEXT NOT NULL, session INTEGER NOT "
                  "NULL, service TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL)") ||
            !Exec("CREATE INDEX IF NOT EXISTS events_by_name ON events(name)")) {
            const int code = sqlite3_extended_errcode(_db);
            why = sqlite3_errmsg(_db);
            // Our own statements fail as SQL only on a table of the same name that is not ours.
            if (code == SQLITE_ERROR) {
                why = "the events table is not ours (" + why + ")";
                return kNotOurs;
            }
            return code;
        }
        rc = sqlite3_prepare_v2(_db, "INSERT INTO events (time, session, service, name, params) VALUES (?, ?, ?, ?, ?)",
                                -1, &_insert, nullptr);
        if (rc != SQLITE_OK) {
            if ((rc & 0xff) != SQLITE_ERROR) {
                why = sqlite3_errmsg(_db);
                return rc;
            }
            why = std::string("the events table is not ours (") + sqlite3_errmsg(_db) + ")";
            return kNotOurs;
        }
        std::string last;
        if ((rc = Query("SELECT COALESCE(MAX(session), 0) FROM events", last, why)) != SQLITE_OK) return rc;
        _session = std::stoll(last) + 1;
        return SQLITE_OK;
    }

    // Returns SQLITE_OK only once COMMIT has succeeded. After an earlier error the transaction may
    // still be open, and Insert rolls it back.
    int TryInsert(const Row* rows, size_t count, int64_t session) {
        int rc = sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
        for (size_t i = 0; i < count; ++i) {
            const Row& r = rows[i];
            FormatTime(r.when, _when);
            // SQLite copies the time because _when is rewritten for the next row. The row's own
            // strings stay unchanged while the statement runs, so they are bound without a copy.
            sqlite3_bind_text(_insert, 1, _when.data(), static_cast<int>(_when.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(_insert, 2, session);
            sqlite3_bind_text(_insert, 3, r.service.data(), static_cast<int>(r.service.size()), SQLITE_STATIC);
            sqlite3_bind_text(_insert, 4, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
            sqlite3_bind_text(_insert, 5, r.params.data(), static_cast<int>(r.params.size()), SQLITE_STATIC);
            rc = sqlite3_step(_insert);
            // Reset on failure too, since the statement must be reset before it can be bound
            // again; rc already holds the outcome of the step.
            sqlite3_reset(_insert);
            if (rc != SQLITE_DONE) return rc == SQLITE_ROW ? SQLITE_ERROR : rc;
        }
        return sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }

    bool Exec(const char* sql) { return _db && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // The first column of the first row as text; SQLITE_OK, or the failure's code.
    int Query(const char* sql, std::string& out, std::string& why) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            sqlite3_finalize(st);
            return SQLITE_OK;
        }
        why = sqlite3_errmsg(_db);
        rc = sqlite3_extended_errcode(_db);
        sqlite3_finalize(st);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }

    // The statement goes before its connection. Both pointers are cleared, so a repeated call does
    // nothing and Ready can open again.
    void CloseHandle() {
        if (_insert) sqlite3_finalize(_insert);
        _insert = nullptr;
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
    }

    // Keeps the file (and its journal) for whoever wants to look at it; never replaces an earlier
    // copy. Returns the new name, or "" when it could not be moved.
    std::string KeepAside() {
        const std::string from = _openPath.empty() ? _path : _openPath;
        const std::string base = from + ".corrupt-" + Stamp();
        std::string target = base;
        std::error_code ec;
        for (int n = 1; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) target = base + "-" + std::to_string(n);
        fs::rename(from, target, ec);
        if (ec) return {};
        for (const char* journal : {"-wal", "-shm"}) {
            std::error_code jec;
            if (fs::exists(fs::symlink_status(from + journal, jec))) fs::rename(from + journal, target + journal, jec);
        }
        return target;
    }

    std::string _folder, _path, _openPath;
    std::chrono::milliseconds _busyWait;
    fmt::memory_buffer _when;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    int64_t _session = 0;
};

// ------------------------------------------------------------------ the store

AnalyticsStore& AnalyticsStore::Get() {
    static AnalyticsStore store;
    return store;
}

AnalyticsStore::~AnalyticsStore() {
    // At exit the log may already be gone: notes left now go straight to standard error.
    StopWriter();
    for (const Note& note : _notes)
        if (note.warning) std::fprintf(stderr, "warning: %s\n", note.text.c_str());
}

std::string AnalyticsStore::FilePath() { return DatabasePathIn(Application::persistentDataPath()); }

// Stays 0 until the writer has opened the database for its first batch.
int64_t AnalyticsStore::session() const {
    std::lock_guard guard(_lock);
    return _session;
}

uint64_t AnalyticsStore::droppedRows() const {
    std::lock_guard guard(_lock);
    return _dropped;
}

uint64_t AnalyticsStore::heldRows() const {
    std::lock_guard guard(_lock);
    return _held;
}

void AnalyticsStore::SetLimits(const Limits& limits) {
    std::lock_guard guard(_lock);
    _limits = limits;
}

// Appends one JSON object to out without clearing it; null or empty params give {}. Values are
// written as JSON strings.
void AnalyticsStore::AppendJson(std::string& out, const AnalyticsParams* params) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto text = [&out](const std::string& s) {
        out.push_back('"');
        for (char c : s) {
            // Where char is signed, bytes of 0x80 and above would be negative and pass for control
            // characters; as unsigned they go through unchanged, which keeps UTF-8 text whole.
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
    if (b.count == b.rows.size()) {
        // Rows pass from batch to batch and which event lands on which row depends on when the
        // writer woke, so a row is made with room for a long event from the start: a reused row
        // then never grows its strings in the middle of a battle.
        Row& fresh = b.rows.emplace_back();
        fresh.service.reserve(kServiceRoom);
        fresh.name.reserve(kNameRoom);
        fresh.params.reserve(kParamsRoom);
    }
    Row& row = b.rows[b.count++];
    row.when = Time::Now();
    row.service.assign(service);
    row.name.assign(name);
    row.params.clear();
    AppendJson(row.params, params);
    if (b.count >= kWakeAt) {
        if (_inline) {
            guard.unlock();
            WriteQueuedInline(false);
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
    _flushServed = _flushAsked;
    _running = true;
    _session = 0;
    _failing = false;
    _droppedInOutage = 0;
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

void AnalyticsStore::WriteQueuedInline(bool insist) {
    std::unique_lock guard(_lock);
    if (!_running || !_inline || (_pending.count == 0 && _held == 0)) return;
    if (!_inlineDb) _inlineDb = std::make_unique<Database>(_folder, _limits.busyWait);
    std::swap(_pending, _writing);
    guard.unlock();
    WriteBatch(*_inlineDb, _writing, insist);
    guard.lock();
    _writing.count = 0;
}

bool AnalyticsStore::Flush() {
    bool complete = true;
    {
        std::unique_lock guard(_lock);
        if (_running && _inline) {
            const uint64_t droppedBefore = _dropped;
            guard.unlock();
            WriteQueuedInline(true);
            guard.lock();
            complete = _held == 0 && _dropped == droppedBefore;
        } else if (_running) {
            const uint64_t ticket = ++_flushAsked;
            const uint64_t droppedBefore = _dropped;
            _wake.notify_one();
            complete = _written.wait_for(guard, kFlushPatience, [&] { return _flushServed >= ticket; });
            complete = complete && _held == 0 && _dropped == droppedBefore;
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
        WriteQueuedInline(true);
        if (_inlineDb && _backlog.count > 0) GiveUpBacklog(*_inlineDb);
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
    std::vector<Note> notes;
    {
        std::lock_guard guard(_lock);
        if (!_hasNotes) return;
        notes.swap(_notes);
        _hasNotes = false;
    }
    for (const Note& note : notes) {
        if (note.warning)
            Log::Warning("{}", note.text);
        else
            Log::Info("{}", note.text);
    }
}

void AnalyticsStore::WriterLoop() {
    std::string folder;
    Limits limits;
    {
        std::lock_guard guard(_lock);
        folder = _folder;
        limits = _limits;
    }
    Database db(folder, limits.busyWait);
    std::unique_lock guard(_lock);
    for (;;) {
        _wake.wait_for(guard, kWriteEvery,
                       [&] { return _stop || _flushAsked != _flushServed || _pending.count >= kWakeAt; });
        const uint64_t serving = _flushAsked;
        // A flush or the end tries at once, even while writing waits for its next attempt.
        const bool stopping = _stop;
        const bool insist = stopping || serving != _flushServed;
        if (_pending.count == 0 && _held == 0) {
            _flushServed = serving;
            _written.notify_all();
            if (stopping) break;
            continue;
        }
        std::swap(_pending, _writing);
        guard.unlock();
        WriteBatch(db, _writing, insist);
        if (stopping && _backlog.count > 0) GiveUpBacklog(db);
        guard.lock();
        _writing.count = 0;
        _flushServed = serving;
        _written.notify_all();
        if (_stop && _pending.count == 0) break;
    }
}

// New rows go behind those still waiting; past the limit the oldest make room.
void AnalyticsStore::TakeIntoBacklog(Batch& batch) {
    if (_backlog.count == 0) {
        std::swap(_backlog, batch);
    } else {
        for (size_t i = 0; i < batch.count; ++i) {
            if (_backlog.count == _backlog.rows.size()) _backlog.rows.emplace_back();
            Row& to = _backlog.rows[_backlog.count++];
            Row& from = batch.rows[i];
            to.when = from.when;
            to.service.swap(from.service);
            to.name.swap(from.name);
            to.params.swap(from.params);
        }
    }
    batch.count = 0;
}

void AnalyticsStore::WriteBatch(Database& db, Batch& batch, bool insist) {
    Limits limits;
    {
        std::lock_guard guard(_lock);
        limits = _limits;
    }
    TakeIntoBacklog(batch);
    uint64_t lost = 0;
    if (_backlog.count > limits.heldRows) {
        lost = _backlog.count - limits.heldRows;
        std::rotate(_backlog.rows.begin(), _backlog.rows.begin() + static_cast<std::ptrdiff_t>(lost),
                    _backlog.rows.begin() + static_cast<std::ptrdiff_t>(_backlog.count));
        _backlog.count = limits.heldRows;
        _droppedInOutage += lost;
    }
    std::vector<Note> notes;
    const auto now = std::chrono::steady_clock::now();
    if (_backlog.count > 0 && (!_failing || insist || now >= _retryAt)) {
        std::string why;
        bool written = false;
        if (db.Ready(notes, why)) {
            int64_t session;
            {
                std::lock_guard guard(_lock);
                if (_session == 0) _session = db.session();
                session = _session;
            }
            written = db.Insert(_backlog.rows.data(), _backlog.count, session, notes, why);
        }
        if (written) {
            if (_failing) {
                notes.push_back({false, "analytics database " + db.path() + " is written again"});
                if (_droppedInOutage > 0)
                    notes.push_back({true, "analytics database " + db.path() + ": " + std::to_string(_droppedInOutage) +
                                               " rows (the oldest) were dropped while it could not be written (" +
                                               _outageWhy + "); at most " + std::to_string(limits.heldRows) +
                                               " are kept"});
            }
            _failing = false;
            _droppedInOutage = 0;
            _backlog.count = 0;
        } else {
            if (!_failing)
                notes.push_back({true, "analytics database " + db.path() + " cannot be written right now (" + why +
                                           "); the rows are kept and written when it can be"});
            _failing = true;
            _outageWhy = why;
            _retryAt = now + limits.retryEvery;
        }
    }
    std::lock_guard guard(_lock);
    _dropped += lost;
    _held = _backlog.count;
    if (!notes.empty()) {
        for (Note& n : notes) _notes.push_back(std::move(n));
        _hasNotes = true;
    }
}

// The store closes while rows still wait: they are lost, said once with their number.
void AnalyticsStore::GiveUpBacklog(Database& db) {
    const uint64_t lost = _backlog.count + _droppedInOutage;
    std::lock_guard guard(_lock);
    _notes.push_back({true, "analytics database " + db.path() + ": " + std::to_string(lost) +
                                " rows could not be written (" + _outageWhy + ") and are lost"});
    _hasNotes = true;
    _dropped += _backlog.count;
    _held = 0;
    _backlog.count = 0;
    _droppedInOutage = 0;
    _failing = false;
}

}  // namespace engine
