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
    };
    std::vector<Vu> vus;
    void SetUp() override
    {
        DbTest::SetUp();
        fw::setStorageFailureHook([this](const std::filesystem::path& f, int code, const QString&) {
            vus.push_back({f, code});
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

    // A base that cannot grow: the disk is full.
    auto rs = db.SQLSelect("pragma page_count");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(db.SQLExecute("pragma max_page_count=" + rs->IdxField(1).StringValue()));
    rs.reset();
    EXPECT_FALSE(db.SQLExecute("insert into t values (3, '" + QString(20000, QLatin1Char('x')) + "')"));
    EXPECT_EQ(fw::dbFailureOf(db.ErrorCode()), fw::DbFailure::DiskFull);
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(fw::dbFailureOf(vus.back().code), fw::DbFailure::DiskFull);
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
    ASSERT_FALSE(vus.empty());
    EXPECT_EQ(fw::dbFailureOf(vus.back().code), fw::DbFailure::DiskFull);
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
