/*
 * Turns the analytics database of a data folder into a report, printed as a table or as one line
 * of JSON. The database is opened for reading first, through fallbacks for folders that cannot be
 * written. Its rows are then walked once in id order for the level funnel, spell casts and guide
 * steps, while SQL itself counts sessions, bad rows and rewarded videos. The counters gather in
 * one plain struct that both printers take as const. Printing starts only after reading has
 * succeeded, so a database that fails halfway leaves the output stream untouched.
 */
#include "app/AnalyticsReport.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "engine/platform/analytics/AnalyticsStore.h"

namespace app {

namespace {

// Counts for one level over the whole database; a level entered in two sessions adds up in the
// same row.
struct LevelRow {
    int entered = 0, won = 0, lost = 0, revives = 0;
};

// Filled by Read and Funnel, then only read by the printers. The ordered maps give both outputs a
// stable order: numeric for levels and guide steps, alphabetical for the string keys.
struct Report {
    int64_t sessions = 0, events = 0, runsStarted = 0;
    int64_t badRows = 0;  // rows whose parameters are not JSON, left out of everything below
    std::map<int, LevelRow> levels;
    std::map<std::pair<std::string, std::string>, int> ads;  // (caller, outcome)
    std::map<std::string, int> casts;
    std::map<int, std::pair<int, int>> guide;  // step -> (shown, closed)
};

// SQLite returns a null pointer for a NULL column, which a std::string must not be built from, so
// it becomes empty text. The text is copied because the pointer dies with the next step or
// finalize of the statement.
std::string Column(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Reads the leading number: "12" gives 12. Empty, non-numeric or out-of-range text makes stoi
// throw and gives -1, so such rows gather under the key -1 instead of stopping the report.
int ToInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (...) {
        return -1;
    }
}

// A level's fate is told by the events that follow its start within one session.
void Funnel(Report& r, const std::string& name, const std::string& levelText, int& current, int& state) {
    // For example, Level_Enter 3, Fail_Show, Fail_AD_Revive, End_Show gives level 3 one entered,
    // one revive and one lost. With Level_Finish before End_Show it gives one won and no loss.
    // None must stay 0, since the caller resets the state with a plain 0.
    enum { None, Playing, Won, Fallen, Ended };
    // An event without a level id belongs to the level the session is in.
    const int level = levelText.empty() ? current : ToInt(levelText);
    if (name == "Main_BtnClick_Play") {
        ++r.runsStarted;
    } else if (name == "Level_Enter") {
        current = level;
        state = Playing;
        ++r.levels[level].entered;
    } else if (name == "Level_Finish") {
        ++r.levels[level].won;
        state = Won;
    } else if (name == "Fail_Show") {
        // A fall is only remembered here, not counted as lost, because a revive may still follow
        // it.
        current = level;
        state = Fallen;
    } else if (name == "Fail_AD_Revive") {
        ++r.levels[level].revives;
        state = Playing;
    } else if (name == "End_Show") {
        // The result screen after a fall (revived or not) ends the level lost; after a win it pays out.
        if ((state == Playing || state == Fallen) && current >= 0) ++r.levels[current].lost;
        // Leaving Playing and Fallen keeps a second result screen from counting the same loss
        // again.
        state = Ended;
    }
}

// The database opened for reading only, from a folder this process may not write. A WAL
// database needs its "-shm" index beside it, which SQLite makes when it is missing: in a
// read-only folder it cannot, so a database whose "-wal" holds nothing is opened as immutable,
// and one whose "-wal" still holds rows (a game that ended without closing it) is read from a
// private copy of the two files.
class ReadOnlyDatabase {
public:
    ReadOnlyDatabase() = default;
    // A copied object would close the same handle and delete the same folder a second time.
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
    ~ReadOnlyDatabase() {
        // The database is closed before its folder goes, so no files are removed under an open
        // handle. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        Close();
        std::error_code ec;
        if (!_copy.empty()) std::filesystem::remove_all(_copy, ec);
    }

    // Null until Open has succeeded. The object keeps ownership, so the handle must not be used
    // after it is destroyed.
    sqlite3* handle() const { return _db; }

