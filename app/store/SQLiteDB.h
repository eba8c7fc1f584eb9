#pragma once
// The connection to one SQLite database file.
#include <sqlite3.h>
#include <string>

class SQLiteStatement;

class SQLiteDB
{
public:
    SQLiteDB() = default;
    virtual ~SQLiteDB();
    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    // Closes a connection that is open, then opens the file with the SQLite open flags.
    // Turns off waiting for the disk after writes (PRAGMA synchronous = OFF).
    bool OpenFile(const std::string& utf8Path, int flags);
    // True when there was no connection or it closed; a connection that cannot close is kept.
    bool Close();
    bool IsOpen() const { return m_handle != nullptr; }

    // Finalizes what the statement held, then prepares the text. A negative length means
    // up to the terminating NUL. SQLITE_MISUSE without a connection or text.
    int Prepare(SQLiteStatement& statement, const char* sqlText, int length = -1);
    // sqlite3_exec; SQLITE_MISUSE without a connection or text.
    int Execute(const char* sqlText, int (*callback)(void*, int, char**, char**) = nullptr,
                void* context = nullptr);
    // -1 without a connection.
    long long LastInsertRowId() const;
    // The connection's last error message ("" without a connection).
    std::string ErrorMessage() const;

    // How long a statement waits for another connection's write lock before it fails with
    // SQLITE_BUSY; applies now and to later opens.
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const { return m_busyMs; }

    // Failed statements of this connection, as the statement layer reports them: a
    // transaction compares the count before and after its work to know whether all of it
    // was written, and the last code tells a busy or damaged file from other failures.
    void NoteFailure(int resultCode);
    long FailureCount() const { return m_failures; }
    int LastFailure() const { return m_lastFailure; }
    // A statement found the file damaged (SQLITE_CORRUPT or SQLITE_NOTADB) since the open.
    bool FoundDamage() const { return m_damaged; }

    sqlite3* Handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
    // Long enough to outlast a write of the desktop program or of a script (a macro of
    // thousands of events takes well under a second), short enough that a command held up
    // by a stuck writer reports it instead of seeming to hang.
    int m_busyMs = 5000;
    long m_failures = 0;
    int m_lastFailure = 0;
    bool m_damaged = false;
};
