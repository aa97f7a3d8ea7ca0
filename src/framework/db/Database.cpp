#include "framework/db/Database.h"

#include "framework/db/RecordSetBuilder.h"
#include "framework/db/SqlText.h"
#include "framework/db/StorageFailure.h"
#include "framework/db/VariantBinding.h"

#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <system_error>

namespace fw {

using dbdetail::Connection;
using dbdetail::SqlValue;

Database::Database() : conn_(std::make_shared<Connection>()) {}

Database::Database(std::filesystem::path file) : DatabaseFile(std::move(file)), conn_(std::make_shared<Connection>())
{
}

Database::~Database() { Close(); }

Database::Database(Database&& other) noexcept
    : DatabaseFile(std::move(other.DatabaseFile)), BusyTimeout(other.BusyTimeout), conn_(std::move(other.conn_)),
      errorCode_(other.errorCode_), errorMessage_(std::move(other.errorMessage_))
{
    other.conn_ = std::make_shared<Connection>();
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        Close();
        DatabaseFile = std::move(other.DatabaseFile);
        BusyTimeout = other.BusyTimeout;
        conn_ = std::move(other.conn_);
        errorCode_ = other.errorCode_;
        errorMessage_ = std::move(other.errorMessage_);
        other.conn_ = std::make_shared<Connection>();
    }
    return *this;
}

bool Database::open(bool create, bool forReading)
{
    Close();
    // Record sets and statements of the previous connection keep it (closed); this one starts fresh.
    conn_ = std::make_shared<Connection>();
    errorCode_ = 0;
    errorMessage_.clear();
    if (DatabaseFile.empty()) {
        conn_->setError(SQLITE_CANTOPEN, QStringLiteral("No database file is set"));
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(DatabaseFile, ec);
    if (!create && !std::filesystem::exists(status)) {
        conn_->setError(SQLITE_CANTOPEN, QStringLiteral("The database file does not exist: %1")
                                             .arg(QString::fromStdString(DatabaseFile.string())));
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        conn_->setError(SQLITE_CANTOPEN, QStringLiteral("Not a database file: %1")
                                             .arg(QString::fromStdString(DatabaseFile.string())));
        return false;
    }
    const QByteArray path = QByteArray::fromStdString(DatabaseFile.string());
    if (!conn_->open(path, create, BusyTimeout, forReading))
        return false;
    return true;
}

bool Database::Connect() { return open(false); }
bool Database::ConnectForReading() { return open(false, true); }
bool Database::CreateDatabaseFile() { return open(true); }
bool Database::IsConnected() const { return conn_ && conn_->isOpen(); }

void Database::Close()
{
    if (conn_ && conn_->isOpen()) {
        conn_->clearError();
        conn_->close();
    }
}

bool Database::SQLExecute(const QString& sql) { return execute(sql, nullptr); }

namespace {

// The names of the tables in the schemas main and temp, read without the connection's own bookkeeping (the
// indexes SQLite renames with their table are its own).
QStringList nomsDuSchema(sqlite3* db)
{
    QStringList noms;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM main.sqlite_schema WHERE type='table' UNION ALL "
                           "SELECT name FROM temp.sqlite_schema WHERE type='table'",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return noms;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        noms << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return noms;
}

// Whether the schema (main or temp) holds a table of that name.
bool tableLa(sqlite3* db, const QString& schema, const QString& name)
{
    const QByteArray sql = "SELECT 1 FROM " + sqltext::quoteIdentifier(schema).toUtf8() +
                           ".sqlite_master WHERE type='table' AND name=?";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    const bool la = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return la;
}

// The rows of a table (0 when it can not be read).
std::int64_t lignesDe(sqlite3* db, const QString& schema, const QString& name)
{
    const QByteArray sql = "SELECT count(*) FROM " + sqltext::quoteIdentifier(schema).toUtf8() + '.' +
                           sqltext::quoteIdentifier(name).toUtf8();
    sqlite3_stmt* st = nullptr;
    std::int64_t n = 0;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// The first words of a statement, blanks and comments passed, in upper case (at most `n`).
QStringList premiersMots(const char* p, const char* end, int n)
{
    QStringList mots;
    while (p < end && mots.size() < n) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= ' ') {
            ++p;
        } else if (c == '-' && p + 1 < end && p[1] == '-') {
            while (p < end && *p != '\n') ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) ++p;
            p = std::min(end, p + 2);
        } else if (std::isalpha(c) || c == '_') {
            const char* debut = p;
            while (p < end && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) ++p;
            mots << QString::fromLatin1(debut, int(p - debut)).toUpper();
        } else {
            break;
        }
    }
    return mots;
}

