// Failures for want of storage reach the process's hook at the failure, with the file, whatever the call that
// met them (a statement, a record set's update, a commit), a file size limit counting as a full disk; other
// failures (a constraint, a bad statement) do not.

#include "DbFixture.h"

#include "support/DisquePlein.h"

#include "framework/db/StorageFailure.h"

#include <functional>
#include <vector>

namespace {

using orvtest::DbTest;

class StorageFailure : public DbTest {
protected:
    struct Vu {
        std::filesystem::path fichier;
        int code;
        fw::DbFailure echec;
    };
    std::vector<Vu> vus;
    void SetUp() override
    {
        DbTest::SetUp();
        fw::setStorageFailureHook([this](const std::filesystem::path& f, fw::DbFailure e, int code, const QString&) {
            vus.push_back({f, code, e});
        });
    }
    void TearDown() override
    {
        fw::setStorageFailureHook({});
        DbTest::TearDown();
    }
};

TEST_F(StorageFailure, FullAndReadOnlyReachTheHookOtherFailuresDoNot)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer primary key, v text unique)"));
    ASSERT_TRUE(db.SQLExecute("insert into t values (1, 'a')"));
    ASSERT_TRUE(db.Commit());

    // Not storage: a constraint, a statement that does not prepare.
    EXPECT_FALSE(db.SQLExecute("insert into t values (2, 'a')"));
    db.Rollback();
    EXPECT_FALSE(db.SQLExecute("insert into absente values (1)"));
    EXPECT_TRUE(vus.empty());

    // A base that cannot grow for its page limit, the disk having room: its code is the full disk's, the
    // connection and the hook tell the limit.
    auto rs = db.SQLSelect("pragma page_count");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(db.SQLExecute("pragma max_page_count=" + rs->IdxField(1).StringValue()));
    rs.reset();
    EXPECT_FALSE(db.SQLExecute("insert into t values (3, '" + QString(20000, QLatin1Char('x')) + "')"));
    EXPECT_EQ(fw::dbFailureOf(db.ErrorCode()), fw::DbFailure::DiskFull);
    EXPECT_EQ(db.Failure(), fw::DbFailure::PageLimit);
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(fw::dbFailureOf(vus.back().code), fw::DbFailure::DiskFull);
    EXPECT_EQ(vus.back().echec, fw::DbFailure::PageLimit);
    EXPECT_EQ(std::filesystem::canonical(vus.back().fichier), std::filesystem::canonical(file()));
    db.Rollback();

    // The file size limit (a quota reached alike) is a full disk too, not a disk error.
    ASSERT_TRUE(db.SQLExecute("pragma max_page_count=1073741823"));
    vus.clear();
    {
        orvtest::DisquePlein plein(std::filesystem::file_size(file()));
        ASSERT_TRUE(plein.ok());
        const bool ecrit = db.SQLExecute("insert into t values (4, '" + QString(20000, QLatin1Char('y')) + "')") &&
                           db.Commit();
        EXPECT_FALSE(ecrit);
    }
    EXPECT_EQ(fw::dbFailureOf(db.ErrorCode()), fw::DbFailure::DiskFull);
    EXPECT_EQ(db.Failure(), fw::DbFailure::DiskFull);
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(fw::dbFailureOf(vus.back().code), fw::DbFailure::DiskFull);
    EXPECT_EQ(vus.back().echec, fw::DbFailure::DiskFull);
    db.Rollback();

    // A base that takes no write, met by a record set's update.
    vus.clear();
    ASSERT_TRUE(db.SQLExecute("pragma query_only=1"));
    auto ligne = db.SQLSelect("select v from t where id=1");
    ASSERT_TRUE(ligne && !ligne->EOF_());
    ligne->Edit();
    ligne->IdxField(1).SetStringValue("b");
    EXPECT_FALSE(ligne->Update());
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(fw::dbFailureOf(vus.back().code), fw::DbFailure::ReadOnly);
    // Failures that are no want of storage, as a typed command names them.
    const struct {
        int code;
        fw::DbFailure attendu;
    } autres[] = {{19, fw::DbFailure::Constraint}, {23, fw::DbFailure::Refused}, {5, fw::DbFailure::Busy},
                  {6, fw::DbFailure::Busy}, {1, fw::DbFailure::Other}};
    for (const auto& a : autres) EXPECT_EQ(fw::dbFailureOf(a.code), a.attendu) << a.code;
}

