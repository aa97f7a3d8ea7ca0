#include "framework/db/DbConnection.h"

#include "framework/db/SqlText.h"
#include "framework/db/StorageFailure.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace fw::dbdetail {

namespace {

// Open connections, for the commit at a normal quit. Never destroyed, so the exit handler can still read it
// whatever the order of static destruction.
std::vector<Connection*>& openConnections()
{
    static auto* list = new std::vector<Connection*>();
    return *list;
}

void commitAtExit() { Connection::commitAllOpen(); }

std::int64_t pragmaNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Whether the base's page limit (max_page_count), not the disk, keeps it from growing: the room left under the
// limit is less than what the disk still has free.
bool pageLimitReached(sqlite3* db)
{
    const std::int64_t limite = pragmaNumber(db, "PRAGMA main.max_page_count");
    const std::int64_t pages = pragmaNumber(db, "PRAGMA main.page_count");
    const std::int64_t taille = pragmaNumber(db, "PRAGMA main.page_size");
    const char* fichier = sqlite3_db_filename(db, "main");
    if (limite <= 0 || pages < 0 || taille <= 0 || !fichier || !*fichier) return false;
    std::error_code ec;
    const std::filesystem::space_info place = std::filesystem::space(std::filesystem::path(fichier).parent_path(), ec);
    if (ec) return false;
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, limite - pages) * taille) < place.available;
}

void registerOpen(Connection* c)
{
    static const bool installed = [] { return std::atexit(commitAtExit) == 0; }();
    (void)installed;
    openConnections().push_back(c);
}

void unregisterOpen(Connection* c)
{
    auto& list = openConnections();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

int bindValue(sqlite3_stmt* st, int index1, const SqlValue& v)
{
    switch (v.kind) {
    case SqlValue::Kind::Null:
        return sqlite3_bind_null(st, index1);
    case SqlValue::Kind::Integer:
        return sqlite3_bind_int64(st, index1, v.i);
    case SqlValue::Kind::Double:
        return sqlite3_bind_double(st, index1, v.d);
    case SqlValue::Kind::Text:
        return sqlite3_bind_text(st, index1, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                                 SQLITE_TRANSIENT);
    case SqlValue::Kind::Blob:
        return sqlite3_bind_blob(st, index1, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    return SQLITE_MISUSE;
}

int fieldTypeFromDeclared(const char* declType)
{
    if (!declType || !*declType)
        return 255;
    QByteArray t = QByteArray(declType).trimmed().toLower();
    const int paren = t.indexOf('(');
    if (paren >= 0)
        t = t.left(paren).trimmed();
    struct Entry {
        const char* name;
        int code;
    };
    static const Entry exact[] = {
        {"tinyint", 1},   {"byte", 1},      {"smallint", 2},   {"integer", 3},   {"int", 3},
        {"mediumint", 3}, {"char", 4},      {"character", 4},  {"varchar", 5},   {"text", 5},
        {"float", 6},     {"double", 7},    {"real", 7},       {"double precision", 7},
        {"date", 8},      {"time", 9},      {"timestamp", 10}, {"datetime", 10}, {"currency", 11},
        {"boolean", 12},  {"bool", 12},     {"decimal", 13},   {"numeric", 13},  {"binary", 14},
        {"blob", 15},     {"longtext", 15}, {"varbinary", 16}, {"picture", 17},  {"string", 18},
        {"bigint", 19},   {"int64", 19},
    };
    for (const Entry& e : exact)
        if (t == e.name)
            return e.code;
    // SQLite's own affinity rules for anything else.
    if (t.contains("int"))
        return 3;
    if (t.contains("char") || t.contains("clob") || t.contains("text"))
        return 5;
    if (t.contains("blob"))
        return 15;
    if (t.contains("real") || t.contains("floa") || t.contains("doub"))
        return 7;
    return 255;
}

Connection::~Connection() { close(); }

bool Connection::open(const QByteArray& path, bool create, int busyTimeoutMs, bool forReading)
{
    // No count of SQLite's memory is read here; kept, it takes one lock for the whole process around every
    // allocation, which connections read on several threads at once queue on. Set before SQLite starts.
    static const bool sansCompte = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)sansCompte;
    close();
    clearError();
    readOnly = forReading;
    // One thread uses a connection (Database's rule): SQLite's lock around every call is not needed.
    const int flags = (forReading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0)) |
                      SQLITE_OPEN_NOMUTEX;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc, handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(handle);
        return false;
    }
    sqlite3_extended_result_codes(handle, 0);
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    db = handle;
    static std::atomic<std::uint64_t> ouvertures{0};
    serial = ++ouvertures;
    // A file copy after a commit must be a complete snapshot: no write-ahead log beside the file, and every
    // commit on disk before it returns. The probe also rejects a file that is not a database.
    if (forReading ? !exec("PRAGMA schema_version") : !journalDelete() || !exec("PRAGMA synchronous=FULL")) {
        const int code = errorCode;
        const QString message = errorMessage;
        sqlite3_close_v2(db);
        db = nullptr;
        setError(code, message);
        return false;
    }
    if (!readOnly) registerOpen(this);
    return true;
}

