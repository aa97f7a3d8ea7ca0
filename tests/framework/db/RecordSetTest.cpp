// Reading rows: the cursor at both ends, fields by name and position, the old conversions, and writing rows back.

#include "DbFixture.h"

#include <sqlite3.h>

using orvtest::DbTest;

namespace {

// Gives each test a freshly filled three-row table `info` and drives the record sets read from it.
// A select returns a record set whose cursor starts on the first row; fields are then fetched by
// position or name and converted, and edits go through Edit, a field assignment and Update. Reads
// are checked against literal values or against a second way of reading the same rows. Writes are
// checked with a new select, since the edited record set would show its own pending values. The
// tests share the connection `db`, which also holds the error state of the last call.
class RecordSetTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db = open();
        // The row values exercise the conversions: '12abc' is text that begins with a number, and
        // 'true' stays text in a boolean column because SQLite keeps what its numeric affinity
        // cannot convert. Column `quand` is null in rows 2 and 3.
        ASSERT_TRUE(db.SQLExecute(
            "create table info (id integer, valeur varchar, visible boolean, debut double, quand date);"
            "insert into info values (1, 'un', 1, 1.5, '2024-01-02');"
            "insert into info values (2, '12abc', 0, -2.75, null);"
            "insert into info values (3, 'TRUE', 'true', 3, null)"));
        // Ends the transaction the inserts opened, so a test starts with the three rows committed
        // and nothing pending.
        ASSERT_TRUE(db.Commit());
    }
    // A fixture member, so it outlives the record sets local to a test body.
    fw::Database db;
};

}  // namespace

// The cursor has one place before the first row and one after the last, besides the rows
// themselves.
TEST_F(RecordSetTest, CursorMovesAndStopsAtBothEnds)
{
    auto rs = db.SQLSelect("select id from info order by id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->FieldCount(), 1);
    EXPECT_FALSE(rs->BOF());
    EXPECT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);

    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->IdxField(1).IsNull());  // no current row
    // A second step back must not move further: if it did, the single MoveNext below would not
    // reach row 1 again.
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    rs->MoveNext();
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);

    rs->MoveLast();
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(rs->IdxField(1).StringValue(), "");
    // The same clamp at the far end, so one MovePrevious is enough to return to id 3.
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    rs->MovePrevious();
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3);
    rs->MoveFirst();
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);

    int seen = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        ++seen;
    EXPECT_EQ(seen, 3);

    // With no rows the cursor is at both ends at once, so a loop that tests only EOF_ never enters
    // its body.
    auto empty = db.SQLSelect("select * from info where id = 99");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_TRUE(empty->EOF_());
    EXPECT_TRUE(empty->BOF());
}

TEST_F(RecordSetTest, FieldsByOneBasedPositionAndByNameIgnoringCase)
{
    auto rs = db.SQLSelect("select id, valeur as Texte, debut from info where id = 1");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).Name(), "id");
    EXPECT_EQ(rs->IdxField(2).StringValue(), "un");
    EXPECT_EQ(rs->IdxField(3).DoubleValue(), 1.5);
    // With three columns the valid positions are 1 to 3. Outside them, as for an unknown name, the
    // result is an invalid field that reads as empty or 0, not a failure.
    EXPECT_FALSE(rs->IdxField(0).IsValid());
    EXPECT_FALSE(rs->IdxField(4).IsValid());
    EXPECT_EQ(rs->IdxField(4).StringValue(), "");
    EXPECT_EQ(rs->Field("TEXTE").StringValue(), "un");
    // Name gives the spelling of the select's alias, not the one used for the lookup.
    EXPECT_EQ(rs->Field("texte").Name(), "Texte");
    EXPECT_FALSE(rs->Field("absent").IsValid());
    EXPECT_EQ(rs->Field("absent").IntegerValue(), 0);
}