// A create or a rename SQLite refused for its name before any rule was asked: a name it keeps (sqlite_...), or one
// an object of the base has. The name is read from SQLite's message, what was to be made from the statement's
// first words; the refusal is ReservedName or NameTaken as the rules' names say.
void nomRefuseParLeMoteur(const QString& message, const char* p, const char* end, TypedCommand& rules)
{
    if (rules.refusal != TypedCommand::Refusal::None) return;
    static const char* const modeles[] = {
        "object name reserved for internal use: ", "there is already a table named ",
        "there is already another table or index with this name: ", "index ", "table ", "view ", "trigger "};
    QString nom;
    for (const char* m : modeles) {
        const QLatin1String debut(m);
        if (!message.startsWith(debut)) continue;
        QString reste = message.mid(debut.size());
        if (debut.endsWith(QLatin1Char(' ')) && debut.count(QLatin1Char(' ')) == 1) {
            // "<kind> <name> already exists"
            if (!reste.endsWith(QLatin1String(" already exists"))) continue;
            reste.chop(15);
        }
        nom = reste;
        break;
    }
    if (nom.isEmpty()) return;
    using O = TypedCommand::Object;
    const QStringList mots = premiersMots(p, end, 5);
    std::optional<O> objet;
    bool temporaire = false;
    if (mots.value(0) == QLatin1String("ALTER")) {
        objet = O::RenamedTable;
    } else if (mots.value(0) == QLatin1String("CREATE")) {
        for (const QString& m : mots.mid(1)) {
            if (m == QLatin1String("TEMP") || m == QLatin1String("TEMPORARY")) temporaire = true;
            else if (m == QLatin1String("TABLE")) objet = O::Table;
            else if (m == QLatin1String("VIEW")) objet = O::View;
            else if (m == QLatin1String("INDEX")) objet = O::Index;
            else if (m == QLatin1String("TRIGGER")) objet = O::Trigger;
            if (objet) break;
        }
    }
    if (!objet) return;
    const bool reserve = fw::nomDuMoteur(nom) || (rules.reservedName && rules.reservedName(nom));
    rules.refusal = reserve ? TypedCommand::Refusal::ReservedName : TypedCommand::Refusal::NameTaken;
    rules.refusedName = nom;
    rules.refusedObject = *objet;
    rules.refusedTemporary = temporaire;
}

// A write, a drop, an alteration or an index SQLite refused before any rule was asked because the table is its
// own (the schema table, a virtual table's shadow tables in defensive mode): "table <name> may not be ...".
void tableDuMoteurRefusee(const QString& message, TypedCommand& rules)
{
    if (rules.refusal != TypedCommand::Refusal::None || !message.startsWith(QLatin1String("table "))) return;
    for (const char* fin :
         {" may not be modified", " may not be dropped", " may not be altered", " may not be indexed"}) {
        const QLatin1String f(fin);
        if (!message.endsWith(f)) continue;
        rules.refusal = TypedCommand::Refusal::EngineTable;
        rules.refusedName = message.mid(6, message.size() - 6 - f.size());
        return;
    }
}

}  // namespace

bool nomDuMoteur(const QString& name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("pragma_"), Qt::CaseInsensitive);
}