void Connection::close()
{
    if (!db)
        return;
    if (inTransaction() && !commit())
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (StatementSlot* slot : slots_) {
        sqlite3_finalize(slot->stmt);
        slot->stmt = nullptr;
    }
    slots_.clear();
    dropKept();
    sqlite3_close_v2(db);
    db = nullptr;
    if (!readOnly) unregisterOpen(this);
}

bool Connection::inTransaction() const { return db && sqlite3_get_autocommit(db) == 0; }

void Connection::setError(int code, const QString& message)
{
    // The failed write's own number: SQLite keeps it for some calls only, and the system's is still the one
    // of that write when the call has just returned.
    const int systeme = errno;
    if (code == SQLITE_IOERR && db) {
        const int e = sqlite3_system_errno(db) ? sqlite3_system_errno(db) : systeme;
        if (e == ENOSPC || e == EDQUOT || e == EFBIG) code = SQLITE_FULL;
    }
    errorCode = code;
    errorMessage = message;
    // SQLite keeps the extended code of its own last failure only: a code set here for another reason has none.
    const int etendu = db ? sqlite3_extended_errcode(db) : 0;
    extendedCode = (etendu & 0xff) == code ? etendu : code;
    pageLimit = code == SQLITE_FULL && db && pageLimitReached(db);
}

