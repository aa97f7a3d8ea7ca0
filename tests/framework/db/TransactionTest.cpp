// Durability: what is committed survives a killed process, what is not is rolled back without corrupting the
// file, and every ordinary way of ending (Close, destruction, exit) commits.

#include "DbFixture.h"

#include "framework/db/ReadTransaction.h"
#include "framework/db/StorageFailure.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace fs = std::filesystem;
using orvtest::DbTest;

namespace {

// Runs body in a child process that never returns into the test.
template <class F>
void inChild(F body)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

QString integrity(const fs::path& path)
{
    fw::Database db(path);
    if (!db.Connect())
        return "cannot connect: " + db.ErrorMessage();
    auto rs = db.SQLSelect("PRAGMA integrity_check");
    return rs ? rs->IdxField(1).StringValue() : db.ErrorMessage();
}

}  // namespace

TEST_F(DbTest, CommittedRowsSurviveSigkillAndUncommittedOnesVanish)
{
    const fs::path path = file();
    inChild([&] {
        fw::Database db(path);
        db.CreateDatabaseFile();
        db.SQLExecute("create table t (id integer, nom varchar)");
        for (int i = 1; i <= 3; ++i)
            db.SQLExecute("insert into t values (" + QString::number(i) + ", 'kept')");
        db.Commit();
        for (int i = 4; i <= 50; ++i)
            db.SQLExecute("insert into t values (" + QString::number(i) + ", 'lost')");
        std::raise(SIGKILL);
    });
    EXPECT_EQ(countRows(path, "t"), 3);
    EXPECT_EQ(integrity(path), "ok");
    // The hot journal of the killed writer has been rolled back and removed.
    fw::Database db(path);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.SQLExecute("insert into t values (4, 'after')"));
    db.Close();
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
    EXPECT_EQ(countRows(path, "t"), 4);
}

TEST_F(DbTest, NormalExitCommitsPendingWrites)
{
    const fs::path path = file();
    inChild([&] {
        auto* db = new fw::Database(path);  // never deleted: only the exit path can commit it
        db->CreateDatabaseFile();
        db->SQLExecute("create table t (id integer)");
        db->SQLExecute("insert into t values (1)");
        std::exit(0);
    });
    EXPECT_EQ(countRows(path, "t"), 1);
}

TEST_F(DbTest, CloseAndDestructionCommit)
{
    {
        fw::Database db = open();
        ASSERT_TRUE(db.SQLExecute("create table t (id integer)"));
        ASSERT_TRUE(db.SQLExecute("insert into t values (1)"));
        EXPECT_TRUE(db.InTransaction());
        db.Close();
        EXPECT_FALSE(db.IsConnected());
    }
    EXPECT_EQ(countRows(file(), "t"), 1);
    {
        fw::Database db(file());
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(db.SQLExecute("insert into t values (2)"));
    }
    EXPECT_EQ(countRows(file(), "t"), 2);
}

TEST_F(DbTest, RollbackDropsEverythingSinceTheLastCommit)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer)"));
    ASSERT_TRUE(db.Commit());
    EXPECT_FALSE(db.InTransaction());
    ASSERT_TRUE(db.SQLExecute("insert into t values (1); insert into t values (2)"));
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(db.SQLSelect("select count(*) from t")->IdxField(1).IntegerValue(), 0);
    // Nothing pending: both are harmless.
    EXPECT_TRUE(db.Commit());
    EXPECT_TRUE(db.Rollback());
}

TEST_F(DbTest, ExplicitTransactionStatementsFitTheImplicitOne)
{
    fw::Database db = open();
    // BEGIN inside the implicit transaction, COMMIT ending it, COMMIT again without one, VACUUM after a write.
    ASSERT_TRUE(db.SQLExecute("create table t (id integer); BEGIN; insert into t values (1); COMMIT; COMMIT"))
        << db.ErrorMessage().toStdString();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(countRows(file(), "t"), 1);

    ASSERT_TRUE(db.SQLExecute("BEGIN TRANSACTION"));
    ASSERT_TRUE(db.SQLExecute("insert into t values (2)"));
    ASSERT_TRUE(db.SQLExecute("ROLLBACK"));
    EXPECT_EQ(countRows(file(), "t"), 1);

    ASSERT_TRUE(db.SQLExecute("insert into t values (3)"));
    ASSERT_TRUE(db.SQLExecute("VACUUM")) << db.ErrorMessage().toStdString();
    EXPECT_EQ(countRows(file(), "t"), 2);
}