bool Database::execute(const QString& sql, TypedCommand* rules)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    const bool skipFailing = rules && rules->skipFailing;
    // Passed over only where the statement itself did not apply: storage, a lock or a lost transaction stop it.
    const auto mayGoOn = [&](bool wasInTransaction) {
        switch (dbFailureOf(conn_->errorCode)) {
        case DbFailure::DiskFull:
        case DbFailure::ReadOnly:
        case DbFailure::DiskError:
        case DbFailure::Interrupted:
        case DbFailure::Busy: return false;
        default: return !wasInTransaction || conn_->inTransaction();
        }
    };
    bool ok = true;
    const QByteArray text = sql.toUtf8();
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p < end) {
        const char* tail = nullptr;
        if (rules) {
            rules->altering = false;
            rules->creating.clear();
        }
        sqlite3_stmt* st = conn_->prepare(p, static_cast<int>(end - p), &tail);
        if (!st) {
            if (conn_->errorCode) {
                if (rules && conn_->errorCode == SQLITE_ERROR) {
                    nomRefuseParLeMoteur(conn_->errorMessage, p, end, *rules);
                    tableDuMoteurRefusee(conn_->errorMessage, *rules);
                }
                // The authorizer gives END as COMMIT: named as typed.
                if (rules && rules->refusal == TypedCommand::Refusal::Transaction &&
                    premiersMots(p, end, 1).value(0) == QLatin1String("END"))
                    rules->refusedName = QStringLiteral("END");
                if (!skipFailing || !tail || tail <= p || !mayGoOn(false))
                    return false;
                ok = false;
                p = tail;
                continue;
            }
            if (!tail || tail <= p)
                break;
            p = tail;  // only blanks or comments
            continue;
        }
        // VACUUM asks the authorizer nothing until it runs, when it would commit what is pending first: refused
        // here, before it runs (INTO, which writes another file, as such).
        const char* const texte = sqlite3_sql(st);
        if (rules && texte &&
            sqltext::classify(texte, static_cast<int>(std::strlen(texte))) == sqltext::Kind::Outside) {
            if (rules->refusal == TypedCommand::Refusal::None) {
                rules->refusal = premiersMots(p, end, 3).contains(QLatin1String("INTO"))
                                     ? TypedCommand::Refusal::OtherFile
                                     : TypedCommand::Refusal::Vacuum;
                rules->refusedName = QStringLiteral("VACUUM");
            }
            sqlite3_finalize(st);
            conn_->setError(SQLITE_AUTH, QStringLiteral("not authorized"));
            return false;
        }
        const bool wasInTransaction = conn_->inTransaction();
        // A table renamed: its new name is seen once it ran (SQLite's authorizer does not give it).
        const bool renommage = rules && rules->reservedName && rules->altering;
        const QStringList avant = renommage ? nomsDuSchema(conn_->db) : QStringList();
        // A table made from a select: its rows are counted once it is made (one there before keeps its own).
        const QString cree = rules && !rules->creating.isEmpty() &&
                                     !tableLa(conn_->db, rules->creatingSchema, rules->creating)
                                 ? rules->creating
                                 : QString();
        const QString schemaCree = rules ? rules->creatingSchema : QString();
        bool skip = false;
        // The program's own statements: an INSERT of VALUES that wrote nothing was refused by the base.
        bool ran = conn_->beforeRun(st, skip) && (skip || (conn_->runToEnd(st) && (rules || conn_->valuesWritten(st))));
        if (ran && !skip && !cree.isEmpty()) rules->rowsCreated += lignesDe(conn_->db, schemaCree, cree);
        if (ran && renommage) {
            for (const QString& nom : nomsDuSchema(conn_->db)) {
                if (avant.contains(nom) || !rules->reservedName(nom)) continue;
                if (rules->refusal == TypedCommand::Refusal::None) {
                    rules->refusal = TypedCommand::Refusal::ReservedName;
                    rules->refusedName = nom;
                    rules->refusedObject = TypedCommand::Object::RenamedTable;
                    rules->refusedTemporary = false;
                }
                conn_->setError(SQLITE_AUTH, QStringLiteral("not authorized"));
                sqlite3_finalize(st);
                return false;  // the rename is left for the caller's rollback
            }
        }
        if (ran && !skip && rules && !sqlite3_stmt_readonly(st))
            rules->wrote = true;
        sqlite3_finalize(st);
        if (!ran) {
            if (!skipFailing || !mayGoOn(wasInTransaction))
                return false;
            ok = false;
        }
        p = tail;
    }
    // What was passed over is no failure of the run: the statements that applied stand.
    if (skipFailing && !ok)
        conn_->clearError();
    return skipFailing || ok;
}