    // Tries the plain read-only open first and goes on to the fallbacks only for errors a
    // read-only folder can cause. On failure `why` holds the reason of the last attempt.
    bool Open(const std::string& path, std::string& why) {
        int rc = Try(path, "mode=ro", why);
        if (rc == SQLITE_OK) return true;
        // Extended codes keep the primary code in their low byte: 1288, a kind of SQLITE_READONLY,
        // masks to 8. Other failures, such as a file that is no database, would fail the same way
        // in a copy, so they end here.
        if ((rc & 0xff) != SQLITE_CANTOPEN && (rc & 0xff) != SQLITE_READONLY) return false;
        std::error_code ec;
        const std::string wal = path + "-wal";
        // Immutable mode ignores the "-wal" file, so it may be used only when there is nothing in
        // it to miss.
        if (!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0)
            return Try(path, "immutable=1", why) == SQLITE_OK;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "spirewarden-report-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data())) {
            why += "; and no private copy can be made to read it";
            return false;
        }
        // Recorded before anything is copied, so the destructor removes the folder even when a
        // copy fails halfway.
        _copy = pattern;
        const std::string copy = (std::filesystem::path(_copy) / engine::AnalyticsStore::kFileName).string();
        std::filesystem::copy_file(path, copy, ec);
        // The copy's log must be named after the copied database plus "-wal", or SQLite would not
        // find it and its rows would be missing.
        if (!ec) std::filesystem::copy_file(wal, copy + "-wal", ec);
        if (ec) {
            why = "cannot copy it to read it: " + ec.message();
            return false;
        }
        return Try(copy, "mode=ro", why) == SQLITE_OK;
    }

private:
    // Opens and reads the schema (opening alone touches nothing); SQLITE_OK or the failure's code.
    int Try(const std::string& path, const char* query, std::string& why) {
        // Each attempt starts without a handle, so a retry cannot leak the one before.
        Close();
        const std::string uri = "file:" + UriPath(path) + "?" + query;
        int rc = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(_db, 1);
            // Reading the schema makes SQLite really touch the file, so a missing index or a
            // damaged header shows up here instead of in the first query of the report.
            rc = sqlite3_exec(_db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            // The message and the code belong to the handle, so both are taken before Close.
            // SQLite usually hands out a handle even when opening fails, and that one must be
            // closed too.
            why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            rc = _db ? sqlite3_extended_errcode(_db) : rc;
            Close();
        }
        return rc;
    }

    void Close() {
        if (_db) sqlite3_close_v2(_db);
        _db = nullptr;
    }

    // A path as a URI's path: everything but plain letters, digits and "/-._~" written as %XX.
    static std::string UriPath(const std::string& path) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        for (const char c : path) {
            // As a signed char, a byte above 127 would be negative, which is invalid for isalnum
            // and as an index into kHex.
            const auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
                out.push_back(c);
            } else {
                out.push_back('%');
                out.push_back(kHex[u >> 4]);
                out.push_back(kHex[u & 15]);
            }
        }
        return out;
    }

    sqlite3* _db = nullptr;
    std::string _copy;
};

// Runs four queries in turn and stops at the first that fails; `r` may then be partly filled and
// should not be printed.
bool Read(sqlite3* db, Report& r, std::string& why) {
    auto fail = [&] {
        why = sqlite3_errmsg(db);
        return false;
    };
    sqlite3_stmt* st = nullptr;
    // These two totals do not check the parameters, so rows counted as bad are still included in
    // them.
    if (sqlite3_prepare_v2(db, "SELECT COUNT(DISTINCT session), COUNT(*) FROM events WHERE service = 'event'", -1, &st,
                           nullptr) != SQLITE_OK)
        return fail();
    if (sqlite3_step(st) == SQLITE_ROW) {
        r.sessions = sqlite3_column_int64(st, 0);
        r.events = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);

    // A row edited by hand (or cut by a crash of something else) must not cost the report the rest.
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM events WHERE COALESCE(json_valid(params), 0) = 0", -1, &st,
                           nullptr) != SQLITE_OK)
        return fail();
    if (sqlite3_step(st) == SQLITE_ROW) r.badRows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);

    // One service's rows only: each event is kept once per analytics service.
    const char* sql =
        "SELECT session, name, COALESCE(json_extract(params, '$.Level_Id'), ''), "
        "COALESCE(json_extract(params, '$.Skill_Id'), ''), COALESCE(json_extract(params, '$.Guide_Id'), '') "
        "FROM events WHERE service = 'event' AND json_valid(params) ORDER BY id";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return fail();
    // The walk keeps one level and one state at a time. They restart whenever the session id
    // differs from the previous row's, so a level left open in one session is not charged to the
    // next.
    int64_t session = -1;
    int current = -1, state = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int64_t s = sqlite3_column_int64(st, 0);
        if (s != session) {
            session = s;
            current = -1;
            state = 0;
        }
        const std::string name = Column(st, 1);
        Funnel(r, name, Column(st, 2), current, state);
        // A cast without a skill id is counted under the empty string.
        if (name == "Game_Draw_CastSkill") ++r.casts[Column(st, 3)];
        if (name == "Guide_Show") ++r.guide[ToInt(Column(st, 4))].first;
        if (name == "Guide_Click") ++r.guide[ToInt(Column(st, 4))].second;
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, and only SQLITE_DONE means that every row was seen.
    if (rc != SQLITE_DONE) return fail();

    if (sqlite3_prepare_v2(db,
                           "SELECT COALESCE(json_extract(params, '$.Caller'), ''), "
                           "COALESCE(json_extract(params, '$.Outcome'), ''), COUNT(*) FROM events "
                           "WHERE service = 'ads' AND name = 'RewardedVideo' AND json_valid(params) GROUP BY 1, 2",
                           -1, &st, nullptr) != SQLITE_OK)
        return fail();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) r.ads[{Column(st, 0), Column(st, 1)}] = sqlite3_column_int(st, 2);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE || fail();
}

