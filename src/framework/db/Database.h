#pragma once
// The embedded single-file database, over SQLite, with the old framework's behaviour:
// - the first write (any statement that is not a plain read) opens a transaction that Commit ends and Rollback
//   drops; Close, destruction and a normal quit (exit) commit what is pending, so a forgotten commit loses nothing;
// - explicit BEGIN/COMMIT/ROLLBACK in SQL text fit in: BEGIN inside the open transaction is a no-op, COMMIT and
//   ROLLBACK end it (and are no-ops without one); VACUUM/ATTACH/DETACH commit what is pending first;
// - journal mode DELETE and synchronous FULL: after Commit the file alone is a complete snapshot to copy (a file
//   left in write-ahead mode is brought back to DELETE at Connect, which fails when it cannot be);
// - a failed call sets Error/ErrorCode/ErrorMessage (cleared by the next call) and SQLSelect gives nullptr.
// Every value from a user goes in as a bound parameter (Prepare, InsertRecord); only fixed texts, table names
// and numeric ids belong in SQL text. One connection, used from one thread: no locks.

#include "framework/db/DatabaseRecord.h"
#include "framework/db/PreparedStatement.h"
#include "framework/db/RecordSet.h"
#include "framework/db/StorageFailure.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

// Whether SQLite keeps the name for its own (letter case aside): its tables (sqlite_...) and its table-valued
// pragma functions (pragma_...), which an object of the user's under that name would hide from every statement
// that calls one (the function is then "not a function"). The program reads the schema through PRAGMA
// statements and main.sqlite_master, which no such object turns; no object a user makes takes these names.
bool nomDuMoteur(const QString& name);

// What a command a user typed is held to beyond Database::SQLExecuteMainOnly's own rules, and what became of it.
struct TypedCommand {
    // Tables it may neither drop nor alter, nor put a trigger or an index on (the name as the command gives
    // it, letter case as typed); unset: none.
    std::function<bool(const QString& table)> keptTable;
    // Names none of its creates may take, of whatever kind (table, view, index, trigger), temporary or not, nor
    // a table renamed, and tables none of its triggers and indexes go on: the names the caller keeps for objects
    // of its own, made now or later; unset: none.
    std::function<bool(const QString& name)> reservedName;
    // A statement that fails is passed over and the next one runs: the command run again on a copy of the file,
    // where part of it may not apply. A failure for want of storage, or one that ended the transaction, still
    // stops it.
    bool skipFailing = false;

    // After the run: the rule that refused a statement, and the table, pragma or name it concerned:
    // - OtherFile: another file, or the schema table written as rows;
    // - WriteSetting: a pragma setting how the file is written; ProgramSetting: one setting how the connection's
    //   other statements behave (its constraints, limits, triggers, memory), which may only be read;
    // - KeptTable, KeptTableTrigger, KeptTableIndex: a kept table dropped or altered, or given a trigger or an
    //   index (the reserved names' tables too);
    // - ReservedName: what was to be made under a reserved name (refusedObject); NameTaken: under a name an object
    //   of the base has (which SQLite refuses before any rule is asked);
    // - VirtualTable: a virtual table, under any name (refusedModule: the module it was to use);
    // - NotAllowed: a kind of statement outside what a typed command may do;
    // - Transaction: a statement that begins, ends or divides a transaction (BEGIN, COMMIT, END, ROLLBACK,
    //   SAVEPOINT, RELEASE; refusedName: its first words as typed), since the command runs as one transaction;
    //   Vacuum: a VACUUM, which runs outside any transaction and rewrites the whole file (VACUUM INTO, which
    //   writes another file, is OtherFile);
    // - Extension: an extension loaded (load_extension), code from another file;
    // - EngineTable: a table SQLite keeps for its own (sqlite_master...) written, dropped, altered or indexed;
    // - NullCharacter: a text holding a null character, past which SQLite reads nothing (the rest would be left
    //   out unseen): refused before anything runs.
    enum class Refusal {
        None,
        OtherFile,
        WriteSetting,
        ProgramSetting,
        KeptTable,
        KeptTableTrigger,
        KeptTableIndex,
        ReservedName,
        NameTaken,
        VirtualTable,
        NotAllowed,
        Transaction,
        Vacuum,
        Extension,
        EngineTable,
        NullCharacter
    };
    enum class Object { Table, View, Index, Trigger, RenamedTable };
    Refusal refusal = Refusal::None;
    QString refusedName;
    Object refusedObject = Object::Table;
    bool refusedTemporary = false;
    QString refusedModule;
    // A statement that may change the file ran to its end.
    bool wrote = false;
    // Rows the creates of tables from a select (CREATE TABLE ... AS SELECT) put in them, which SQLite counts in
    // no change (TotalChanges): the rows the command wrote are both.
    std::int64_t rowsCreated = 0;
    // The triggers that ran for the command and may drop a row without a failure (their text holds a
    // RAISE(IGNORE)), by table: rows dropped so are counted in no change.
    struct Trigger {
        QString name, table;
    };
    std::vector<Trigger> ignoringTriggers;
    // Set while the run lasts by the authorizer: the table the statement being prepared creates, and its schema.
    QString creating;
    QString creatingSchema;
    // Set while the run lasts by the authorizer: the statement being prepared alters a table (its new name, if
    // renamed, is known only once it ran).
    bool altering = false;
};