namespace {

bool named(const char* a, const char* b) { return a && sqlite3_stricmp(a, b) == 0; }

// The pragmas that take a value and only answer with it (a table's columns, a check of the file...): the value
// sets nothing.
bool pragmaQuiRepond(const char* nom)
{
    for (const char* p : {"table_info", "table_xinfo", "table_list", "index_info", "index_xinfo", "index_list",
                          "foreign_key_list", "foreign_key_check", "integrity_check", "quick_check", "optimize",
                          "incremental_vacuum"})
        if (named(nom, p)) return true;
    return false;
}

// The names SQLite gives the objects it makes itself for a statement it runs: the indexes of a table's UNIQUE and
// PRIMARY KEY constraints, AUTOINCREMENT's counters, ANALYZE's statistics. SQLite refuses a name sqlite_... typed
// in a statement before any rule is asked, so these come from it alone.
bool objetDuMoteur(const char* nom)
{
    if (!nom) return false;
    if (sqlite3_strnicmp(nom, "sqlite_autoindex_", 17) == 0) return true;
    for (const char* t : {"sqlite_sequence", "sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4"})
        if (named(nom, t)) return true;
    return false;
}

// The gate of a typed command, shut by default: what is not let through below is refused, and the first refusal
// is kept with what it concerned for the caller's message. SQLite asks it for every statement it prepares, its
// own nested ones (the schema table's rows, a virtual table's shadow tables) included.
// - another file: attaching one (VACUUM INTO attaches its target), detaching, a statement on a schema other than
//   main and temp, the pragma that lets the schema table be written as plain rows;
// - pragmas: read, never set (but those that only answer), since each setting changes how the connection's
//   other statements behave, the program's own writes among them: a file written otherwise than a plain copy
//   after a commit relies on (journal_mode, locking_mode, page_size, synchronous), a connection left unable
//   to write (query_only), foreign keys acting on the program's deletes, a page or heap limit failing its writes,
//   recursive triggers, a cache, LIKE's case...;
// - a virtual table, whatever its name: the program reads and writes plain tables only, and one of its module
//   under a name the program makes later stops its writes and the project's opening;
// - a create of any kind under a reserved name, or one that hides a kept table in temp (TEMP or "temp." alike);
//   a trigger or an index on a kept table or on one under a reserved name, which would act on the program's
//   writes to it, or refuse them; the drop or the alteration of a kept table.
// Rows of any table may be read and written (the schema table's are written by SQLite alone, which its
// defensive mode keeps so), and tables, views, indexes and triggers of the user's made, altered and dropped.
int mainSeulement(void* data, int action, const char* a1, const char* a2, const char* schema, const char*)
{
    auto* rules = static_cast<TypedCommand*>(data);
    using R = TypedCommand::Refusal;
    using O = TypedCommand::Object;
    const auto refuse = [&](R why, const char* name) {
        if (rules->refusal == R::None) {
            rules->refusal = why;
            rules->refusedName = QString::fromUtf8(name ? name : "");
        }
        return SQLITE_DENY;
    };
    const auto garde = [&](const char* table) { return table && rules->keptTable && rules->keptTable(QString::fromUtf8(table)); };
    const auto reserve = [&](const char* nom) { return nom && rules->reservedName && rules->reservedName(QString::fromUtf8(nom)); };
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH) return refuse(R::OtherFile, a1);
    // ALTER TABLE gives the schema first (and a dropped column's name third).
    const char* base = action == SQLITE_ALTER_TABLE ? a1 : schema;
    if (base && std::strcmp(base, "main") != 0 && std::strcmp(base, "temp") != 0) return refuse(R::OtherFile, base);
    // One named "temp.x" without TEMP is a plain create in the temp schema, which hides main's x all the same.
    const bool enTemp = schema && sqlite3_stricmp(schema, "temp") == 0;
    struct Creation {
        O objet;
        bool temporaire;
    };
    std::optional<Creation> cree;
    switch (action) {
    // The command is one transaction, which its caller ends: none of its statements begins, ends or divides
    // one (a savepoint released or rolled back to would leave rows counted that the base does not hold).
    case SQLITE_TRANSACTION: return refuse(R::Transaction, a1);  // BEGIN, COMMIT (END too), ROLLBACK
    case SQLITE_SAVEPOINT:
        return refuse(R::Transaction, named(a1, "BEGIN")      ? "SAVEPOINT"
                                      : named(a1, "ROLLBACK") ? "ROLLBACK TO"
                                                              : a1);
    // An extension is code from another file (the connection refuses it anyway, in words that say nothing).
    case SQLITE_FUNCTION: return named(a2, "load_extension") ? refuse(R::Extension, a2) : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_ANALYZE:
    case SQLITE_REINDEX: return SQLITE_OK;
    case SQLITE_PRAGMA:
        if (named(a1, "writable_schema")) return refuse(R::OtherFile, a1);
        if (!a2 || pragmaQuiRepond(a1)) return SQLITE_OK;
        if (named(a1, "journal_mode") || named(a1, "locking_mode") || named(a1, "page_size") ||
            named(a1, "synchronous") || named(a1, "query_only"))
            return refuse(R::WriteSetting, a1);
        return refuse(R::ProgramSetting, a1);
    case SQLITE_CREATE_VTABLE:
        if (rules->refusal == R::None) {
            rules->refusedModule = QString::fromUtf8(a2 ? a2 : "");
            rules->refusedTemporary = enTemp;
        }
        return refuse(R::VirtualTable, a1);
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VTABLE: return garde(a1) ? refuse(R::KeptTable, a1) : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        if (garde(a2)) return refuse(R::KeptTable, a2);
        rules->altering = true;
        return SQLITE_OK;
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER: return SQLITE_OK;
    // Every create gives the name of what it makes first (an index and a trigger their table second).
    case SQLITE_CREATE_TABLE: cree = Creation{O::Table, enTemp}; break;
    case SQLITE_CREATE_TEMP_TABLE: cree = Creation{O::Table, true}; break;
    case SQLITE_CREATE_VIEW: cree = Creation{O::View, enTemp}; break;
    case SQLITE_CREATE_TEMP_VIEW: cree = Creation{O::View, true}; break;
    case SQLITE_CREATE_INDEX: cree = Creation{O::Index, enTemp}; break;
    case SQLITE_CREATE_TEMP_INDEX: cree = Creation{O::Index, true}; break;
    case SQLITE_CREATE_TRIGGER: cree = Creation{O::Trigger, enTemp}; break;
    case SQLITE_CREATE_TEMP_TRIGGER: cree = Creation{O::Trigger, true}; break;
    default: return refuse(R::NotAllowed, nullptr);
    }
    if (!a1) return refuse(R::NotAllowed, nullptr);
    const QString nom = QString::fromUtf8(a1);
    if (cree->objet == O::Table) {
        rules->creating = nom;
        rules->creatingSchema = cree->temporaire ? QStringLiteral("temp") : QStringLiteral("main");
    }
    const bool cache = cree->temporaire && (cree->objet == O::Table || cree->objet == O::View) && garde(a1);
    if (cache || (!objetDuMoteur(a1) && reserve(a1))) {
        if (rules->refusal == R::None) {
            rules->refusedObject = cree->objet;
            rules->refusedTemporary = cree->temporaire;
        }
        return refuse(R::ReservedName, a1);
    }
    if ((cree->objet == O::Trigger || cree->objet == O::Index) && (garde(a2) || reserve(a2)))
        return refuse(cree->objet == O::Trigger ? R::KeptTableTrigger : R::KeptTableIndex, a2);
    return SQLITE_OK;
}

}  // namespace

