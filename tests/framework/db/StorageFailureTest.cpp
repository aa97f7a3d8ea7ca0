// Failures for want of storage reach the process's hook at the failure, with the file, whatever the call that
// met them (a statement, a record set's update, a commit), a file size limit counting as a full disk; other
// failures (a constraint, a bad statement) do not.

#include "DbFixture.h"

#include "support/DisquePlein.h"

#include "framework/db/StorageFailure.h"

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
        {"insert into absente values (1)", R::None, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(db.SQLExecute(c.sql));
        const fw::RuleRefusal r = fw::ruleRefusalOf(db.ExtendedErrorCode(), db.ErrorMessage());
        EXPECT_EQ(r.rule, c.regle) << db.ErrorMessage().toStdString();
        EXPECT_EQ(r.object, c.objet);
        if (c.regle != R::None && c.regle != R::ForeignKey) { EXPECT_EQ(db.Failure(), fw::DbFailure::Constraint); }
        db.Rollback();
    }
    // A trigger's RAISE(IGNORE) fails nothing: its caller, finding no row changed, gives it its own code, which no
    // refusal of SQLite's has; it has no message to name (not even SQLite's empty one of RAISE(ABORT, '')).
    const fw::RuleRefusal ignoree = fw::ruleRefusalOf(fw::kTriggerIgnoredCode, QStringLiteral("RAISE(IGNORE)"));
    EXPECT_EQ(ignoree.rule, R::Ignored);
    EXPECT_TRUE(ignoree.object.isEmpty());
    ASSERT_TRUE(db.SQLExecute("create trigger vide before insert on g begin select raise(abort, ''); end; "
                              "drop trigger non"));
    EXPECT_FALSE(db.SQLExecute("insert into g values (1)"));
    EXPECT_EQ(fw::ruleRefusalOf(db.ExtendedErrorCode(), db.ErrorMessage()).rule, R::Trigger);
    EXPECT_NE(db.ExtendedErrorCode(), fw::kTriggerIgnoredCode);
    db.Rollback();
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
