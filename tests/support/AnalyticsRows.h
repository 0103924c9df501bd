#pragma once
// Reads back the rows of an analytics database, for tests that check what was recorded.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace testing_support {

struct AnalyticsRow {
    long long session = 0;
    std::string time, service, name, params;
};

/// Every row in id order; empty when the file cannot be read.
inline std::vector<AnalyticsRow> ReadAnalyticsRows(const std::string& path, const char* where = "1") {
    std::vector<AnalyticsRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rows;
    }
    const std::string sql = std::string("SELECT session, time, service, name, params FROM events WHERE ") + where +
                            " ORDER BY id";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        auto text = [st](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(3), text(4)});
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return rows;
}

}  // namespace testing_support