bool Database::SQLExecuteMainOnly(const QString& sql, TypedCommand* rules)
{
    TypedCommand own;
    TypedCommand* r = rules ? rules : &own;
    r->refusal = TypedCommand::Refusal::None;
    r->refusedName.clear();
    r->refusedObject = TypedCommand::Object::Table;
    r->refusedTemporary = false;
    r->refusedModule.clear();
    r->wrote = false;
    r->altering = false;
    r->rowsCreated = 0;
    r->creating.clear();
    if (!conn_->isOpen()) return execute(sql, r);
    if (sql.contains(QChar(0))) {
        r->refusal = TypedCommand::Refusal::NullCharacter;
        conn_->clearError();
        conn_->setError(SQLITE_AUTH, QStringLiteral("not authorized"));
        return false;
    }
    sqlite3* const db = conn_->db;
    // One transaction for the whole command, its reads and the pragmas that write (optimize) included.
    if (!conn_->inTransaction() && !conn_->readOnly && !conn_->exec("BEGIN")) return false;
    // Defensive mode besides: no write to the schema or the file's pages by any other road, no journal off.
    int defensif = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensif);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_set_authorizer(db, mainSeulement, r);
    // The triggers run, by the note SQLite traces as each one's program begins.
    QSet<QByteArray> declencheurs;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* noms, void*, void* x) {
            static constexpr char kNote[] = "-- TRIGGER ";
            const char* texte = static_cast<const char*>(x);
            if (texte && std::strncmp(texte, kNote, sizeof kNote - 1) == 0)
                static_cast<QSet<QByteArray>*>(noms)->insert(QByteArray(texte + sizeof kNote - 1));
            return 0;
        },
        &declencheurs);
    const bool ok = execute(sql, r);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    r->ignoringTriggers.clear();
    if (!declencheurs.isEmpty()) {
        static const char kIgnorants[] =
            "select name, tbl_name from main.sqlite_master where type='trigger' and sql like '%raise%ignore%' union "
            "all select name, tbl_name from temp.sqlite_master where type='trigger' and sql like '%raise%ignore%' "
            "order by 2, 1";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, kIgnorants, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const QByteArray nom(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
                if (declencheurs.contains(nom))
                    r->ignoringTriggers.push_back(
                        {QString::fromUtf8(nom), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                                   sqlite3_column_bytes(st, 1))});
            }
        sqlite3_finalize(st);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensif, nullptr);
    return ok;
}