// A load's read transaction ends with it, and never ends a transaction that was open before it.
TEST_F(DbTest, ReadTransactionEndsWithItsScopeAndLeavesAnOpenOneAlone)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer); insert into t values (1)"));
    ASSERT_TRUE(db.Commit());
    {
        const fw::ReadTransaction lecture(db);
        EXPECT_TRUE(db.InTransaction());
        EXPECT_EQ(db.SQLSelectReadOnly("select count(*) from t")->IdxField(1).IntegerValue(), 1);
    }
    EXPECT_FALSE(db.InTransaction());

    // Pending writes stay pending, to be committed or rolled back by their owner.
    ASSERT_TRUE(db.SQLExecute("insert into t values (2)"));
    { const fw::ReadTransaction lecture(db); }
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(countRows(file(), "t"), 1);

    db.setCommitsDeferred(true);
    { const fw::ReadTransaction lecture(db); EXPECT_FALSE(db.InTransaction()); }
}

TEST_F(DbTest, FileCopyAfterCommitIsACompleteSnapshot)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer, texte varchar)"));
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db.SQLExecute("insert into t values (" + QString::number(i) + ", 'x')"));
    ASSERT_TRUE(db.Commit());
    auto mode = db.SQLSelect("PRAGMA journal_mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->IdxField(1).StringValue(), "delete");
    const fs::path copy = scratch() / "snapshot";
    fs::copy_file(file(), copy);
    EXPECT_EQ(countRows(copy, "t"), 200);
    EXPECT_EQ(integrity(copy), "ok");
}

TEST_F(DbTest, SecondConnectionWaitsForTheLockInsteadOfFailing)
{
    fw::Database a = open();
    ASSERT_TRUE(a.SQLExecute("create table t (id integer)"));
    ASSERT_TRUE(a.Commit());
    fw::Database b(file());
    b.BusyTimeout = 50;
    ASSERT_TRUE(b.Connect());
    ASSERT_TRUE(a.SQLExecute("insert into t values (1)"));  // a holds the write lock
    EXPECT_FALSE(b.SQLExecute("insert into t values (2)"));
    EXPECT_EQ(b.ErrorCode(), 5);  // busy, after waiting
    ASSERT_TRUE(a.Commit());
    EXPECT_TRUE(b.SQLExecute("insert into t values (2)"));
    EXPECT_TRUE(b.Commit());
}

TEST_F(DbTest, ConnectNeverCreatesAndRejectsWhatIsNotADatabase)
{
    fw::Database db(scratch() / "missing");
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.Error());
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    EXPECT_FALSE(fs::exists(scratch() / "missing"));

    const fs::path junk = scratch() / "junk";
    {
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        std::fputs("this is not a database file, just some text long enough to look like a header", f);
        std::fclose(f);
    }
    fw::Database bad(junk);
    EXPECT_FALSE(bad.Connect());
    EXPECT_TRUE(bad.Error());

    fw::Database folder(scratch());
    EXPECT_FALSE(folder.CreateDatabaseFile());

    fw::Database unset;
    EXPECT_FALSE(unset.Connect());
    EXPECT_FALSE(unset.SQLExecute("create table t (id integer)"));
    EXPECT_EQ(unset.SQLSelect("select 1"), nullptr);
    EXPECT_TRUE(unset.Error());
}

TEST_F(DbTest, CreateDatabaseFileOpensAnExistingFile)
{
    {
        fw::Database db = open();
        ASSERT_TRUE(db.SQLExecute("create table t (id integer); insert into t values (7)"));
    }
    fw::Database again = open();
    auto rs = again.SQLSelect("select id from t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 7);
}

TEST_F(DbTest, DeferredCommitsReachTheDiskOnceOrGoWholeWithARollback)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer)"));
    ASSERT_TRUE(db.Commit());
    db.setCommitsDeferred(true);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(db.SQLExecute("insert into t values (" + QString::number(i) + ")"));
        EXPECT_TRUE(db.Commit()) << "reported done";
        EXPECT_TRUE(db.InTransaction()) << "kept open";
    }
    EXPECT_EQ(countRows(file(), "t"), 0) << "nothing on the disk yet";
    ASSERT_TRUE(db.Rollback());
    db.setCommitsDeferred(false);
    EXPECT_EQ(countRows(file(), "t"), 0);

    db.setCommitsDeferred(true);
    ASSERT_TRUE(db.SQLExecute("insert into t values (7)"));
    ASSERT_TRUE(db.Commit());
    db.setCommitsDeferred(false);
    ASSERT_TRUE(db.Commit());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(countRows(file(), "t"), 1);
}