void Connection::setErrorFromDb(int rc)
{
    if (!db) {
        setError(rc ? rc : SQLITE_MISUSE, QStringLiteral("The database is not connected"));
        return;
    }
    int code = sqlite3_errcode(db);
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        code = rc;
    setError(code, QString::fromUtf8(code == sqlite3_errcode(db) ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
    if (!readOnly) noteFailure(*this);
}

bool Connection::usable()
{
    if (!inProgress) return true;
    setError(SQLITE_BUSY, QStringLiteral("The connection is in the middle of a statement"));
    return false;
}

bool Connection::exec(const char* sql)
{
    if (!db) {
        setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    if (!usable()) return false;
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        setError(rc, QString::fromUtf8(message ? message : sqlite3_errstr(rc)));
        sqlite3_free(message);
        if (!readOnly) noteFailure(*this);
        return false;
    }
    return true;
}

bool Connection::journalDelete()
{
    // The mode stays in the file: one left in write-ahead mode (by another program, or an older run) keeps its
    // commits in base-wal until it is brought back, which SQLite refuses while another connection reads it. The
    // pragma answers the mode in force, not an error, when it could not change it.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        setError(sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : rc, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(st);
        if (!readOnly) noteFailure(*this);
        return false;
    }
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const QByteArray enForce(mode ? mode : "");
    sqlite3_finalize(st);
    if (enForce.compare("delete", Qt::CaseInsensitive) != 0) {
        setError(SQLITE_BUSY, QStringLiteral("The database stays in journal mode %1: another connection holds it")
                                  .arg(QString::fromUtf8(enForce)));
        return false;
    }
    return true;
}

bool Connection::commit()
{
    if (!inTransaction())
        return db != nullptr;
    return exec("COMMIT");
}

bool Connection::rollback()
{
    if (!inTransaction())
        return db != nullptr;
    return exec("ROLLBACK");
}

sqlite3_stmt* Connection::prepare(const char* sql, int len, const char** tail)
{
    if (!db) {
        setErrorFromDb(SQLITE_MISUSE);
        return nullptr;
    }
    if (!usable()) return nullptr;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, len, &st, tail);
    if (rc != SQLITE_OK) {
        setErrorFromDb(rc);
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

bool Connection::beforeRun(sqlite3_stmt* st, bool& skip)
{
    skip = false;
    if (!usable()) return false;
    const char* sql = sqlite3_sql(st);
    const int len = sql ? static_cast<int>(std::strlen(sql)) : 0;
    switch (sqltext::classify(sql, len)) {
    case sqltext::Kind::Begin:
        skip = inTransaction();
        return true;
    case sqltext::Kind::Commit:
    case sqltext::Kind::Rollback:
        skip = !inTransaction();
        return true;
    case sqltext::Kind::Outside:
        return commit();
    case sqltext::Kind::Pragma:
        return true;
    case sqltext::Kind::Select:
    case sqltext::Kind::Other:
        break;
    }
    // A connection for reading opens no transaction for a write, which fails: it would hold its read lock on.
    if (!sqlite3_stmt_readonly(st) && !inTransaction() && !readOnly)
        return exec("BEGIN");
    return true;
}

bool Connection::runToEnd(sqlite3_stmt* st)
{
    int rc;
    do {
        rc = sqlite3_step(st);
    } while (rc == SQLITE_ROW);
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        setErrorFromDb(rc);
    sqlite3_reset(st);
    return ok;
}

bool Connection::rowsWritten(const QByteArray& table, bool rowGone, std::int64_t meant)
{
    if (!db || sqlite3_changes64(db) >= meant)
        return true;
    // The triggers of that table able to drop a row, of the file and of the connection's temporary ones.
    QByteArray noms;
    static const char kTriggers[] =
        "select name from main.sqlite_master where type='trigger' and tbl_name=?1 collate nocase and sql like "
        "'%raise%ignore%' union all select name from temp.sqlite_master where type='trigger' and tbl_name=?1 "
        "collate nocase and sql like '%raise%ignore%'";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kTriggers, -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.constData(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!noms.isEmpty())
                noms += ", ";
            noms += sqltext::quoteIdentifierUtf8(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0)));
        }
    }
    sqlite3_finalize(st);
    const QString t = QString::fromUtf8(sqltext::quoteIdentifierUtf8(table));
    if (!noms.isEmpty()) {
        setError(SQLITE_CONSTRAINT, QStringLiteral("row dropped by RAISE(IGNORE) on %1: %2").arg(t, QString::fromUtf8(noms)));
        extendedCode = SQLITE_CONSTRAINT_TRIGGER;
    } else if (rowGone) {
        setError(SQLITE_NOTFOUND, QStringLiteral("no row of %1 to write").arg(t));
    } else {
        setError(SQLITE_CONSTRAINT, QStringLiteral("row not written to %1").arg(t));
    }
    return false;
}

bool Connection::valuesWritten(sqlite3_stmt* st)
{
    const char* sql = sqlite3_sql(st);
    if (!sql)
        return true;
    const QByteArray table = sqltext::insertValuesTable(sql, static_cast<int>(std::strlen(sql)));
    return table.isEmpty() || rowsWritten(table, false);
}

sqlite3_stmt* Connection::keptStatement(const QByteArray& sql, bool& kept)
{
    kept = false;
    if (const auto it = kept_.constFind(sql); it != kept_.cend()) {
        if (!usable()) return nullptr;
        kept = true;
        return it.value();
    }
    sqlite3_stmt* st = prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    if (!st) return nullptr;
    if (!sqlite3_stmt_readonly(st)) return st;
    if (kept_.size() >= kKept) dropKept();
    kept_.insert(sql, st);
    kept = true;
    return st;
}

void Connection::dropKept()
{
    for (sqlite3_stmt* st : std::as_const(kept_)) sqlite3_finalize(st);
    kept_.clear();
}

void Connection::release(StatementSlot* slot)
{
    slots_.erase(std::remove(slots_.begin(), slots_.end(), slot), slots_.end());
}

void Connection::commitAllOpen()
{
    for (Connection* c : openConnections())
        c->commit();
}

}  // namespace fw::dbdetail