void Database::setProgressHandler(std::function<bool()> keepGoing, int instructions)
{
    conn_->progress = std::move(keepGoing);
    if (!conn_->isOpen()) return;
    if (!conn_->progress) {
        sqlite3_progress_handler(conn_->db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        conn_->db, std::max(1, instructions),
        [](void* data) -> int {
            auto* c = static_cast<Connection*>(data);
            if (c->inProgress || !c->progress) return 0;
            // A copy: the handler may be replaced while it runs.
            const std::function<bool()> f = c->progress;
            c->inProgress = true;
            const bool go = f();
            c->inProgress = false;
            return go ? 0 : 1;
        },
        conn_.get());
}

std::int64_t Database::TotalChanges() const { return conn_->isOpen() ? sqlite3_total_changes64(conn_->db) : 0; }

std::unique_ptr<RecordSet> Database::SQLSelect(const QString& sql)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return nullptr;
    }
    return dbdetail::selectRows(conn_, sql.toUtf8(), nullptr);
}

std::unique_ptr<RecordSet> Database::SQLSelectReadOnly(const QString& sql)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return nullptr;
    }
    return dbdetail::selectRows(conn_, sql.toUtf8(), nullptr, false);
}

std::unique_ptr<RecordSet> Database::SQLSelectKept(const QString& sql, const std::vector<Variant>& args)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return nullptr;
    }
    std::vector<dbdetail::SqlValue> values;
    values.reserve(args.size());
    for (const Variant& v : args) values.push_back(dbdetail::sqlValueFromVariant(v));
    return dbdetail::selectKept(conn_, sql.toUtf8(), values);
}

bool Database::SQLSelectEach(const QString& sql, const std::function<void(const DatabaseRow&)>& row)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    return dbdetail::selectEach(conn_, sql.toUtf8(), row);
}

std::unique_ptr<PreparedStatement> Database::Prepare(const QString& sql)
{
    conn_->clearError();
    return std::unique_ptr<PreparedStatement>(new PreparedStatement(conn_, sql.toUtf8()));
}

bool Database::InsertRecord(const QString& table, const DatabaseRecord& record)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    QByteArray sql = "INSERT INTO " + sqltext::quoteIdentifier(table).toUtf8();
    const auto& entries = record.entries();
    if (entries.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        sql += " (";
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (k)
                sql += ',';
            sql += sqltext::quoteIdentifier(entries[k].name).toUtf8();
        }
        sql += ") VALUES (";
        for (std::size_t k = 0; k < entries.size(); ++k)
            sql += k ? ",?" : "?";
        sql += ')';
    }
    sqlite3_stmt* st = conn_->prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    if (!st)
        return false;
    for (std::size_t k = 0; k < entries.size(); ++k)
        dbdetail::bindValue(st, static_cast<int>(k) + 1, entries[k].value);
    bool skip = false;
    const bool ok = conn_->beforeRun(st, skip) && conn_->runToEnd(st) &&
                    conn_->rowsWritten(table.toUtf8(), false);
    sqlite3_finalize(st);
    return ok;
}

bool Database::RowsWritten(const QString& table, std::int64_t meant)
{
    return conn_->isOpen() && conn_->rowsWritten(table.toUtf8(), true, meant);
}

std::int64_t Database::RowCount(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("select count(*) from ") + sqltext::quoteIdentifier(table);
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    auto rs = SQLSelectReadOnly(sql);
    if (!rs || rs->EOF_()) return -1;
    return rs->IdxField(1).Int64Value();
}

bool Database::Commit()
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    if (commitsDeferred_) return true;
    return conn_->commit();
}

bool Database::Rollback()
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return false;
    }
    return conn_->rollback();
}

bool Database::InTransaction() const { return conn_->inTransaction(); }