TEST_F(RecordSetTest, ValuesConvertWithTheOldRules)
{
    struct Case {
        int id;
        const char* column;
        QString text;
        int integer;
        double real;
        bool boolean;
    };
    // BooleanValue accepts either a non-zero number or the word "true": '12abc' is true through
    // its leading 12, 'TRUE' is true although its number is 0, and 'un' has neither and is false.
    const Case cases[] = {
        {1, "id", "1", 1, 1.0, true},
        {1, "debut", "1.5", 1, 1.5, true},
        {2, "debut", "-2.75", -2, -2.75, true},  // truncation toward zero
        {2, "valeur", "12abc", 12, 12.0, true},  // leading number of a text
        {1, "valeur", "un", 0, 0.0, false},
        {3, "valeur", "TRUE", 0, 0.0, true},     // "true" in any case
        {1, "visible", "1", 1, 1.0, true},
        {2, "visible", "0", 0, 0.0, false},
        {3, "visible", "true", 0, 0.0, true},    // a boolean written as text elsewhere
        {2, "quand", "", 0, 0.0, false},         // NULL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.column);
        auto rs = db.SQLSelect("select * from info where id = " + QString::number(c.id));
        ASSERT_TRUE(rs);
        const fw::DatabaseField f = rs->Field(c.column);
        EXPECT_EQ(f.StringValue(), c.text);
        EXPECT_EQ(f.IntegerValue(), c.integer);
        EXPECT_DOUBLE_EQ(f.DoubleValue(), c.real);
        EXPECT_EQ(f.BooleanValue(), c.boolean);
    }
}

// Value takes its type from the column's declaration, not from how SQLite stores it: `visible`
// holds the integer 1 but comes back as the boolean true.
TEST_F(RecordSetTest, ValueFollowsTheDeclaredTypeAndColumnTypesAreReported)
{
    auto rs = db.SQLSelect("select id, valeur, visible, debut, quand, id * 2 from info where id = 1");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).Value().Type(), fw::Variant::TypeInteger);
    EXPECT_EQ(rs->IdxField(2).Value().Type(), fw::Variant::TypeString);
    EXPECT_EQ(rs->IdxField(3).Value(), fw::Variant(true));
    EXPECT_EQ(rs->IdxField(3).Value().Type(), fw::Variant::TypeBoolean);
    EXPECT_EQ(rs->IdxField(4).Value().Type(), fw::Variant::TypeDouble);
    EXPECT_TRUE(db.SQLSelect("select quand from info where id = 2")->IdxField(1).Value().IsNull());
    // ColumnType counts from 0.
    EXPECT_EQ(rs->ColumnType(0), 3);
    // Position 1 is `valeur` here, whereas IdxField would call it 2.
    EXPECT_EQ(rs->ColumnType(1), 5);
    EXPECT_EQ(rs->ColumnType(2), 12);
    EXPECT_EQ(rs->ColumnType(3), 7);
    EXPECT_EQ(rs->ColumnType(4), 8);
    EXPECT_EQ(rs->ColumnType(5), 19);  // an expression: from its value
    // Six columns occupy positions 0 to 5, so 6 is past the end and gives 255.
    EXPECT_EQ(rs->ColumnType(6), 255);
}