// A typed command reaches the connection's own file only: attaching another (VACUUM INTO attaches its target)
// or detaching is refused, so is a statement on a schema the program attached itself; main and temp work, and
// the ordinary calls afterwards are not held back.
TEST_F(DbTest, ATypedCommandActsOnTheConnectionsOwnFileOnly)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer)"));
    const fs::path dehors = scratch() / "dehors.db";
    const QString q = QString::fromStdString(dehors.string());
    ASSERT_TRUE(db.SQLExecute("attach '" + QString::fromStdString((scratch() / "autre.db").string()) + "' as autre"));
    ASSERT_TRUE(db.SQLExecute("create table autre.x (id integer)"));
    const struct {
        const char* nom;
        QString sql;
        bool accepte;
    } cas[] = {
        {"attach", "attach '" + q + "' as d; create table d.y (id integer)", false},
        {"vacuum into", "vacuum into '" + q + "'", false},
        {"detach", "detach autre", false},
        {"other schema", "insert into autre.x values (1)", false},
        {"other schema read", "select * from autre.x", false},
        {"pragma on another schema", "pragma autre.user_version = 3", false},
        {"writable schema", "pragma writable_schema=ON", false},
        {"writable schema, any case", "PRAGMA main.Writable_Schema = 1", false},
        // How the file is written: a plain copy after a commit must hold every row.
        {"write-ahead mode", "PRAGMA journal_mode=WAL", false},
        {"another journal mode", "pragma main.journal_mode = memory", false},
        {"exclusive locking", "pragma locking_mode=EXCLUSIVE", false},
        {"page size", "pragma page_size=8192; vacuum", false},
        {"synchronous off", "PRAGMA synchronous=OFF", false},
        {"journal mode read", "pragma journal_mode", true},
        {"main", "insert into main.t values (1); insert into t values (2)", true},
        {"temp", "create temp table w (id integer); insert into w values (1); insert into t select * from w", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(db.SQLExecuteMainOnly(c.sql), c.accepte) << db.ErrorMessage().toStdString();
        if (!c.accepte) {
            EXPECT_EQ(db.ErrorCode(), 23) << "SQLITE_AUTH";
        }
    }
    EXPECT_FALSE(fs::exists(dehors));
    auto mode = db.SQLSelect("pragma journal_mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->IdxField(1).StringValue(), QStringLiteral("delete"));
    mode.reset();
    // The schema table is no table of rows to write, by either of its names.
    for (const char* sql : {"update sqlite_master set sql='x' where name='t'", "delete from sqlite_schema where name='t'"})
        EXPECT_FALSE(db.SQLExecuteMainOnly(sql)) << sql;
    auto rs = db.SQLSelect("select count(*) from t");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3);
    EXPECT_TRUE(db.SQLExecute("insert into autre.x values (1)")) << "the program's own calls are not held back";
    // Nor the connection left in defensive mode.
    EXPECT_TRUE(db.SQLExecute("pragma writable_schema=ON; pragma writable_schema=OFF"));
    rs = db.SQLSelect("select sql from sqlite_master where name='t'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("CREATE TABLE t (id integer)"));
}

namespace {

// What a kept reading of the base is keyed by: every row this connection changes moves the stamp, reads do
// not, and a connection made again (the same file put back by an undo) never repeats an earlier one; its
// number stays through the writes and is never another connection's.
TEST_F(DbTest, TheWriteStampMovesWithEveryWriteAndEveryConnection)
{
    fw::Database db = open();
    ASSERT_NE(db.WriteStamp(), 0u);
    const std::uint64_t connexion = db.ConnectionNumber();
    ASSERT_NE(connexion, 0u);
    ASSERT_TRUE(db.SQLExecute("create table t (id integer, nom varchar)"));
    ASSERT_TRUE(db.SQLExecute("insert into t values (1, 'a')"));
    const std::uint64_t s1 = db.WriteStamp();
    ASSERT_TRUE(db.SQLSelect("select * from t"));
    EXPECT_EQ(db.WriteStamp(), s1) << "a read";
    ASSERT_TRUE(db.SQLExecute("update t set nom='b' where id=1"));
    const std::uint64_t s2 = db.WriteStamp();
    EXPECT_NE(s2, s1);
    ASSERT_TRUE(db.SQLExecute("update t set nom='c' where id=2"));
    EXPECT_EQ(db.WriteStamp(), s2) << "no row changed";
    EXPECT_EQ(db.ConnectionNumber(), connexion) << "the same connection through its writes";
    ASSERT_TRUE(db.Commit());
    db.Close();
    EXPECT_EQ(db.WriteStamp(), 0u);
    EXPECT_EQ(db.ConnectionNumber(), 0u);
    ASSERT_TRUE(db.Connect());
    EXPECT_NE(db.WriteStamp(), s1);
    EXPECT_NE(db.WriteStamp(), s2);
    EXPECT_NE(db.ConnectionNumber(), connexion) << "the same file connected again";
    fw::Database autre = open();
    EXPECT_NE(autre.ConnectionNumber(), db.ConnectionNumber());
}

}  // namespace

namespace {

// The rules' kept tables are neither dropped, nor altered, nor hidden behind a temporary table of their name,
// and the refusal names them; other tables are free. Run again on a copy where part of it does not apply, the
// command passes over what fails and keeps the rest; run as typed, it fails whole.
TEST_F(DbTest, KeptTablesStayAndARunAgainPassesOverWhatDoesNotApply)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table garde (id integer, nom varchar); create table libre (id integer)"));
    ASSERT_TRUE(db.Commit());
    fw::TypedCommand regles;
    regles.keptTable = [](const QString& t) { return t.compare(QStringLiteral("garde"), Qt::CaseInsensitive) == 0; };
    for (const char* sql : {"drop table garde", "DROP TABLE main.Garde", "alter table garde rename to autre",
                            "alter table garde add column x integer", "alter table garde rename column id to n",
                            "alter table garde drop column id"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(db.SQLExecuteMainOnly(sql, &regles));
        EXPECT_EQ(db.ErrorCode(), 23) << "SQLITE_AUTH";
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::KeptTable);
        EXPECT_EQ(regles.refusedName.toLower(), QStringLiteral("garde"));
        db.Rollback();
    }
    // A table or view in temp that would hide a kept one is a create refused for its name.
    using O = fw::TypedCommand::Object;
    for (const auto& [sql, objet] : {std::pair{"create temp table garde (x)", O::Table},
                                     std::pair{"create temp view GARDE as select 1", O::View},
                                     std::pair{"create table temp.garde (x)", O::Table},
                                     std::pair{"CREATE VIEW Temp.garde AS SELECT 1", O::View}}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(db.SQLExecuteMainOnly(sql, &regles));
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::ReservedName);
        EXPECT_EQ(regles.refusedObject, objet);
        EXPECT_TRUE(regles.refusedTemporary);
        EXPECT_EQ(regles.refusedName.toLower(), QStringLiteral("garde"));
        db.Rollback();
    }
    auto rs = db.SQLSelect("select group_concat(name) from (select name from sqlite_master order by name)");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("garde,libre"));
    rs.reset();

    EXPECT_TRUE(db.SQLExecuteMainOnly("select * from garde", &regles));
    EXPECT_FALSE(regles.wrote) << "a read writes nothing";
    EXPECT_FALSE(db.SQLExecuteMainOnly("pragma journal_mode=wal", &regles));
    EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::WriteSetting);
    EXPECT_EQ(regles.refusedName, QStringLiteral("journal_mode"));
    EXPECT_FALSE(db.SQLExecuteMainOnly("pragma query_only=1", &regles));
    EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::WriteSetting);
    EXPECT_EQ(regles.refusedName, QStringLiteral("query_only"));
    // A trigger on a kept table, temporary or not, would act on every write to it; one on a free table is free.
    for (const char* sql : {"create trigger t after insert on garde begin delete from libre; end",
                            "CREATE TEMP TRIGGER t BEFORE DELETE ON Garde BEGIN SELECT 1; END"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(db.SQLExecuteMainOnly(sql, &regles));
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::KeptTableTrigger);
        EXPECT_EQ(regles.refusedName.toLower(), QStringLiteral("garde"));
        db.Rollback();
    }
    EXPECT_TRUE(db.SQLExecuteMainOnly("create trigger t after insert on libre begin select 1; end", &regles));
    EXPECT_TRUE(db.SQLExecuteMainOnly("drop trigger t", &regles));
    // So could a unique index refuse them.
    EXPECT_FALSE(db.SQLExecuteMainOnly("create unique index u on garde (id)", &regles));
    EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::KeptTableIndex);
    db.Rollback();
    EXPECT_TRUE(db.SQLExecuteMainOnly("create unique index u on libre (id); drop index u", &regles));

    const QString commande = "insert into garde (id) values (1); insert into absente values (2); insert into garde (id) values (3)";
    EXPECT_FALSE(db.SQLExecuteMainOnly(commande, &regles));
    db.Rollback();
    EXPECT_EQ(countRows(file(), "garde"), 0);
    regles.skipFailing = true;
    EXPECT_TRUE(db.SQLExecuteMainOnly(commande, &regles)) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(regles.wrote);
    EXPECT_FALSE(db.Error());
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countRows(file(), "garde"), 2);

    regles.skipFailing = false;
    EXPECT_TRUE(db.SQLExecuteMainOnly("drop table libre", &regles));
    EXPECT_TRUE(regles.wrote);
    EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::None);
}