class Database {
public:
    Database();
    explicit Database(std::filesystem::path file);
    ~Database();  // commits what is pending
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file (a FolderItem converts to a path).
    std::filesystem::path DatabaseFile;
    // How long a statement waits for another connection's lock, in milliseconds (applied at Connect).
    int BusyTimeout = 2000;

    // Opens the existing file. False with the error set when it is missing, not a database, or cannot be put in
    // journal mode DELETE; never creates.
    bool Connect();
    // Opens the existing file for reading only, for a reader on a thread of its own (the connection serves
    // one thread at a time): writes fail, nothing is pending at a quit, and its failures reach no storage
    // hook, its caller deciding what they mean.
    bool ConnectForReading();
    // Creates the file, or opens it when it exists. False with the error set on failure.
    bool CreateDatabaseFile();
    bool IsConnected() const;
    // Commits what is pending and closes. Record sets and prepared statements made before stop working.
    void Close();

    // Runs the statements of sql in turn; stops at the first that fails. True when all ran.
    bool SQLExecute(const QString& sql);
    // The same, for a command the user typed, under a gate shut by default (SQLite's authorizer, in its
    // defensive mode): it may read and write the rows of the tables of this file (and of its temporary ones),
    // create, alter and drop tables, views, indexes and triggers, ask the pragmas and set none but those that
    // only answer (table_info(t)...), run ANALYZE and REINDEX. Anything else is refused
    // (SQLITE_AUTH): ATTACH, DETACH (VACUUM INTO among them), any statement naming another database, PRAGMA
    // writable_schema, every pragma set, a virtual table of any name, and what the rules keep. So nothing it
    // does leaves the file unreadable. The command runs as one transaction, begun before its first statement
    // (what was pending is in it) and left open for the caller to commit or roll back: no statement of it
    // begins, ends or divides a transaction (BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT, RELEASE), nor runs
    // outside one (VACUUM), nor loads an extension. `rules`, when given, adds its rules and takes the outcome.
    bool SQLExecuteMainOnly(const QString& sql, TypedCommand* rules = nullptr);
    // After a statement the program ran through SQLExecute or a prepared statement that was due to change `meant`
    // rows of `table` (a row by its id updated or deleted, or every row it counted there): true when it changed as
    // many; otherwise false with the error set as a refusal of the
    // base (ruleRefusalOf): the table's triggers that RAISE(IGNORE) named, else the row gone. An INSERT of
    // VALUES (SQLExecute, a prepared statement, InsertRecord) and a row a record set writes back or deletes are
    // checked so by themselves; a typed command (SQLExecuteMainOnly) is not.
    bool RowsWritten(const QString& table, std::int64_t meant = 1);
    // The rows of `table` that `where` (the program's own fixed text) selects, all when empty: what a write due
    // to change them all means to change (RowsWritten). -1 with the error set when they cannot be counted.
    std::int64_t RowCount(const QString& table, const QString& where = {});
    // Rows inserted, updated or deleted through this connection since it opened.
    std::int64_t TotalChanges() const;
    // From now on `keepGoing` is called about every `instructions` steps of SQLite's machine while a statement
    // of this connection runs, on the thread that runs it; when it returns false the statement stops, failing
    // with SQLITE_INTERRUPT (a write is then left for the caller to roll back). While it runs the connection
    // takes no other call: each fails as busy. An empty function removes it.
    void setProgressHandler(std::function<bool()> keepGoing, int instructions = 10000);
    // Rows of the (first) statement of sql, or nullptr with the error set.
    std::unique_ptr<RecordSet> SQLSelect(const QString& sql);
    // The same rows for reading only: the statement is prepared once, without asking for the rowids that
    // editing needs, and Update refuses. For loaders that read whole tables.
    std::unique_ptr<RecordSet> SQLSelectReadOnly(const QString& sql);
    // The same rows for reading only, from a statement kept prepared by its text while the connection stays open
    // (a change of the schema prepares it again by itself): for a read asked again and again, a form's row at
    // each click, where preparing costs more than reading. The text takes no value composed in: `args` are
    // bound in order. A statement that writes is run once and not kept.
    std::unique_ptr<RecordSet> SQLSelectKept(const QString& sql, const std::vector<Variant>& args = {});
    // The same rows passed one by one to `row` as they are read, none kept: for loaders that make records of
    // their own from whole tables. False with the error set when the statement fails (rows passed stay passed).
    bool SQLSelectEach(const QString& sql, const std::function<void(const DatabaseRow&)>& row);
    // Never null: a statement whose text does not prepare reports that error when run (and here, on Error()).
    std::unique_ptr<PreparedStatement> Prepare(const QString& sql);
    // INSERT INTO "table" ("col",...) VALUES (?,...) with the record's values bound.
    bool InsertRecord(const QString& table, const DatabaseRecord& record);