void PrintJson(const Report& r, const std::string& path, std::FILE* out) {
    nlohmann::ordered_json j;
    j["database"] = path;
    j["sessions"] = r.sessions;
    j["events"] = r.events;
    j["badRows"] = r.badRows;
    // Created as an array explicitly, so a report without levels prints [] and not null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& [id, l] : r.levels)
        levels.push_back({{"levelId", id}, {"entered", l.entered}, {"won", l.won}, {"lost", l.lost}, {"revives", l.revives}});
    j["funnel"] = {{"runsStarted", r.runsStarted}, {"levels", levels}};
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    for (const auto& [key, n] : r.ads) ads.push_back({{"caller", key.first}, {"outcome", key.second}, {"count", n}});
    j["ads"] = ads;
    nlohmann::ordered_json casts = nlohmann::ordered_json::array();
    for (const auto& [id, n] : r.casts) casts.push_back({{"skillId", id}, {"casts", n}});
    j["spellCasts"] = casts;
    nlohmann::ordered_json guide = nlohmann::ordered_json::array();
    for (const auto& [id, n] : r.guide) guide.push_back({{"guideId", id}, {"shown", n.first}, {"closed", n.second}});
    j["guide"] = guide;
    // Without the replace handler, dump throws on text that is not valid UTF-8, which a stored
    // string may contain.
    fmt::print(out, "{}\n", j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void PrintTable(const Report& r, const std::string& path, std::FILE* out) {
    fmt::print(out, "Analytics report of {}\n", path);
    fmt::print(out, "Sessions: {}   Events: {}\n", r.sessions, r.events);
    if (r.badRows > 0) fmt::print(out, "Rows left out (their parameters are not JSON): {}\n", r.badRows);
    fmt::print(out, "\n");
    fmt::print(out, "Level funnel (runs started: {})\n", r.runsStarted);
    // The widths must match those of the row format below. They are minimums: a longer value
    // shifts its line and is not cut.
    fmt::print(out, "  {:>6} {:>8} {:>6} {:>6} {:>8}\n", "level", "entered", "won", "lost", "revives");
    if (r.levels.empty()) fmt::print(out, "  (no levels played)\n");
    for (const auto& [id, l] : r.levels)
        fmt::print(out, "  {:>6} {:>8} {:>6} {:>6} {:>8}\n", id, l.entered, l.won, l.lost, l.revives);
    fmt::print(out, "\nRewarded videos\n  {:<16} {:<16} {:>6}\n", "caller", "outcome", "count");
    if (r.ads.empty()) fmt::print(out, "  (no requests)\n");
    for (const auto& [key, n] : r.ads) fmt::print(out, "  {:<16} {:<16} {:>6}\n", key.first, key.second, n);
    fmt::print(out, "\nSpell casts\n  {:<16} {:>6}\n", "shape", "casts");
    if (r.casts.empty()) fmt::print(out, "  (no spells cast)\n");
    for (const auto& [id, n] : r.casts) fmt::print(out, "  {:<16} {:>6}\n", id, n);
    fmt::print(out, "\nGuide steps\n  {:>6} {:>6} {:>6}\n", "step", "shown", "closed");
    if (r.guide.empty()) fmt::print(out, "  (no steps shown)\n");
    for (const auto& [id, n] : r.guide) fmt::print(out, "  {:>6} {:>6} {:>6}\n", id, n.first, n.second);
}

}  // namespace

int RunAnalyticsReport(const std::string& dataDir, bool json, std::FILE* out, std::FILE* err) {
    const std::string path = (std::filesystem::path(dataDir) / engine::AnalyticsStore::kFileName).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        fmt::print(err, "spirewarden: no analytics database at {}\n", path);
        return 1;
    }
    std::string why;
    Report report;
    bool ok = false;
    {
        // The inner scope closes the database and deletes any private copy before the first line
        // is printed.
        ReadOnlyDatabase db;
        ok = db.Open(path, why) && Read(db.handle(), report, why);
    }
    if (!ok) {
        fmt::print(err, "spirewarden: analytics database {} cannot be read: {}\n", path, why);
        return 1;
    }
    // The warning goes to `err`, so JSON on `out` stays parseable, and the exit status is still 0.
    if (report.badRows > 0)
        fmt::print(err, "spirewarden: {} rows of {} have parameters that are not JSON; they are left out\n",
                   report.badRows, path);
    if (json)
        PrintJson(report, path, out);
    else
        PrintTable(report, path, out);
    return 0;
}

}  // namespace app
