// Values from users are bound, never composed into SQL; names are quoted; schema and prepared statements.

#include "DbFixture.h"

using orvtest::DbTest;

namespace {

// Closing quotes, semicolons, comment marks, line breaks and non-ASCII letters would break or
// change a statement if pasted into its text.
const QString kHostile[] = {
    "'; DROP TABLE x; --",
    "O'Brien \"quoted\"; select 1;",
    "ligne 1\nligne 2\r\n\ttab é ü 日本",
    "",
};

}  // namespace

TEST_F(DbTest, HostileTextIsStoredVerbatimWhenBoundOrInserted)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table x (id integer, texte varchar)"));
    auto ins = db.Prepare("insert into x (id, texte) values (?, ?)");
    int id = 0;
    for (const QString& text : kHostile) {
        ASSERT_TRUE(ins->SQLExecute(++id, text)) << ins->ErrorMessage().toStdString();
        fw::DatabaseRecord rec;
        // Each text is stored twice, by the prepared statement under an odd id and by InsertRecord
        // under the next even one. Ordered by id, rows 2k and 2k + 1 counted from zero therefore
        // hold text k, which is why the read loop below uses k / 2.
        rec.IntegerColumn("id") = ++id;
        rec.Column("texte") = text;
        ASSERT_TRUE(db.InsertRecord("x", rec)) << db.ErrorMessage().toStdString();
    }
    ASSERT_TRUE(db.Commit());
    auto rs = db.SQLSelect("select id, texte from x order by id");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2 * int(std::size(kHostile)));
    for (int k = 0; !rs->EOF_(); rs->MoveNext(), ++k)
        EXPECT_EQ(rs->IdxField(2).StringValue(), kHostile[k / 2]) << "row " << k;

    auto sel = db.Prepare("select id from x where texte = ?");
    auto found = sel->SQLSelect(kHostile[0]);
    ASSERT_TRUE(found);
    // One row from each way of inserting; the bound search value matches as plain text as well.
    EXPECT_EQ(found->RecordCount(), 2);
}

TEST_F(DbTest, InsertRecordQuotesTableAndColumnNames)
{
    fw::Database db = open();
    // The table and two columns are named after SQL keywords, and one column name contains a
    // quote, doubled here as SQL requires. The record below uses the plain name and leaves the
    // quoting to InsertRecord.
    ASSERT_TRUE(db.SQLExecute(
        "create table \"group\" (\"order\" integer, \"select\" varchar, \"a\"\"b\" double, ok boolean, data blob)"));
    fw::DatabaseRecord rec;
    rec.IntegerColumn("order") = 3;
    rec.Column("select") = "texte";
    rec.DoubleColumn("a\"b") = 2.5;
    rec.BooleanColumn("ok") = true;
    // The length is given because the data starts with a zero byte, where a length taken from the
    // C string would stop.
    rec.BlobColumn("data") = QByteArray("\0\1\2\xff", 4);
    rec.Column("select") = "replaced";  // same place, new value
    EXPECT_EQ(rec.FieldCount(), 5);
    // Record positions count from 0, while IdxField on a record set counts from 1. Assigning
    // "select" again kept its place, so there are still five fields.
    EXPECT_EQ(rec.FieldName(1), "select");
    EXPECT_EQ(rec.Column("select").StringValue(), "replaced");
    ASSERT_TRUE(db.InsertRecord("group", rec)) << db.ErrorMessage().toStdString();
    EXPECT_EQ(db.LastRowID(), 1);

    auto rs = db.SQLSelect("select * from \"group\"");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3);
    EXPECT_EQ(rs->IdxField(2).StringValue(), "replaced");
    EXPECT_EQ(rs->IdxField(3).DoubleValue(), 2.5);
    EXPECT_TRUE(rs->IdxField(4).BooleanValue());
    EXPECT_EQ(rs->IdxField(5).NativeValue(), QByteArray("\0\1\2\xff", 4));

    EXPECT_FALSE(db.InsertRecord("absent", rec));
    EXPECT_TRUE(db.Error());
    fw::DatabaseRecord none;
    EXPECT_TRUE(db.InsertRecord("group", none));  // default values
}

