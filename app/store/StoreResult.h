#pragma once
// The outcome of a store operation that must be written whole or not at all: what stopped
// it, and a message for the user that names the database file.
#include <string>

enum class StoreError
{
    None,
    NotOpen,  // no database is open
    Busy,     // another program held the write lock longer than the store waits
    Damaged,  // the file is not a readable database any more
    Failed,   // any other failed statement (disk full, read-only file, ...)
    Rejected, // the work itself gave up; the caller has the reason
};

struct StoreResult
{
    StoreError error = StoreError::None;
    std::string message;

    explicit operator bool() const { return error == StoreError::None; }
};
