// Reads from statements kept prepared by their text: each run's own values, the schema changed under a kept
// statement, the file left unlocked between runs, and failures that keep nothing.

#include "DbFixture.h"

#include <vector>

using orvtest::DbTest;

namespace {

class KeptReadTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db = open();
        ASSERT_TRUE(db.SQLExecute("create table info (id integer, valeur varchar, debut double);"
                                  "insert into info values (1, 'un', 1.5);"
                                  "insert into info values (2, 'deux', -2.75);"
                                  "insert into info values (3, 'trois', 3)"));
        ASSERT_TRUE(db.Commit());
    }
    // The valeur column of the rows read, in order.
    static std::vector<QString> valeurs(fw::RecordSet* rs, int col = 2)
    {
        std::vector<QString> v;
        if (!rs) return {QStringLiteral("<null>")};
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) v.push_back(rs->IdxField(col).StringValue());
        return v;
    }
    fw::Database db;
};

}  // namespace

TEST_F(KeptReadTest, EachRunReadsWithItsOwnValues)
{
    const QString parId = QStringLiteral("select * from info where id=?1");
    const QString entre = QStringLiteral("select * from info where id>=?1 and id<=?2 order by id");
    struct Cas {
        const QString& sql;
        std::vector<fw::Variant> args;
        std::vector<QString> attendu;
    };
    const Cas cas[] = {
        {parId, {2}, {"deux"}},
        {parId, {3}, {"trois"}},
        {parId, {9}, {}},
        // A value given before is not bound again to a run that gives none.
        {parId, {}, {}},
        {parId, {1}, {"un"}},
        {entre, {1, 2}, {"un", "deux"}},
        {entre, {2}, {}},
        {entre, {2, 3}, {"deux", "trois"}},
    };
    for (int tour = 0; tour < 2; ++tour)
        for (const Cas& c : cas) {
            auto rs = db.SQLSelectKept(c.sql, c.args);
            ASSERT_TRUE(rs) << db.ErrorMessage().toStdString();
            EXPECT_EQ(valeurs(rs.get()), c.attendu) << c.sql.toStdString() << " " << c.args.size();
            EXPECT_FALSE(db.Error());
        }

    // More texts than are kept: every one still reads its own rows, the first ones again after the others.
    for (int k = 0; k < 3 * fw::dbdetail::Connection::kKept; ++k) {
        auto rs = db.SQLSelectKept(QStringLiteral("select valeur, %1 from info where id=?1").arg(k), {1 + k % 3});
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->IdxField(2).IntegerValue(), k);
        const QString attendue = QStringList{"un", "deux", "trois"}[k % 3];
        EXPECT_EQ(valeurs(rs.get(), 1), std::vector<QString>{attendue});
    }
    EXPECT_EQ(valeurs(db.SQLSelectKept(parId, {3}).get()), std::vector<QString>{"trois"});
}