// A write refused by a rule of the base: which rule, and what SQLite names of it (a trigger's RAISE message, a
// CHECK's name or expression, a unique index's columns, a NOT NULL column, a foreign key, a parent table with no
// unique key for it); none for a failure that is no rule.
TEST_F(StorageFailure, ARefusedWriteNamesTheRuleOfTheBase)
{
    using R = fw::RuleRefusal::Rule;
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer primary key, v text not null, n integer, "
                              "constraint positif check (n >= 0), check (n < 100)); "
                              "create unique index un_v on t(v); create table p (id integer); "
                              "create table enfant (pid integer references t(id)); create table orphelin (pid integer "
                              "references p(id)); insert into t values (1, 'a', 1); insert into enfant values (1); "
                              "insert into p values (1); create table g (x); create trigger non before insert on g "
                              "begin select raise(abort, 'Pas ici'); end"));
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(db.SQLExecute("pragma foreign_keys=ON"));
    const struct {
        const char* sql;
        R regle;
        QString objet;
    } cas[] = {
        {"insert into g values (1)", R::Trigger, "Pas ici"},
        {"insert into t values (2, 'b', -1)", R::Check, "positif"},
        {"insert into t values (2, 'b', 200)", R::Check, "n < 100"},
        {"insert into t values (2, 'a', 1)", R::Unique, "t.v"},
        {"insert into t values (1, 'b', 1)", R::Unique, "t.id"},
        {"insert into t values (2, null, 1)", R::NotNull, "t.v"},
        {"delete from t where id=1", R::ForeignKey, ""},
        {"delete from p", R::ForeignKey, ""},
        {"insert into absente values (1)", R::MissingTable, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(db.SQLExecute(c.sql));
        const fw::RuleRefusal r = fw::ruleRefusalOf(db.ExtendedErrorCode(), db.ErrorMessage());
        EXPECT_EQ(r.rule, c.regle) << db.ErrorMessage().toStdString();
        EXPECT_EQ(r.object, c.objet);
        if (c.regle != R::MissingTable && c.regle != R::ForeignKey) { EXPECT_EQ(db.Failure(), fw::DbFailure::Constraint); }
        db.Rollback();
    }
    // A trigger's RAISE(ABORT, '') is a trigger's refusal with an empty message, not a row dropped.
    ASSERT_TRUE(db.SQLExecute("create trigger vide before insert on g begin select raise(abort, ''); end; "
                              "drop trigger non"));
    EXPECT_FALSE(db.SQLExecute("insert into g values (1)"));
    EXPECT_EQ(fw::ruleRefusalOf(db.ExtendedErrorCode(), db.ErrorMessage()).rule, R::Trigger);
    db.Rollback();
    EXPECT_TRUE(vus.empty()) << "no want of storage";
}