// A typed command is one transaction, begun before its first statement, left for the caller to commit or roll
// back: a statement that would end it, begin another or divide it (whose rows rolled back to would be counted), or a
// VACUUM (which commits what is pending before it runs) is refused before it runs, named as typed; a rollback then
// takes back everything the command did, what ran before the refused statement included.
TEST_F(DbTest, ATypedCommandIsOneTransactionThatNoneOfItsStatementsEnds)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer); insert into t values (1), (2)"));
    ASSERT_TRUE(db.Commit());
    using R = fw::TypedCommand::Refusal;
    const struct {
        const char* sql;
        R refus;
        const char* nom;
    } cas[] = {
        {"delete from t; commit; insert into absente values (1)", R::Transaction, "COMMIT"},
        {"delete from t; END TRANSACTION", R::Transaction, "END"},
        {"delete from t; /* done */ end", R::Transaction, "END"},
        {"delete from t; rollback; create table mien (x)", R::Transaction, "ROLLBACK"},
        {"delete from t; begin immediate", R::Transaction, "BEGIN"},
        {"savepoint a; delete from t; release a", R::Transaction, "SAVEPOINT"},
        {"delete from t; release sp", R::Transaction, "RELEASE"},
        {"delete from t; rollback transaction to savepoint a", R::Transaction, "ROLLBACK TO"},
        {"delete from t; vacuum", R::Vacuum, "VACUUM"},
        {"delete from t; VACUUM main INTO 'ailleurs.db'", R::OtherFile, "VACUUM"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        fw::TypedCommand regles;
        EXPECT_FALSE(db.SQLExecuteMainOnly(c.sql, &regles));
        EXPECT_EQ(db.ErrorCode(), 23) << "SQLITE_AUTH";
        EXPECT_EQ(regles.refusal, c.refus);
        EXPECT_EQ(regles.refusedName, QString::fromUtf8(c.nom));
        EXPECT_TRUE(db.InTransaction()) << "still the command's own";
        ASSERT_TRUE(db.Rollback());
        EXPECT_EQ(countRows(file(), "t"), 2);
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "ailleurs.db"));
    // A null character, past which SQLite reads nothing: the whole text refused before anything runs.
    fw::TypedCommand regles;
    EXPECT_FALSE(db.SQLExecuteMainOnly(QStringLiteral("delete from t") + QChar(0) + QStringLiteral(" where id = -1"), &regles));
    EXPECT_EQ(regles.refusal, R::NullCharacter);
    EXPECT_EQ(db.ErrorCode(), 23) << "SQLITE_AUTH";
    ASSERT_TRUE(db.Rollback());
    EXPECT_EQ(countRows(file(), "t"), 2);
    // What was pending is in it too; a read is as well, and the caller's commit ends it.
    ASSERT_TRUE(db.SQLExecute("insert into t values (3)"));
    EXPECT_TRUE(db.SQLExecuteMainOnly("select count(*) from t"));
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countRows(file(), "t"), 3);
    // The connection's own calls still take explicit transactions.
    EXPECT_TRUE(db.SQLExecute("begin; insert into t values (4); commit"));
    EXPECT_EQ(countRows(file(), "t"), 4);
}