TEST_F(KeptReadTest, KeptStatementReadsTheTableAsItIsNow)
{
    const QString sql = QStringLiteral("select * from info where id=?1");
    auto avant = db.SQLSelectKept(sql, {1});
    ASSERT_TRUE(avant);
    EXPECT_EQ(avant->FieldCount(), 3);

    // A column added after the statement was kept: "select *" reads it, each value under its own column.
    ASSERT_TRUE(db.SQLExecute("alter table info add column note varchar default 'n'"));
    ASSERT_TRUE(db.SQLExecute("update info set note='deuxième' where id=2"));
    ASSERT_TRUE(db.Commit());
    auto apres = db.SQLSelectKept(sql, {2});
    ASSERT_TRUE(apres) << db.ErrorMessage().toStdString();
    ASSERT_EQ(apres->FieldCount(), 4);
    EXPECT_EQ(apres->IdxField(2).StringValue(), "deux");
    EXPECT_DOUBLE_EQ(apres->IdxField(3).DoubleValue(), -2.75);
    EXPECT_EQ(apres->IdxField(4).StringValue(), "deuxième");
    EXPECT_EQ(apres->Field("note").StringValue(), "deuxième");

    // The table made again with other columns in another order.
    ASSERT_TRUE(db.SQLExecute("drop table info; create table info (valeur varchar, id integer);"
                              "insert into info values ('autre', 2)"));
    ASSERT_TRUE(db.Commit());
    auto refaite = db.SQLSelectKept(sql, {2});
    ASSERT_TRUE(refaite) << db.ErrorMessage().toStdString();
    ASSERT_EQ(refaite->FieldCount(), 2);
    EXPECT_EQ(refaite->IdxField(1).StringValue(), "autre");
    EXPECT_EQ(refaite->IdxField(2).IntegerValue(), 2);

    // Its table gone: the read fails, and reads again once the table is back.
    ASSERT_TRUE(db.SQLExecute("drop table info"));
    ASSERT_TRUE(db.Commit());
    EXPECT_FALSE(db.SQLSelectKept(sql, {2}));
    EXPECT_TRUE(db.Error());
    ASSERT_TRUE(db.SQLExecute("create table info (id integer, valeur varchar); insert into info values (2, 'revenu')"));
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(valeurs(db.SQLSelectKept(sql, {2}).get()), std::vector<QString>{"revenu"});
}

TEST_F(KeptReadTest, FileStaysUnlockedBetweenReads)
{
    // Read part way (a limit stops it on a row) and whole: another connection then writes at once.
    for (const char* sql : {"select * from info order by id limit 1", "select * from info order by id"}) {
        ASSERT_TRUE(db.SQLSelectKept(QString::fromLatin1(sql)));
        fw::Database autre(file());
        autre.BusyTimeout = 0;
        ASSERT_TRUE(autre.Connect());
        EXPECT_TRUE(autre.SQLExecute("insert into info values (7, 'sept', 0)") && autre.Commit())
            << sql << ": " << autre.ErrorMessage().toStdString();
    }
    // And this connection's next kept read sees what the other wrote.
    EXPECT_EQ(valeurs(db.SQLSelectKept(QStringLiteral("select * from info where id=?1"), {7}).get()),
              (std::vector<QString>{"sept", "sept"}));
}

TEST_F(KeptReadTest, FailuresAndReopening)
{
    EXPECT_FALSE(db.SQLSelectKept(QStringLiteral("select * from absente")));
    EXPECT_TRUE(db.Error());
    EXPECT_FALSE(db.SQLSelectKept(QStringLiteral("  ")));
    EXPECT_TRUE(db.Error());
    // A failure is not kept: the same text reads once its table exists.
    ASSERT_TRUE(db.SQLExecute("create table absente (x integer); insert into absente values (5)"));
    ASSERT_TRUE(db.Commit());
    auto rs = db.SQLSelectKept(QStringLiteral("select * from absente"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 5);
    EXPECT_FALSE(db.Error());

    // A statement that writes is run each time, never kept as a read.
    for (int k = 0; k < 2; ++k) db.SQLSelectKept(QStringLiteral("insert into absente values (6)"));
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(countRows(file(), "absente"), 3);

    // Closed, nothing is read; opened again (on another file too), the kept texts are prepared anew on it.
    const QString sql = QStringLiteral("select * from info where id=?1");
    ASSERT_TRUE(db.SQLSelectKept(sql, {1}));
    db.Close();
    EXPECT_FALSE(db.SQLSelectKept(sql, {1}));
    EXPECT_TRUE(db.Error());
    {
        fw::Database autre = open(scratch() / "autre");
        ASSERT_TRUE(autre.SQLExecute("create table info (id integer, valeur varchar); insert into info values (1, 'ailleurs')"));
        ASSERT_TRUE(autre.Commit());
    }
    db.DatabaseFile = scratch() / "autre";
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(valeurs(db.SQLSelectKept(sql, {1}).get()), std::vector<QString>{"ailleurs"});
    db.DatabaseFile = file();
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(valeurs(db.SQLSelectKept(sql, {1}).get()), std::vector<QString>{"un"});
}
