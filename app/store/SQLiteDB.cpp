/*
 * Owns one SQLite connection handle: opening, closing, preparing and running statements, busy
 * waiting, and a count of the failures that statements report back.
 */
#include "app/store/SQLiteDB.h"

#include "app/store/SQLiteStatement.h"

SQLiteDB::~SQLiteDB()
{
    if (m_handle) {
        // Interrupting first stops any running statement, so the close does not fail because of
        // work still in progress.
        sqlite3_interrupt(m_handle);
        Close();
    }
}

bool SQLiteDB::OpenFile(const std::string& utf8Path, int flags)
{
    if (m_handle) {
        sqlite3_interrupt(m_handle);
        Close();
    }
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(utf8Path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand out a handle that must be released.
        sqlite3_close(handle);
        return false;
    }
    m_handle = handle;
    m_damaged = false;
    // The desktop program and korvane-cli may use the same file at once: wait for the other's
    // write to end instead of failing at once.
    sqlite3_busy_timeout(m_handle, m_busyMs);
    Execute("PRAGMA synchronous = OFF; ");
    return true;
}

bool SQLiteDB::Close()
{
    if (!m_handle) return true;
    if (sqlite3_close(m_handle) != SQLITE_OK) return false;
    m_handle = nullptr;
    return true;
}

int SQLiteDB::Prepare(SQLiteStatement& statement, const char* sqlText, int length)
{
    statement.Finalize();
    if (!m_handle || !sqlText) return SQLITE_MISUSE;
    return sqlite3_prepare_v2(m_handle, sqlText, length, &statement.m_handle, nullptr);
}

int SQLiteDB::Execute(const char* sqlText, int (*callback)(void*, int, char**, char**), void* context)
{
    if (!m_handle || !sqlText) return SQLITE_MISUSE;
    return sqlite3_exec(m_handle, sqlText, callback, context, nullptr);
}

long long SQLiteDB::LastInsertRowId() const
{
    if (!m_handle) return -1;
    return sqlite3_last_insert_rowid(m_handle);
}

std::string SQLiteDB::ErrorMessage() const
{
    if (!m_handle) return "no connection";
    const char* message = sqlite3_errmsg(m_handle);
    return message ? message : "";
}

void SQLiteDB::SetBusyTimeout(int milliseconds)
{
    m_busyMs = milliseconds;
    if (m_handle) sqlite3_busy_timeout(m_handle, m_busyMs);
}

void SQLiteDB::NoteFailure(int resultCode)
{
    ++m_failures;
    m_lastFailure = resultCode;
    // Extended result codes keep the primary code in the low byte; SQLITE_CORRUPT_VTAB (0x10B)
    // reduces to SQLITE_CORRUPT (11).
    const int primary = resultCode & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) m_damaged = true;
}
