#pragma once
// The local analytics database: every event a tracking service is given becomes one row of
// `analytics.sqlite` in the persistent data folder (time, session, service, name, parameters as
// JSON), where a game maker can query it.
//
// Recording never touches the disk on the caller's thread: a row is copied into a queue whose
// buffers keep their capacity, and a writer thread commits the queue in one transaction a few
// times a second. Flush() waits until everything queued so far is on disk; the store flushes by
// itself when the app loses focus (which a normal quit raises too) and when the process ends.
// Where the platform has no threads (engine::Threads) the same batches are written on the
// caller's thread instead: when the queue reaches a batch's size and at every flush point.
//
// A database that cannot be opened, is not a database or fails its integrity check is moved
// aside (".corrupt-<time>", with its journal files) with one warning and a fresh one is started;
// if even that fails the rows are dropped with one warning and the game goes on.
#include <condition_variable>
#include <cstdint>
#include <memory>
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

    static AnalyticsStore& Get();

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
    /// Rows that could not be written (no data folder, no usable database).
    uint64_t droppedRows() const;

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

    AnalyticsStore() = default;
    void StartLocked(const std::string& folder);
    void StopWriter();
    void WriterLoop();
    void WriteBatch(Database& db, Batch& batch);
    void ReportNotes();
    /// Without a writer thread: writes what is queued, on the caller's thread.
    void WriteQueuedInline();

    mutable std::mutex _lock;
    std::condition_variable _wake, _written;
    std::thread _writer;
    std::unique_ptr<Database> _inlineDb;  // the database when there is no writer thread
    bool _inline = false;
    bool _running = false, _stop = false, _flushWanted = false;
    std::string _folder;
    Batch _pending, _writing;
    uint64_t _queued = 0, _done = 0;  // rows queued and rows finished (written or dropped)
    uint64_t _dropped = 0;
    int64_t _session = 0;
    std::vector<std::string> _notes;  // warnings from the writer, logged on the caller's thread
    bool _hasNotes = false;
    bool _noFolderWarned = false;
    bool _focusHooked = false;
};

}  // namespace engine
