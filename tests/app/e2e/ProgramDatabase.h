#pragma once
// Reading the running program's settings file beside it, read-only (the program owns it): the
// opening, preparing and stepping in one place, so that each end-to-end test says only its query.
#include <sqlite3.h>

#include <functional>
#include <string>

namespace korvane::test {

// Runs `sql` on the file at `path`: `bind` sets the statement's parameters (may be empty), `row`
// takes each result row and returns false to stop. Nothing happens when the file or the
// statement cannot be opened.
inline void QueryRows(const std::string& path, const char* sql,
                      const std::function<void(sqlite3_stmt*)>& bind,
                      const std::function<bool(sqlite3_stmt*)>& row)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000); // the program may be writing at that moment
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            if (bind) bind(st);
            while (sqlite3_step(st) == SQLITE_ROW && row(st)) {
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// A text column, empty for NULL.
inline std::string ColumnText(sqlite3_stmt* st, int column)
{
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace korvane::test