    bool Commit();
    bool Rollback();
    // Whether a transaction is open (something written and not yet committed or rolled back).
    bool InTransaction() const;

    // While set, Commit keeps the open transaction going and reports success: a change made of many steps
    // that each commit (an import adding a hundred slides) reaches the disk once, at the Commit that follows
    // setCommitsDeferred(false), or goes as a whole with Rollback. Close still commits.
    void setCommitsDeferred(bool v) { commitsDeferred_ = v; }
    bool commitsDeferred() const { return commitsDeferred_; }

    // One row per table, column "TableName", in creation order.
    std::unique_ptr<RecordSet> TableSchema();
    // One row per column of the table: ColumnName, FieldType (old framework code: 3 integer, 5 varchar/text,
    // 7 double, 8 date, 12 boolean, 15 blob, 19 int64, 255 unknown...), IsPrimary, NotNull, Length (the n of
    // varchar(n), else 0). nullptr with the error set when the table does not exist.
    std::unique_ptr<RecordSet> FieldSchema(const QString& table);

    std::int64_t LastRowID() const;
    // A stamp of what this connection wrote: it changes with every row this connection inserts, updates or
    // deletes (rolled back or not) and with every connection made (another file, or the same file put back),
    // so that what was read from the base can be kept while it stays. 0 while not connected. Writes of other
    // connections do not change it (DataVersion sees those).
    std::uint64_t WriteStamp() const;
    // The number of the connection now open: no other connection made in this run has it (another file, or
    // the same file put back, gets a new one), so that what was learnt of the base can be kept while it is
    // open. 0 while not connected.
    std::uint64_t ConnectionNumber() const;
    // A number that changes when another connection commits to the file (SQLite's data_version); -1 when it can
    // not be read.
    std::int64_t DataVersion();
    // The file's schema version, which every change of a table's definition moves, by any connection (SQLite's
    // schema_version); -1 when it can not be read.
    std::int64_t SchemaVersion();

    bool Error() const;
    int ErrorCode() const;
    // SQLite's extended code of the failure (the kind of constraint that refused a write), else ErrorCode.
    int ExtendedErrorCode() const;
    // What the failure means (dbFailureOf), a full base told apart as at its page limit when the disk has room.
    DbFailure Failure() const;
    QString ErrorMessage() const;

    // Commits every open database: called at a normal quit (also installed with atexit).
    static void CommitAllOpen();

private:
    bool open(bool create, bool forReading = false);
    bool execute(const QString& sql, TypedCommand* rules);
    std::shared_ptr<dbdetail::Connection> conn_;
    int errorCode_ = 0;  // errors while not connected
    bool commitsDeferred_ = false;
    QString errorMessage_;
};

}  // namespace fw