// A write of the program's that the base drops without failing (a trigger's RAISE(IGNORE), on any road a row is
// written: an INSERT of VALUES run, prepared or made from a record, a record set's row updated or deleted, an
// UPDATE or DELETE of SQL text then asked for its rows) fails as refused, the triggers and the table named; the row
// gone is told apart. A write due to write nothing (an INSERT of a SELECT, a typed command) is no failure.
TEST_F(StorageFailure, AWriteTheBaseDropsIsRefusedAndNamed)
{
    using R = fw::RuleRefusal::Rule;
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table \"d 1\" (id integer, v text); insert into \"d 1\" values (1, 'a'); "
                              "create table autre (id integer)"));
    ASSERT_TRUE(db.Commit());
    const auto ligne = [&db](const char* sql) {
        auto rs = db.SQLSelect(QString::fromLatin1(sql));
        return rs && !rs->EOF_() ? std::move(rs) : nullptr;
    };
    const struct {
        const char* nom;
        const char* regle;  // made before the write, dropped after it
        std::function<bool()> ecriture;
        R attendue;
        QString objet, table;
    } cas[] = {
        {"an insert of values", "create trigger \"sans \"\"x\"\"\" before insert on \"d 1\" begin select raise(ignore); end",
         [&] { return db.SQLExecute("insert into \"d 1\" values (2, 'b')"); }, R::Ignored, "sans \"x\"", "d 1"},
        {"a prepared insert, two triggers", "create trigger a before insert on \"D 1\" begin select raise(ignore); end; "
                                            "create temp trigger b before insert on main.\"d 1\" begin select RAISE ( IGNORE ); end",
         [&] { return db.Prepare("insert into main.[d 1] (id,v) values (?,?)")->SQLExecute(2, QStringLiteral("b")); }, R::Ignored, "a, b", "d 1"},
        {"a record inserted", "create trigger a before insert on \"d 1\" begin select raise(ignore); end",
         [&] {
             fw::DatabaseRecord r;
             r.IntegerColumn("id") = 2;
             return db.InsertRecord("d 1", r);
         },
         R::Ignored, "a", "d 1"},
        {"a record set's row updated", "create trigger a before update on \"d 1\" begin select raise(ignore); end",
         [&] {
             auto rs = ligne("select v from \"d 1\" where id=1");
             rs->Edit();
             rs->IdxField(1).SetStringValue("z");
             return rs->Update();
         },
         R::Ignored, "a", "d 1"},
        {"a record set's row deleted", "create trigger a before delete on \"d 1\" begin select raise(ignore); end",
         [&] { return ligne("select v from \"d 1\" where id=1")->DeleteRecord(); }, R::Ignored, "a", "d 1"},
        {"a row gone before its record set writes it", "",
         [&] {
             auto rs = ligne("select v from \"d 1\" where id=1");
             db.SQLExecute("delete from \"d 1\" where id=1");
             rs->Edit();
             rs->IdxField(1).SetStringValue("z");
             return rs->Update();
         },
         R::MissingRow, "", "d 1"},
        {"an update of SQL text asked for its rows", "create trigger a before update on \"d 1\" begin select raise(ignore); end",
         [&] { return db.SQLExecute("update \"d 1\" set v='z' where id=1") && db.RowsWritten("d 1"); }, R::Ignored, "a", "d 1"},
        {"a delete of a row not there, asked for its rows", "",
         [&] { return db.SQLExecute("delete from \"d 1\" where id=7") && db.RowsWritten("d 1"); }, R::MissingRow, "", "d 1"},
        {"every row counted, one of them kept by a trigger", "create trigger a before delete on \"d 1\" when old.id=2 begin select raise(ignore); end",
         [&] {
             const std::int64_t n = db.SQLExecute("insert into \"d 1\" values (2, 'b')") ? db.RowCount("d 1") : -1;
             return n == 2 && db.SQLExecute("delete from \"d 1\"") && db.RowsWritten("d 1", n);
         },
         R::Ignored, "a", "d 1"},
        {"every row counted and written", "",
         [&] {
             const std::int64_t n = db.RowCount("d 1"), aucune = db.RowCount("d 1", "id=7");
             return n == 1 && aucune == 0 && db.SQLExecute("update \"d 1\" set v='z'") && db.RowsWritten("d 1", n) &&
                    db.SQLExecute("delete from \"d 1\" where id=7") && db.RowsWritten("d 1", aucune);
         },
         R::None, "", ""},
        {"a trigger on another table only", "create trigger a before insert on autre begin select raise(ignore); end",
         [&] { return db.SQLExecute("insert into \"d 1\" values (2, 'b')"); }, R::None, "", ""},
        {"an insert of a select that selects nothing", "create trigger a before insert on \"d 1\" begin select raise(ignore); end",
         [&] { return db.SQLExecute("insert into \"d 1\" select id, 'x' from autre"); }, R::None, "", ""},
        {"a typed command", "create trigger a before insert on \"d 1\" begin select raise(ignore); end",
         [&] { return db.SQLExecuteMainOnly("insert into \"d 1\" values (2, 'b')"); }, R::None, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (*c.regle) { ASSERT_TRUE(db.SQLExecute(QString::fromUtf8(c.regle)) && db.Commit()) << db.ErrorMessage().toStdString(); }
        const bool ecrite = c.ecriture();
        EXPECT_EQ(ecrite, c.attendue == R::None) << db.ErrorMessage().toStdString();
        const fw::RuleRefusal r = fw::ruleRefusalOf(db.ExtendedErrorCode(), db.ErrorMessage());
        EXPECT_EQ(r.rule, c.attendue) << db.ErrorMessage().toStdString();
        EXPECT_EQ(r.object, c.objet);
        EXPECT_EQ(r.table, c.table);
        if (!ecrite && c.attendue == R::Ignored) { EXPECT_EQ(db.Failure(), fw::DbFailure::Constraint); }
        db.Rollback();
        ASSERT_TRUE(db.SQLExecute("drop trigger if exists a; drop trigger if exists b; drop trigger if exists "
                                  "\"sans \"\"x\"\"\"") && db.Commit());
    }
    EXPECT_EQ(countRows(file(), "\"d 1\""), 1) << "nothing written, nothing lost";
    EXPECT_TRUE(vus.empty()) << "no want of storage";
}

// A connection for reading only (a reader on a worker): it takes no write, and what it meets reaches no hook, its
// caller deciding; its data version moves when another connection commits, not while that one only writes.
TEST_F(StorageFailure, AReadingConnectionWritesNothingAndToldNoHook)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer primary key)"));
    ASSERT_TRUE(db.Commit());
    fw::Database lecteur(file());
    ASSERT_TRUE(lecteur.ConnectForReading());
    const std::int64_t v = lecteur.DataVersion();
    ASSERT_GE(v, 0);
    EXPECT_FALSE(lecteur.SQLExecute("insert into t values (1)"));
    EXPECT_EQ(fw::dbFailureOf(lecteur.ErrorCode()), fw::DbFailure::ReadOnly);
    EXPECT_TRUE(vus.empty());

    ASSERT_TRUE(db.SQLExecute("insert into t values (2)"));
    EXPECT_EQ(lecteur.DataVersion(), v) << "not committed";
    ASSERT_TRUE(db.Commit());
    EXPECT_NE(lecteur.DataVersion(), v);
    auto rs = lecteur.SQLSelectReadOnly("select id from t");
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 2);
}

}  // namespace