// No create of any kind, temporary or not, takes a reserved name, nor does a table renamed; the free names stay
// free. What was refused and under which name is told.
TEST_F(DbTest, AReservedNameIsTakenByNoCreateAndNoRename)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer); create table libre (id integer)"));
    ASSERT_TRUE(db.Commit());
    fw::TypedCommand regles;
    regles.reservedName = [](const QString& n) { return n.compare(QStringLiteral("pris"), Qt::CaseInsensitive) == 0; };
    using O = fw::TypedCommand::Object;
    const struct {
        const char* sql;
        O objet;
        bool temporaire;
    } cas[] = {
        {"create table pris (x)", O::Table, false},
        {"create temp table PRIS as select 1", O::Table, true},
        {"create table temp.pris (x)", O::Table, true},
        {"create view pris as select 1", O::View, false},
        {"create temporary view Pris as select 1", O::View, true},
        {"create index pris on t (id)", O::Index, false},
        {"create temp table tt (x); create index temp.pris on tt (x)", O::Index, true},
        {"create trigger pris after insert on t begin select 1; end", O::Trigger, false},
        {"create temp trigger pris after insert on t begin select 1; end", O::Trigger, true},
        {"alter table libre rename to PRIS", O::RenamedTable, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(db.SQLExecuteMainOnly(c.sql, &regles));
        EXPECT_EQ(db.ErrorCode(), 23) << "SQLITE_AUTH";
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::ReservedName);
        EXPECT_EQ(regles.refusedObject, c.objet);
        EXPECT_EQ(regles.refusedTemporary, c.temporaire);
        EXPECT_EQ(regles.refusedName.toLower(), QStringLiteral("pris"));
        db.Rollback();
        auto rs = db.SQLSelect("select (select count(*) from main.sqlite_schema where name like 'pris') + "
                               "(select count(*) from temp.sqlite_schema where name like 'pris')");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
    }
    auto rs = db.SQLSelect("select count(*) from sqlite_schema where name='libre'");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1) << "the rename was rolled back";
    rs.reset();
    for (const char* sql : {"create table libre2 (x)", "create temp view v as select 1", "create index i on t (id)",
                            "create trigger tr after insert on t begin select 1; end",
                            "alter table libre rename to libre3", "alter table libre3 rename to libre"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(db.SQLExecuteMainOnly(sql, &regles)) << db.ErrorMessage().toStdString();
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::None);
    }
}