// Rows passed one by one read as the record set's fields read, every conversion of every kind of value.
TEST_F(RecordSetTest, RowsReadOneByOneConvertAsTheRecordSetReadsThem)
{
    // 9e12 does not fit a 32-bit integer. No particular result is expected for it below, only that
    // both ways of reading agree.
    ASSERT_TRUE(db.SQLExecute("insert into info values (4, x'31322e35', 2, 9e12, 1)"));  // a blob, a big double
    // The last two columns are expressions with no declared type. The order by keeps the two
    // separate runs of the query aligned row for row.
    const QString sql = "select *, id * 2 as double_, 'faux' from info order by id";
    auto rs = db.SQLSelect(sql);
    ASSERT_TRUE(rs);
    int rows = 0;
    // An ASSERT inside the lambda leaves the lambda only. The row is then not counted and `rs`
    // does not advance, so the checks after the call fail too.
    ASSERT_TRUE(db.SQLSelectEach(sql, [&](const fw::DatabaseRow& row) {
        ASSERT_FALSE(rs->EOF_());
        ASSERT_EQ(row.FieldCount(), rs->FieldCount());
        // Seven columns here, so c runs from 0 to 8, and both 0 and 8 are out of range.
        for (int c = 0; c <= row.FieldCount() + 1; ++c) {  // positions out of range too
            SCOPED_TRACE("row " + std::to_string(rows) + " column " + std::to_string(c));
            const fw::DatabaseField f = rs->IdxField(c);
            EXPECT_EQ(row.IsNull(c), f.IsNull());
            EXPECT_EQ(row.StringValue(c), f.StringValue());
            EXPECT_EQ(row.IntegerValue(c), f.IntegerValue());
            EXPECT_EQ(row.Int64Value(c), f.Int64Value());
            EXPECT_EQ(row.DoubleValue(c), f.DoubleValue());
            EXPECT_EQ(row.BooleanValue(c), f.BooleanValue());
            EXPECT_EQ(row.Value(c).Type(), f.Value().Type());
            EXPECT_EQ(row.Value(c), f.Value());
        }
        rs->MoveNext();
        ++rows;
    }));
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(rs->EOF_());

    // Neither starting value is a possible result, so a callback that never ran would show.
    int index = -1, absent = -1;
    ASSERT_TRUE(db.SQLSelectEach("select id, valeur as Texte from info where id = 1", [&](const fw::DatabaseRow& row) {
        // FieldIndex counts from 1 and ignores case; 0 means no such column.
        index = row.FieldIndex("TEXTE");
        absent = row.FieldIndex("absent");
    }));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(absent, 0);

    // A statement that fails passes nothing and says why; so does an empty one.
    for (const char* faux : {"select * from absente", "   "}) {
        SCOPED_TRACE(faux);
        bool passe = false;
        EXPECT_FALSE(db.SQLSelectEach(faux, [&](const fw::DatabaseRow&) { passe = true; }));
        EXPECT_FALSE(passe);
        EXPECT_TRUE(db.Error());
        EXPECT_FALSE(db.ErrorMessage().isEmpty());
    }
}

TEST_F(RecordSetTest, BadSqlGivesNoRecordSetAndSetsTheError)
{
    for (const char* sql : {"select * from absent", "select nope from info", "selec * from info", ""}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(db.SQLSelect(sql), nullptr);
        EXPECT_TRUE(db.Error());
        EXPECT_NE(db.ErrorCode(), 0);
        EXPECT_FALSE(db.ErrorMessage().isEmpty());
    }
    // SQLExecute reports through the same error state, and its message names the missing table.
    EXPECT_FALSE(db.SQLExecute("insert into absent values (1)"));
    EXPECT_TRUE(db.ErrorMessage().contains("absent"));
    // The next good call clears it.
    EXPECT_TRUE(db.SQLSelect("select * from info"));
    EXPECT_FALSE(db.Error());
}

TEST_F(RecordSetTest, EditUpdateWritesTheCurrentRowBack)
{
    auto rs = db.SQLSelect("select * from info where id = 2");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->IsEditable());
    rs->Edit();
    // The field returned stays tied to the record set: assigning to it changes the pending edit of
    // the current row, by position or by name.
    rs->IdxField(2) = QString("deux");
    rs->Field("visible").SetBooleanValue(true);
    rs->Field("debut") = 0.25;
    EXPECT_EQ(rs->IdxField(2).StringValue(), "deux");  // the edit shows before Update
    ASSERT_TRUE(rs->Update()) << rs->ErrorMessage().toStdString();
    EXPECT_EQ(rs->IdxField(2).StringValue(), "deux");
    ASSERT_TRUE(db.Commit());

    auto check = db.SQLSelect("select valeur, visible, debut from info where id = 2");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->IdxField(1).StringValue(), "deux");
    EXPECT_TRUE(check->IdxField(2).BooleanValue());
    EXPECT_EQ(check->IdxField(3).DoubleValue(), 0.25);
    // Still three rows in the file, so Update changed the row in place and did not add one.
    EXPECT_EQ(countRows(file(), "info"), 3);

    // An edit left by a move is dropped.
    auto moved = db.SQLSelect("select * from info order by id");
    moved->Edit();
    moved->IdxField(2) = QString("oublié");
    moved->MoveNext();
    moved->MovePrevious();
    EXPECT_EQ(moved->IdxField(2).StringValue(), "un");
    // With no edit pending, Update succeeds and writes nothing.
    EXPECT_TRUE(moved->Update());
    EXPECT_EQ(db.SQLSelect("select valeur from info where id = 1")->IdxField(1).StringValue(), "un");
}