std::unique_ptr<RecordSet> Database::TableSchema()
{
    auto rows = SQLSelect(QStringLiteral(
        "SELECT name AS TableName FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
        "ORDER BY rowid"));
    if (!rows)
        return nullptr;
    std::vector<std::vector<SqlValue>> out;
    for (; !rows->EOF_(); rows->MoveNext())
        out.push_back({SqlValue::text(rows->IdxField(1).StringValue())});
    return dbdetail::RecordSetBuilder::synthetic({{QStringLiteral("TableName"), 5, false}}, out);
}

std::unique_ptr<RecordSet> Database::FieldSchema(const QString& table)
{
    conn_->clearError();
    if (!conn_->isOpen()) {
        conn_->setErrorFromDb(SQLITE_MISUSE);
        return nullptr;
    }
    // The pragma statement, which no object named like its function turns (columns cid, name, type, notnull,
    // dflt_value, pk, in the order of the table's columns).
    const QByteArray sql = "PRAGMA main.table_info(" + sqltext::quoteIdentifier(table).toUtf8() + ')';
    sqlite3_stmt* st = conn_->prepare(sql.constData(), static_cast<int>(sql.size()), nullptr);
    if (!st)
        return nullptr;
    std::vector<std::vector<SqlValue>> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* decl = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        const QByteArray type(decl ? decl : "");
        int length = 0;
        const int open = type.indexOf('('), close = type.indexOf(')');
        if (open >= 0 && close > open)
        {
            QByteArray inner = type.mid(open + 1, close - open - 1);
            const int comma = inner.indexOf(',');
            length = (comma >= 0 ? inner.left(comma) : inner).trimmed().toInt();
        }
        out.push_back({SqlValue::text(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))),
                       SqlValue::integer(dbdetail::fieldTypeFromDeclared(type.constData())),
                       SqlValue::integer(sqlite3_column_int(st, 5) != 0 ? 1 : 0),
                       SqlValue::integer(sqlite3_column_int(st, 3) != 0 ? 1 : 0), SqlValue::integer(length)});
    }
    if (rc != SQLITE_DONE) {
        conn_->setErrorFromDb(rc);
        sqlite3_finalize(st);
        return nullptr;
    }
    sqlite3_finalize(st);
    if (out.empty()) {
        conn_->setError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table));
        return nullptr;
    }
    return dbdetail::RecordSetBuilder::synthetic({{QStringLiteral("ColumnName"), 5, false},
                                                  {QStringLiteral("FieldType"), 3, false},
                                                  {QStringLiteral("IsPrimary"), 12, true},
                                                  {QStringLiteral("NotNull"), 12, true},
                                                  {QStringLiteral("Length"), 3, false}},
                                                 out);
}

std::int64_t Database::LastRowID() const { return conn_->isOpen() ? sqlite3_last_insert_rowid(conn_->db) : 0; }

std::uint64_t Database::WriteStamp() const
{
    if (!conn_->isOpen()) return 0;
    // The connection's number above, its count of changed rows below (2^40 of them before they meet).
    constexpr std::uint64_t kBas = (std::uint64_t(1) << 40) - 1;
    return (conn_->serial << 40) | (std::uint64_t(sqlite3_total_changes64(conn_->db)) & kBas);
}

std::uint64_t Database::ConnectionNumber() const { return conn_->isOpen() ? conn_->serial : 0; }

bool Database::Error() const { return conn_->errorCode != 0; }
int Database::ErrorCode() const { return conn_->errorCode; }
int Database::ExtendedErrorCode() const { return conn_->extendedCode; }
DbFailure Database::Failure() const
{
    const DbFailure f = dbFailureOf(conn_->errorCode);
    return f == DbFailure::DiskFull && conn_->pageLimit ? DbFailure::PageLimit : f;
}
QString Database::ErrorMessage() const { return conn_->errorMessage; }

std::int64_t Database::DataVersion()
{
    auto rs = SQLSelectReadOnly(QStringLiteral("PRAGMA data_version"));
    if (!rs || rs->EOF_()) return -1;
    return rs->IdxField(1).Int64Value();
}

std::int64_t Database::SchemaVersion()
{
    auto rs = SQLSelectReadOnly(QStringLiteral("PRAGMA schema_version"));
    if (!rs || rs->EOF_()) return -1;
    return rs->IdxField(1).Int64Value();
}

void Database::CommitAllOpen() { Connection::commitAllOpen(); }