// The gate is shut by default: what it lets through is a list (rows of any table read and written, the user's
// own tables, views, indexes and triggers made, altered and dropped, with the indexes and tables SQLite makes for
// them; pragmas read, or set where they only answer); everything else is refused with what was typed: a virtual
// table of any name, a pragma set, a create or a rename under a reserved name or one the base has (which SQLite
// refuses before the rules are asked), an index or a trigger on a table under a reserved name. Nothing refused is
// left in the file, and the connection's own writes that follow behave as before.
TEST_F(DbTest, TheGateLetsThroughItsListAndRefusesTheRestNamingWhatWasTyped)
{
    fw::Database db = open();
    // "pris" stands for the program's names: a table made outside under one of them ("d7" of a slide to come).
    ASSERT_TRUE(db.SQLExecute("create table garde (id integer); create table libre (id integer); "
                              "create table pris (x); insert into garde values (1)"));
    ASSERT_TRUE(db.Commit());
    fw::TypedCommand regles;
    regles.keptTable = [](const QString& t) { return t.compare(QStringLiteral("garde"), Qt::CaseInsensitive) == 0; };
    regles.reservedName = [](const QString& n) {
        return fw::nomDuMoteur(n) || n.compare(QStringLiteral("pris"), Qt::CaseInsensitive) == 0 ||
               n.compare(QStringLiteral("garde"), Qt::CaseInsensitive) == 0;
    };
    const auto noms = [&] {
        auto rs = db.SQLSelect("select group_concat(name) from (select name from main.sqlite_schema union all "
                               "select name from temp.sqlite_schema order by 1)");
        return rs ? rs->IdxField(1).StringValue() : QString();
    };
    const auto valeur = [&](const char* sql) {
        auto rs = db.SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("?");
    };

    for (const char* sql : {
             "insert into garde values (2); update garde set id=3 where id=2; delete from garde where id=3",
             "create table u (a unique, b text primary key)",  // SQLite's indexes for its constraints
             "alter table u rename to u2; alter table u2 rename to u",  // and renamed with it
             "create table s (id integer primary key autoincrement); insert into s default values",
             "analyze; select * from sqlite_stat1",
             "create index i on libre (id); reindex; drop index i",
             "create view v as select * from garde; drop view v",
             "create trigger t after insert on libre begin insert into garde values (9); end; drop trigger t",
             "create temp table w (x); create temp trigger tw after insert on w begin select 1; end; drop table w",
             "select * from pragma_table_info('garde'); pragma table_info(garde); pragma integrity_check(5)",
             "pragma foreign_keys; pragma max_page_count; pragma cache_size; pragma main.recursive_triggers",
             "with recursive c(x) as (select 1 union all select x+1 from c where x<3) select json_group_array(x) from c",
             "drop table u; drop table s"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(db.SQLExecuteMainOnly(sql, &regles)) << db.ErrorMessage().toStdString();
        EXPECT_EQ(regles.refusal, fw::TypedCommand::Refusal::None);
        ASSERT_TRUE(db.Commit());
    }

    const QString avant = noms();
    using R = fw::TypedCommand::Refusal;
    using O = fw::TypedCommand::Object;
    const struct {
        const char* sql;
        R refus;
        const char* nom;
        O objet = O::Table;
        bool temporaire = false;
        const char* module = "";
    } cas[] = {
        {"CREATE VIRTUAL TABLE d2 USING rtree(id, a, b)", R::VirtualTable, "d2", O::Table, false, "rtree"},
        {"create virtual table mienne using fts5(x)", R::VirtualTable, "mienne", O::Table, false, "fts5"},
        {"CREATE VIRTUAL TABLE temp.garde USING dbstat(main)", R::VirtualTable, "garde", O::Table, true, "dbstat"},
        {"create virtual table temp.t1 using rtree(id, a, b)", R::VirtualTable, "t1", O::Table, true, "rtree"},
        {"PRAGMA foreign_keys=ON", R::ProgramSetting, "foreign_keys"},
        {"pragma max_page_count=1", R::ProgramSetting, "max_page_count"},
        {"pragma main.max_page_count = 1", R::ProgramSetting, "max_page_count"},
        {"pragma hard_heap_limit=100000", R::ProgramSetting, "hard_heap_limit"},
        {"pragma soft_heap_limit=100000", R::ProgramSetting, "soft_heap_limit"},
        {"pragma recursive_triggers=1", R::ProgramSetting, "recursive_triggers"},
        {"pragma cache_size=1", R::ProgramSetting, "cache_size"},
        {"pragma case_sensitive_like=1", R::ProgramSetting, "case_sensitive_like"},
        {"pragma busy_timeout=0", R::ProgramSetting, "busy_timeout"},
        {"pragma ignore_check_constraints=1", R::ProgramSetting, "ignore_check_constraints"},
        {"pragma reverse_unordered_selects=1", R::ProgramSetting, "reverse_unordered_selects"},
        {"pragma legacy_alter_table=1", R::ProgramSetting, "legacy_alter_table"},
        {"pragma user_version=3", R::ProgramSetting, "user_version"},
        {"pragma journal_mode=wal", R::WriteSetting, "journal_mode"},
        // SQLite refuses these for their names before any rule is asked: said with the name typed.
        {"CREATE INDEX pris ON libre (id)", R::ReservedName, "pris", O::Index},
        {"ALTER TABLE libre RENAME TO sqlite_mien", R::ReservedName, "sqlite_mien", O::RenamedTable},
        {"create table SQLITE_x (a)", R::ReservedName, "SQLITE_x", O::Table},
        {"/* x */ create temp trigger sqlite_t after insert on libre begin select 1; end", R::ReservedName,
         "sqlite_t", O::Trigger, true},
        {"create index libre on garde (id)", R::NameTaken, "libre", O::Index},
        {"create table libre (x)", R::NameTaken, "libre", O::Table},
        {"alter table pris rename to libre", R::NameTaken, "libre", O::RenamedTable},
        // A table under a reserved name is the program's, present or to come: no rule of the user's goes on it.
        {"create index ip on pris (x)", R::KeptTableIndex, "pris"},
        {"create trigger tp before insert on pris begin select raise(abort, 'non'); end", R::KeptTableTrigger, "pris"},
        // SQLite's own tables, which it refuses before any rule is asked, and an extension's code.
        {"insert into sqlite_master values ('table', 'x', 'x', 0, 'create table x (a)')", R::EngineTable, "sqlite_master"},
        {"update sqlite_schema set sql='x' where name='libre'", R::EngineTable, "sqlite_master"},
        {"drop table sqlite_master", R::EngineTable, "sqlite_master"},
        {"create index im on sqlite_master (name)", R::EngineTable, "sqlite_master"},
        {"select load_extension('/tmp/x.so')", R::Extension, "load_extension"},
        {"VACUUM", R::Vacuum, "VACUUM"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(db.SQLExecuteMainOnly(c.sql, &regles));
        EXPECT_EQ(regles.refusal, c.refus);
        EXPECT_EQ(regles.refusedName, QString::fromUtf8(c.nom));
        if (c.refus == R::ReservedName || c.refus == R::NameTaken) {
            EXPECT_EQ(regles.refusedObject, c.objet);
        }
        EXPECT_EQ(regles.refusedTemporary, c.temporaire);
        EXPECT_EQ(regles.refusedModule, QString::fromUtf8(c.module));
        db.Rollback();
        EXPECT_EQ(noms(), avant) << "nothing made";
    }
    // The connection behaves as before: no foreign key, page or heap limit, no recursive trigger.
    EXPECT_EQ(valeur("pragma foreign_keys"), "0");
    EXPECT_EQ(valeur("pragma recursive_triggers"), "0");
    EXPECT_EQ(valeur("pragma hard_heap_limit"), "0");
    EXPECT_NE(valeur("pragma max_page_count"), "1");
    EXPECT_EQ(valeur("pragma journal_mode"), "delete");
    ASSERT_TRUE(db.SQLExecute("insert into garde select * from garde; insert into pris values (1); delete from garde"));
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(valeur("pragma integrity_check"), "ok");
}

// A progress handler is called while a statement runs and stops it when it says so: the statement fails as
// interrupted and the connection serves on; meanwhile the connection takes no other call. Removed, it is no
// longer called.
TEST_F(DbTest, AProgressHandlerStopsALongStatement)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (n integer)"));
    ASSERT_TRUE(db.Commit());
    int appels = 0;
    bool occupee = false;
    db.setProgressHandler([&] {
        if (++appels == 1) {
            occupee = !db.SQLExecute("insert into t values (0)") &&
                      fw::dbFailureOf(db.ErrorCode()) == fw::DbFailure::Busy && !db.SQLSelect("select 1");
        }
        return appels < 20;
    }, 1000);
    const QString longue = "with recursive c(x) as (select 1 union all select x+1 from c where x < 100000000) "
                           "insert into t select max(x) from c";
    EXPECT_FALSE(db.SQLExecute(longue));
    EXPECT_EQ(fw::dbFailureOf(db.ErrorCode()), fw::DbFailure::Interrupted) << db.ErrorMessage().toStdString();
    EXPECT_EQ(appels, 20);
    EXPECT_TRUE(occupee) << "no other call while the statement runs";
    db.Rollback();
    db.setProgressHandler({});
    appels = 0;
    EXPECT_TRUE(db.SQLExecute("with recursive c(x) as (select 1 union all select x+1 from c where x < 100000) "
                              "insert into t select max(x) from c"));
    EXPECT_EQ(appels, 0);
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countRows(file(), "t"), 1);
}