TEST_F(RecordSetTest, EditableSelectKeepsItsOrderByPosition)
{
    // The 1 must keep meaning `valeur`. A column put in front of the select list to locate rows
    // would change the sort, and one left visible would break the field count.
    auto rs = db.SQLSelect("select valeur, id from info order by 1 desc");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->IsEditable());
    ASSERT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->IdxField(1).StringValue(), "un");  // "un" > "TRUE" > "12abc"
    rs->MoveLast();
    EXPECT_EQ(rs->IdxField(2).IntegerValue(), 2);
    rs->Edit();
    rs->IdxField(1) = QString("zz");
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(db.SQLSelect("select valeur from info where id = 2")->IdxField(1).StringValue(), "zz");
}

// The field is found by its alias `f`, but the write has to name the real column `from` and the
// table `order`, both quoted because they are SQL keywords.
TEST_F(RecordSetTest, UpdateWorksOnAliasesAndKeywordNamedColumns)
{
    ASSERT_TRUE(db.SQLExecute("create table \"order\" (\"select\" integer, \"from\" varchar)"));
    ASSERT_TRUE(db.SQLExecute("insert into \"order\" values (1, 'a')"));
    auto rs = db.SQLSelect("select \"from\" as f from \"order\"");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->IsEditable());
    rs->Edit();
    rs->Field("f") = QString("b");
    ASSERT_TRUE(rs->Update()) << rs->ErrorMessage().toStdString();
    EXPECT_EQ(db.SQLSelect("select \"from\" from \"order\"")->IdxField(1).StringValue(), "b");
}

TEST_F(RecordSetTest, DeleteRecordRemovesTheRowAndMovesToTheNext)
{
    auto rs = db.SQLSelect("select id from info order by id");
    ASSERT_TRUE(rs);
    rs->MoveNext();
    ASSERT_TRUE(rs->DeleteRecord()) << rs->ErrorMessage().toStdString();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 3);
    // Deleting id 3, the last row, leaves no next one, so the cursor lands at the end although row
    // 1 remains.
    ASSERT_TRUE(rs->DeleteRecord());
    EXPECT_TRUE(rs->EOF_());
    EXPECT_FALSE(rs->DeleteRecord());  // nothing current
    ASSERT_TRUE(db.Commit());
    auto left = db.SQLSelect("select id from info");
    ASSERT_EQ(left->RecordCount(), 1);
    EXPECT_EQ(left->IdxField(1).IntegerValue(), 1);
}

TEST_F(RecordSetTest, JoinsAndExpressionsAreReadOnly)
{
    ASSERT_TRUE(db.SQLExecute("create table other (id integer, nom varchar); insert into other values (1, 'o')"));
    // In each of these a result row does not stand for one row of one table, so there is nothing
    // definite to write back to.
    for (const char* sql : {"select info.valeur, other.nom from info join other on info.id = other.id",
                            "select count(*) from info", "select distinct valeur from info",
                            "select valeur from info group by valeur"}) {
        SCOPED_TRACE(sql);
        auto rs = db.SQLSelect(sql);
        ASSERT_TRUE(rs);
        EXPECT_FALSE(rs->IsEditable());
        // Edit and the assignment raise no error on a read-only set; the refusal comes from
        // Update.
        rs->Edit();
        rs->IdxField(1) = QString("x");
        EXPECT_FALSE(rs->Update());
        EXPECT_FALSE(rs->ErrorMessage().isEmpty());
        EXPECT_FALSE(rs->DeleteRecord());
    }
    EXPECT_EQ(db.SQLSelect("select count(*) from info where valeur = 'x'")->IdxField(1).IntegerValue(), 0);
}

