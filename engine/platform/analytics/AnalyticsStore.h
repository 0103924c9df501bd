#pragma once
// The local analytics database: every event a tracking service is given becomes one row of
// `analytics.sqlite` in the persistent data folder (time, session, service, name, parameters as
// JSON), where a game maker can query it.
//
// Recording never touches the disk on the caller's thread: a row is copied into a queue whose
// buffers keep their capacity, and a writer thread commits the queue in one transaction a few
// times a second. Flush() waits until everything queued so far is on disk; the store flushes by
// itself when the app loses focus (which a normal quit raises too) and when the process ends.
//
// Only a database SQLite calls corrupt or not a database (or one that fails its integrity check,
// or whose events table is not ours) is moved aside (".corrupt-<time>", with its journal files)
// with one warning, and a fresh one is started. Anything else that stops a write (a full disk, an
// I/O error, a read-only folder, another process holding the write lock past the busy wait)
// keeps the file as it is: the rows wait in memory, bounded (the oldest are dropped first, with
// one warning naming the count), and are written when it can be done again; one warning says
// so when it starts, and what is still held when the store closes is lost with one warning.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

/// Event parameters: key and text value, in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.sqlite";

    /// How long the store waits on a database it cannot write, and how much it holds meanwhile.
    struct Limits {
        std::chrono::milliseconds busyWait{2000};   // on another writer's lock, per attempt
        std::chrono::milliseconds retryEvery{2000}; // between attempts while writing fails
        size_t heldRows = 20000;                    // rows kept while writing fails
    };

    static AnalyticsStore& Get();
    /// Takes effect when the database is next opened (after Close).
    void SetLimits(const Limits& limits);

    /// Queues one row; `params` may be null (stored as an empty object). Cheap and disk-free.
    void Record(std::string_view service, std::string_view name, const AnalyticsParams* params);
    /// Writes every row queued so far and waits for the writer (at most a few seconds).
    /// True when they all reached the database.
    bool Flush();
    /// Flushes, stops the writer and closes the database; the next Record opens it again in the
    /// data folder of that moment (tests, a changed data folder).
    void Close();

    /// The database of the current data folder, or "" without one.
    static std::string FilePath();
    /// The session number of the rows written by this run (0 before the database is open).
    int64_t session() const;
    /// Rows that could not be written and are lost (no data folder, more than the store holds
    /// while writing fails, still held when it closed).
    uint64_t droppedRows() const;
    /// Rows waiting for the database while writing fails.
    uint64_t heldRows() const;

    /// Appends `params` as a JSON object ({} for none) to `out`: the form the rows keep.
    static void AppendJson(std::string& out, const AnalyticsParams* params);

    ~AnalyticsStore();

private:
    struct Row {
        LocalDateTime when;
        std::string service, name, params;
    };
    struct Batch {
        std::vector<Row> rows;  // never shrunk, so the strings keep their capacity
        size_t count = 0;
    };
    class Database;
    struct Note {
        bool warning;
        std::string text;
    };

    AnalyticsStore() = default;
    void StartLocked(const std::string& folder);
    void StopWriter();
    void WriterLoop();
    void WriteBatch(Database& db, Batch& batch, bool insist);
    void TakeIntoBacklog(Batch& batch);
    void GiveUpBacklog(Database& db);
    void ReportNotes();

    mutable std::mutex _lock;
    std::condition_variable _wake, _written;
    std::thread _writer;
    bool _running = false, _stop = false;
    std::string _folder;
    Limits _limits;
    Batch _pending, _writing;
    uint64_t _flushAsked = 0, _flushServed = 0;  // flush requests made and answered by the writer
    uint64_t _dropped = 0;
    uint64_t _held = 0;  // the backlog's size, for the callers
    int64_t _session = 0;
    // The writer's own: rows not yet in the database, oldest first, while writing fails.
    Batch _backlog;
    bool _failing = false;
    std::chrono::steady_clock::time_point _retryAt;
    uint64_t _droppedInOutage = 0;
    std::string _outageWhy;
    std::vector<Note> _notes;  // from the writer, logged on the caller's thread
    bool _hasNotes = false;
    bool _noFolderWarned = false;
    bool _focusHooked = false;
};

}  // namespace engine
