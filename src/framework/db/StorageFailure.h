#pragma once
// Failures of the databases for want of storage: the disk full, the file read-only, a disk error. A hook of the
// process hears of each one on any open connection when it happens, before the failing call returns, so that no
// failed write goes untold whatever its caller checks.

#include <QString>

#include <filesystem>
#include <functional>

struct sqlite3;

namespace fw {

// Why a database call failed, from its ErrorCode: for want of storage, or (for a typed command) refused by the
// connection's rules, against a table's constraint, with the file held by another connection, or stopped by a
// progress handler.
enum class DbFailure { None, DiskFull, ReadOnly, DiskError, Refused, Constraint, Busy, Interrupted, Other };
DbFailure dbFailureOf(int errorCode);

// Called with the connection's file, SQLite's code and text. One hook for the process; an empty one removes it.
using StorageFailureHook = std::function<void(const std::filesystem::path& file, int code, const QString& message)>;
void setStorageFailureHook(StorageFailureHook hook);

namespace dbdetail {
// The hook told of a failure of connection `db` when it is one for want of storage.
void noteFailure(sqlite3* db, int code, const QString& message);
}  // namespace dbdetail

}  // namespace fw
