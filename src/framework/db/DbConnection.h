#pragma once
// Internal state shared by a Database and the record sets and prepared statements it hands out. They keep the
// connection alive through a shared pointer; once the database is closed their handle is null and every call
// on them fails cleanly instead of touching a freed connection.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fw::dbdetail {

// A value on its way into or out of SQLite. Text and blobs keep their bytes (text as UTF-8).
struct SqlValue {
    enum class Kind : std::uint8_t { Null, Integer, Double, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t i = 0;
    double d = 0.0;
    QByteArray bytes;

    static SqlValue null() { return {}; }
    static SqlValue integer(std::int64_t v) { SqlValue s; s.kind = Kind::Integer; s.i = v; return s; }
    static SqlValue real(double v) { SqlValue s; s.kind = Kind::Double; s.d = v; return s; }
    static SqlValue text(const QString& v) { SqlValue s; s.kind = Kind::Text; s.bytes = v.toUtf8(); return s; }
    static SqlValue blob(const QByteArray& v) { SqlValue s; s.kind = Kind::Blob; s.bytes = v; return s; }
};

// Binds v at the 1-based parameter index; returns the SQLite result code.
int bindValue(sqlite3_stmt* st, int index1, const SqlValue& v);

// The old framework's column type codes (RecordSet.ColumnType, FieldSchema's FieldType).
int fieldTypeFromDeclared(const char* declType);

struct StatementSlot {
    sqlite3_stmt* stmt = nullptr;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    int errorCode = 0;
    QString errorMessage;
    // The failure's extended code (which rule refused a write), and for a full base whether its page limit,
    // not the disk, is what stopped it: both read when the error is set, before another call clears them.
    int extendedCode = 0;
    bool pageLimit = false;
    // Opened for reading only (Database::ConnectForReading): not among the connections committed at a quit,
    // and its failures reach no hook.
    bool readOnly = false;
    // Numbers each opening in the run, from 1 (Database::WriteStamp, Database::ConnectionNumber).
    std::uint64_t serial = 0;
    // Database::setProgressHandler's handler, and whether it is running: the connection is then in the middle
    // of a statement, and every other use of it fails as busy (SQLite allows none from the handler).
    std::function<bool()> progress;
    bool inProgress = false;
    // False, with the error set, while the progress handler runs.
    bool usable();

    // Opens the file (create: allowed to make it). Sets the error and returns false on failure.
    bool open(const QByteArray& path, bool create, int busyTimeoutMs, bool forReading = false);
    // Commits what is pending, finalizes the statements still held and closes.
    void close();
    bool isOpen() const { return db != nullptr; }
    bool inTransaction() const;

    void clearError()
    {
        errorCode = extendedCode = 0;
        pageLimit = false;
        errorMessage.clear();
    }
    // A write refused by the system for want of room (no space, the user's quota, the file size limit) is kept
    // as SQLITE_FULL: SQLite itself says so for ENOSPC only, and a disk error for the others.
    void setError(int code, const QString& message);
    // Takes the error of the last call on the connection (code rc when the handle has none).
    void setErrorFromDb(int rc);

    bool exec(const char* sql);  // a fixed statement without parameters or rows
    // Puts the file in journal mode DELETE; false, with the error set, when it stays in another.
    bool journalDelete();
    bool commit();
    bool rollback();

    // Prepares the first statement of [sql, sql+len); tail receives where the next one starts.
    sqlite3_stmt* prepare(const char* sql, int len, const char** tail);

    // Applies the transaction rule before st runs. skip is set when the statement is a no-op here (a BEGIN
    // inside the open transaction, a COMMIT or ROLLBACK without one).
    bool beforeRun(sqlite3_stmt* st, bool& skip);

    // Runs st to completion (rows are thrown away). Resets it afterwards.
    bool runToEnd(sqlite3_stmt* st);
    // After a write of the program's that ran and was due to change rows of `table`: true when the statement
    // changed some. Otherwise false with the error set as a refusal of the base: dropped by the table's triggers
    // that RAISE(IGNORE) (named), else the row gone when `rowGone`, else not written (a conflict clause's
    // IGNORE). Database::RowsWritten tells.
    bool rowsWritten(const QByteArray& table, bool rowGone, std::int64_t meant = 1);
    // The same after a statement of the program's text: an INSERT of VALUES is due to write its rows.
    bool valuesWritten(sqlite3_stmt* st);

    // The statement of a read kept prepared by its text (Database::SQLSelectKept), prepared at its first use;
    // nullptr with the error set when it does not prepare. A statement that writes is not kept: `kept` tells.
    // Past kKept texts the ones held are dropped and the next ones kept afresh (texts with values composed in
    // would otherwise fill it without end).
    sqlite3_stmt* keptStatement(const QByteArray& sql, bool& kept);
    static constexpr int kKept = 64;

    void adopt(StatementSlot* slot) { slots_.push_back(slot); }
    void release(StatementSlot* slot);

    // Commits every open connection: the normal-quit path.
    static void commitAllOpen();

private:
    void dropKept();
    std::vector<StatementSlot*> slots_;
    QHash<QByteArray, sqlite3_stmt*> kept_;
};

}  // namespace fw::dbdetail