DbFailure dbFailureOf(int errorCode)
{
    switch (errorCode) {
    case SQLITE_OK: return DbFailure::None;
    case SQLITE_FULL: return DbFailure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM: return DbFailure::ReadOnly;
    case SQLITE_IOERR: return DbFailure::DiskError;
    case SQLITE_AUTH: return DbFailure::Refused;
    case SQLITE_CONSTRAINT: return DbFailure::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbFailure::Busy;
    case SQLITE_INTERRUPT: return DbFailure::Interrupted;
    default: return DbFailure::Other;
    }
}

namespace {

StorageFailureHook& storageFailureHook()
{
    static StorageFailureHook hook;
    return hook;
}

}  // namespace

void setStorageFailureHook(StorageFailureHook hook) { storageFailureHook() = std::move(hook); }

void dbdetail::noteFailure(const Connection& c)
{
    if (!c.db || !storageFailureHook()) return;
    DbFailure f = dbFailureOf(c.errorCode);
    if (f != DbFailure::DiskFull && f != DbFailure::ReadOnly && f != DbFailure::DiskError) return;
    if (c.pageLimit) f = DbFailure::PageLimit;
    const char* file = sqlite3_db_filename(c.db, "main");
    storageFailureHook()(std::filesystem::path(file ? file : ""), f, c.errorCode, c.errorMessage);
}

static_assert(kTriggerRefusalCode == SQLITE_CONSTRAINT_TRIGGER);

namespace {

// The names quoted in a text ("a", "b""c"), in order, unquoted.
QStringList nomsCites(const QString& texte)
{
    QStringList noms;
    for (qsizetype i = texte.indexOf(QLatin1Char('"')); i >= 0 && i < texte.size();) {
        QString nom;
        qsizetype j = i + 1;
        for (; j < texte.size(); ++j) {
            if (texte[j] != QLatin1Char('"')) {
                nom += texte[j];
            } else if (j + 1 < texte.size() && texte[j + 1] == QLatin1Char('"')) {
                nom += QLatin1Char('"');
                ++j;
            } else {
                break;
            }
        }
        if (j >= texte.size()) break;
        noms << nom;
        i = texte.indexOf(QLatin1Char('"'), j + 1);
    }
    return noms;
}

}  // namespace

RuleRefusal ruleRefusalOf(int extendedCode, const QString& message)
{
    using R = RuleRefusal::Rule;
    // What the program's own write found missing (Connection::rowsWritten), and a table SQLite does not find.
    if ((extendedCode & 0xff) == SQLITE_NOTFOUND && message.startsWith(QLatin1String("no row of "))) {
        const QStringList noms = nomsCites(message);
        return {R::MissingRow, QString(), noms.value(0)};
    }
    if ((extendedCode & 0xff) == SQLITE_ERROR && message.startsWith(QLatin1String("no such table: "))) {
        QString table = message.mid(15).trimmed();
        if (table.startsWith(QLatin1String("main."), Qt::CaseInsensitive)) table = table.mid(5);
        return {R::MissingTable, QString(), table};
    }
    if (extendedCode == SQLITE_CONSTRAINT_TRIGGER && message.startsWith(QLatin1String("row dropped by RAISE(IGNORE) on "))) {
        const QStringList noms = nomsCites(message);
        return {R::Ignored, noms.mid(1).join(QStringLiteral(", ")), noms.value(0)};
    }
    // A foreign key whose parent columns have no unique index fails every write of the parent table as an error
    // of the statement, not of a constraint: a rule of the base all the same.
    if ((extendedCode & 0xff) == SQLITE_ERROR && message.startsWith(QLatin1String("foreign key mismatch")))
        return {R::ForeignKey, QString()};
    if ((extendedCode & 0xff) != SQLITE_CONSTRAINT) return {};
    // SQLite's texts are "<KIND> constraint failed: <what>"; a trigger's is its RAISE message as written.
    const auto apres = [&message] {
        const int i = message.indexOf(QLatin1String("constraint failed: "));
        return i < 0 ? QString() : message.mid(i + 19).trimmed();
    };
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_TRIGGER: return {R::Trigger, message};
    case SQLITE_CONSTRAINT_CHECK: return {R::Check, apres()};
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return {R::Unique, apres()};
    case SQLITE_CONSTRAINT_NOTNULL: return {R::NotNull, apres()};
    case SQLITE_CONSTRAINT_FOREIGNKEY: return {R::ForeignKey, QString()};
    default: return {R::Other, message};
    }
}

}  // namespace fw