// A file left in write-ahead mode (its commits still in base-wal when the program that wrote them died) is
// brought back to a single file at Connect: every row is there, and a plain copy of the file alone holds them.
TEST_F(DbTest, ConnectBringsAFileLeftInWriteAheadModeBackToOneFile)
{
    inChild([&] {
        fw::Database db(file());
        if (!db.CreateDatabaseFile() || !db.SQLExecute("pragma journal_mode=WAL") ||
            !db.SQLExecute("create table t (id integer); insert into t values (1), (2), (3)") || !db.Commit())
            _exit(1);
        _exit(0);  // no close: the log stays beside the file
    });
    fs::path wal = file();
    wal += "-wal";
    ASSERT_TRUE(fs::exists(wal));
    {
        fw::Database db(file());
        ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
        auto rs = db.SQLSelect("pragma journal_mode");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("delete"));
        rs.reset();
        EXPECT_FALSE(fs::exists(wal));
        const fs::path copie = scratch() / "copie";
        fs::copy_file(file(), copie);
        EXPECT_EQ(countRows(copie, "t"), 3);
    }

    // While another connection holds it in write-ahead mode it cannot be brought back: Connect says so rather
    // than work on a file whose copies would miss its commits.
    fw::Database wal1(file());
    ASSERT_TRUE(wal1.Connect());
    ASSERT_TRUE(wal1.SQLExecute("pragma journal_mode=WAL; insert into t values (4)"));
    ASSERT_TRUE(wal1.Commit());
    auto lecture = wal1.SQLSelect("select * from t");
    ASSERT_TRUE(lecture);
    fw::Database autre(file());
    EXPECT_FALSE(autre.Connect());
    EXPECT_FALSE(autre.IsConnected());
}

}  // namespace