TEST_F(DbTest, PreparedStatementBindsByZeroBasedIndexAndBindType)
{
    fw::Database db = open();
    // Columns without a declared type let SQLite keep the type that was bound, so typeof below
    // shows the effect of the bind types directly.
    ASSERT_TRUE(db.SQLExecute("create table p (a, b, c)"));
    auto ps = db.Prepare("insert into p values (?, ?, ?)");
    ASSERT_FALSE(ps->Error());
    // Set before the value is bound, this makes the text "42" go in as an integer.
    ps->BindType(0, fw::PreparedStatement::BindInteger);
    ps->Bind(0, fw::Variant("42"));
    ps->Bind(1, fw::Variant(12.5), fw::PreparedStatement::BindText);
    ps->Bind(2, fw::Variant(true));
    ASSERT_TRUE(ps->SQLExecute()) << ps->ErrorMessage().toStdString();
    // Arguments take the place of the bound values, in order; bind types still apply.
    ASSERT_TRUE(ps->SQLExecute(QString("7"), 1, QByteArray("raw")));
    // Four values for three placeholders are refused; the later count of two rows shows that
    // nothing was written.
    EXPECT_FALSE(ps->SQLExecute(1, 2, 3, 4));
    EXPECT_TRUE(ps->Error());

    auto rs = db.SQLSelect("select typeof(a), a, typeof(b), b, typeof(c), c from p order by rowid");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->IdxField(1).StringValue(), "integer");
    EXPECT_EQ(rs->IdxField(2).IntegerValue(), 42);
    EXPECT_EQ(rs->IdxField(3).StringValue(), "text");
    EXPECT_EQ(rs->IdxField(4).StringValue(), "12.5");
    EXPECT_EQ(rs->IdxField(6).IntegerValue(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->IdxField(1).StringValue(), "integer");
    EXPECT_EQ(rs->IdxField(5).StringValue(), "blob");

    auto q = db.Prepare("select a from p where a = ?");
    // SQLite does not treat the text '7' and the number 7 as equal in an untyped column, so a
    // match proves the bind type also applied to the argument.
    auto found = q->SQLSelect(7);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->RecordCount(), 1);

    auto broken = db.Prepare("insert into nowhere values (?)");
    EXPECT_TRUE(db.Error());
    // A failed Prepare still returns an object that carries the error, so its later calls fail
    // instead of going through a null pointer.
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->SQLExecute(1));
    EXPECT_EQ(broken->SQLSelect(1), nullptr);
    EXPECT_TRUE(broken->ErrorMessage().contains("nowhere"));

    // After Close the statement fails cleanly.
    db.Close();
    EXPECT_FALSE(ps->SQLExecute(1, 2, 3));
}

TEST_F(DbTest, PreparedWritesOpenTheTransactionToo)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table t (id integer)"));
    // Ends any transaction left open by creating the table; otherwise InTransaction below could be
    // true without the prepared insert having opened one.
    ASSERT_TRUE(db.Commit());
    auto ps = db.Prepare("insert into t values (?)");
    ASSERT_TRUE(ps->SQLExecute(1));
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(db.Rollback());
    // Counted through a second connection, which sees committed data only. Zero, and not -1, shows
    // that the table was committed and the row was not.
    EXPECT_EQ(countRows(file(), "t"), 0);
}

TEST_F(DbTest, TableAndFieldSchemas)
{
    fw::Database db = open();
    ASSERT_TRUE(db.SQLExecute("create table b (id integer primary key, nom varchar(40) not null, x double,"
                              " ok boolean, quand date, data blob, n int64);"
                              "create table a (v)"));
    auto tables = db.TableSchema();
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->RecordCount(), 2);
    // The tables come in order of creation, not by name.
    EXPECT_EQ(tables->Field("TableName").StringValue(), "b");
    tables->MoveNext();
    EXPECT_EQ(tables->Field("tablename").StringValue(), "a");

    auto fields = db.FieldSchema("b");
    ASSERT_TRUE(fields);
    struct Expect {
        const char* name;
        int type;
        bool primary;
        bool notNull;
        int length;
    };
    // One row per column, in the order declared. Length is filled from the declared size, 40 for
    // varchar(40), and is 0 when none is given. The primary key is not reported as NotNull, since
    // its declaration does not say so.
    const Expect expected[] = {{"id", 3, true, false, 0},      {"nom", 5, false, true, 40},
                               {"x", 7, false, false, 0},      {"ok", 12, false, false, 0},
                               {"quand", 8, false, false, 0},  {"data", 15, false, false, 0},
                               {"n", 19, false, false, 0}};
    ASSERT_EQ(fields->RecordCount(), int(std::size(expected)));
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(fields->Field("ColumnName").StringValue(), e.name);
        EXPECT_EQ(fields->Field("FieldType").IntegerValue(), e.type);
        EXPECT_EQ(fields->Field("IsPrimary").BooleanValue(), e.primary);
        EXPECT_EQ(fields->Field("NotNull").BooleanValue(), e.notNull);
        EXPECT_EQ(fields->Field("Length").IntegerValue(), e.length);
        fields->MoveNext();
    }
    EXPECT_EQ(db.FieldSchema("nope"), nullptr);
    EXPECT_TRUE(db.Error());
    // The whole text is taken as one table name, which does not exist. The next check finds table
    // b still there, so the second part was not run.
    EXPECT_TRUE(db.FieldSchema("a; drop table b") == nullptr);
    EXPECT_TRUE(db.FieldSchema("b"));
}