// The loaders' read: the same rows, columns and conversions as an editable select, but no writing back.
TEST_F(RecordSetTest, ReadOnlySelectReadsTheSameRowsAndRefusesWrites)
{
    auto lu = db.SQLSelectReadOnly("select * from info order by id");
    auto ref = db.SQLSelect("select * from info order by id");
    ASSERT_TRUE(lu);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(lu->IsEditable());
    ASSERT_EQ(lu->RecordCount(), ref->RecordCount());
    ASSERT_EQ(lu->FieldCount(), ref->FieldCount());
    for (; !ref->EOF_(); ref->MoveNext(), lu->MoveNext()) {
        for (int c = 1; c <= ref->FieldCount(); ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(lu->IdxField(c).Name(), ref->IdxField(c).Name());
            EXPECT_EQ(lu->ColumnType(c), ref->ColumnType(c));
            EXPECT_EQ(lu->IdxField(c).Value(), ref->IdxField(c).Value());
        }
    }
    // The loop left the cursor past the last row. Without this move the refusals below could come
    // from having no current row.
    lu->MoveFirst();
    lu->Edit();
    lu->IdxField(2) = QString("x");
    EXPECT_FALSE(lu->Update());
    EXPECT_FALSE(lu->DeleteRecord());
    EXPECT_EQ(db.SQLSelect("select count(*) from info where valeur = 'x'")->IdxField(1).IntegerValue(), 0);

    EXPECT_EQ(db.SQLSelectReadOnly("select * from missing"), nullptr);
    EXPECT_TRUE(db.Error());
}

TEST_F(RecordSetTest, RecordSetOutlivingItsDatabaseStaysSafe)
{
    auto rs = db.SQLSelect("select * from info order by id");
    ASSERT_TRUE(rs);
    db.Close();
    EXPECT_EQ(rs->IdxField(2).StringValue(), "un");  // rows were read at once
    rs->Edit();
    rs->IdxField(2) = QString("z");
    // The rows are held in memory but writing needs the connection, so both calls report failure
    // once it is closed.
    EXPECT_FALSE(rs->Update());
    EXPECT_FALSE(rs->DeleteRecord());
}

TEST_F(RecordSetTest, ReadsManyRowsInOnePass)
{
    ASSERT_TRUE(db.SQLExecute("create table big (id integer, nom varchar, x double)"));
    // One prepared statement is run 20000 times with new bound values, all in a single
    // transaction.
    auto ins = db.Prepare("insert into big values (?, ?, ?)");
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(ins->SQLExecute(i, QString("annotation %1").arg(i), i * 0.5));
    ASSERT_TRUE(db.Commit());
    auto rs = db.SQLSelect("select * from big");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 20000);
    std::int64_t sum = 0;
    for (; !rs->EOF_(); rs->MoveNext())
        sum += rs->IdxField(1).IntegerValue() + rs->IdxField(2).StringValue().size();
    EXPECT_GT(sum, 0);
    // There is no order by: SQLite scans such a table in rowid order, here the order of insertion,
    // so the last row is i = 19999 and its x is 19999 * 0.5 = 9999.5.
    rs->MoveLast();
    EXPECT_EQ(rs->IdxField(2).StringValue(), "annotation 19999");
    EXPECT_EQ(rs->IdxField(3).DoubleValue(), 9999.5);
}

// Readers on several threads (the opening's) take no lock shared by the whole process at each allocation:
// SQLite keeps no count of its memory.
TEST_F(RecordSetTest, ReadingKeepsNoProcessWideMemoryCount)
{
    auto rs = db.SQLSelect("select * from info order by id");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    // SQLite returns 0 here only when its memory statistics are off, since an open connection does
    // hold memory. That setting must be made before the library is initialised.
    EXPECT_EQ(sqlite3_memory_used(), 0);
}
