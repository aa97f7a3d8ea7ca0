/*
 * Starts the App against preferences files in different states (absent, complete, lacking rows or
 * a table, not a database) and checks both what the file then holds and what was loaded into
 * memory. Writes are checked the same way, through the App's entries and through a separate
 * connection that sees only committed data. kPref and kCouleurs are the expected first contents,
 * and makeFile builds the older files that start() must complete. A quit() followed by start() is
 * what proves that a value came from the file and not from the previous run's memory.
 */
#include "stores/StoresFixture.h"

#include "stores/PrefsStore.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using orvtest::StoresTest;

// The rows a new preferences file holds.
const std::vector<std::pair<int, QString>> kPref = {
    {1, "&h4F80FF"}, {2, "&h00FF00"},  {3, "&h9966FF"},  {4, "true"},     {5, "true"},     {6, "true"},
    {7, "true"},     {8, "5.0"},       {9, "&h00CC00"},  {10, "&h000000"}, {11, "&h969696"}, {12, "50"},
    {13, "true"},    {14, "&h00FF00"}, {15, "true"},     {16, "true"},     {17, "false"},    {18, "&hFFFFFF"},
    {19, "&hFF0000"}, {20, "100"},     {21, "&hFF9900"}, {22, ""},         {23, "true"},     {24, "1"},
    {25, "15"},      {26, "0"},        {27, "60"},       {28, "0"},        {29, "true"},     {30, "15"},
};
// Position i holds the swatch of id i + 1, in the order the rows are stored.
const std::vector<QString> kCouleurs = {"&hFF0000", "&h0000FF", "&h009900", "&hFFFF00", "&h993333", "&hFF9800",
                                        "&hCCFF00", "&h33FFFF", "&h00FF00", "&h996400", "&hFFFFFF", "&h000000"};

// Puts the expected pairs in the shape that rows() returns, with ids as texts, so that whole
// tables compare with one EXPECT_EQ.
std::vector<std::vector<QString>> prefRows(const std::vector<std::pair<int, QString>>& rows)
{
    std::vector<std::vector<QString>> out;
    for (const auto& [id, v] : rows) out.push_back({QString::number(id), v});
    return out;
}

class PrefsStore : public StoresTest {
protected:
    std::filesystem::path file() const { return data() / "preferences"; }

    // Row ids start at 1 and the entries at 0: row 24 is preferences[23]. Only the rows given are
    // checked.
    void expectEntriesMatch(const std::vector<std::pair<int, QString>>& rows)
    {
        for (const auto& [id, v] : rows) EXPECT_EQ(app().preferences[id - 1], v) << "row " << id;
    }

    // An older preferences file holding the given rows, stored in the given order.
    void makeFile(const std::vector<std::pair<int, QString>>& rows, bool withCouleurs = true)
    {
        std::filesystem::create_directories(data());
        fw::Database db(file());
        // A failed ASSERT leaves only this helper; the calling test would still go on to start().
        ASSERT_TRUE(db.CreateDatabaseFile());
        db.SQLExecute("create table pref (id integer,valeur varchar)");
        for (const auto& [id, v] : rows) {
            fw::DatabaseRecord rec;
            rec.IntegerColumn("id") = id;
            rec.Column("valeur") = v;
            db.InsertRecord("pref", rec);
        }
        db.SQLExecute("create table fichiers (id integer,chemin varchar,nom varchar)");
        // Id 2 goes in before id 1, so a palette loaded by row order would swap the first two
        // swatches. With withCouleurs false the table is absent altogether, which start() treats
        // differently from a table with few rows.
        if (withCouleurs) {
            db.SQLExecute("create table couleurs (id integer,valeur varchar)");
            db.SQLExecute("insert into couleurs values (2,'&h102030')");
            db.SQLExecute("insert into couleurs values (1,'&habcdef')");
        }
        // The App reads the file through its own connection, which sees the rows only once they
        // are committed.
        db.Commit();
    }
};

TEST_F(PrefsStore, FirstStartCreatesTheTablesAndEveryDefaultRow)
{
    start();
    auto db = open(file());
    EXPECT_EQ(schema(*db, "pref"), "CREATE TABLE pref (id integer,valeur varchar)");
    EXPECT_EQ(schema(*db, "fichiers"), "CREATE TABLE fichiers (id integer,chemin varchar,nom varchar)");
    EXPECT_EQ(schema(*db, "couleurs"), "CREATE TABLE couleurs (id integer,valeur varchar)");
    // Stored in ascending id order, and typed: id an integer, valeur a text.
    EXPECT_EQ(rows(*db, "select id,valeur from pref order by rowid"), prefRows(kPref));
    // rows() hands back texts, so the comparison above cannot tell the integer 1 from the text
    // '1'; typeof asks the database itself.
    EXPECT_EQ(rows(*db, "select count(*) from pref where typeof(id)='integer' and typeof(valeur)='text'")[0][0],
              "30");
    EXPECT_TRUE(rows(*db, "select * from fichiers").empty());
    std::vector<std::pair<int, QString>> couleurs;
    for (int i = 0; i < 12; ++i) couleurs.push_back({i + 1, kCouleurs[std::size_t(i)]});
    EXPECT_EQ(rows(*db, "select id,valeur from couleurs order by rowid"), prefRows(couleurs));

    expectEntriesMatch(kPref);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(app().paletteCouleur[i].ToText(), kCouleurs[std::size_t(i)]) << "swatch " << i + 1;
    EXPECT_EQ(app().paletteCouleur[5], fw::Color(255, 152, 0));
    EXPECT_TRUE(app().dbPref->IsConnected());
}

// The counts of 30 and 12 show that a start does not insert the defaults again, and rows 13 and 24
// that it does not put them back over changed values.
TEST_F(PrefsStore, ASecondStartAddsNothingAndLoadsWhatWasWritten)
{
    start();
    ASSERT_TRUE(::PrefsStore::ecrire(app(), 13, "false"));
    ASSERT_TRUE(::PrefsStore::ecrire(app(), 24, "2"));
    quit();

    start();
    auto db = open(file());
    EXPECT_EQ(rows(*db, "select count(*) from pref")[0][0], "30");
    EXPECT_EQ(rows(*db, "select count(*) from couleurs")[0][0], "12");
    EXPECT_EQ(app().preferences[12], "false");
    EXPECT_EQ(app().preferences[23], "2");
    EXPECT_EQ(::PrefsStore::lireEntier(app(), 24), 2);
    EXPECT_EQ(::PrefsStore::lire(app(), 27), "60");
    EXPECT_EQ(app().preferences[21], "");
    EXPECT_EQ(app().paletteCouleur[0], fw::Color(255, 0, 0));
}

TEST_F(PrefsStore, OlderFilesGetEveryMissingRowAndLoadById)
{
    struct Case {
        const char* what;
        std::vector<int> ids;  // rows present, in stored order
    };
    // Ids 1 to n, as in a file made when there were only n rows: upTo(23) lacks rows 24 to 30.
    const auto upTo = [](int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    };
    std::vector<int> reversed = upTo(30), noMiddle;
    std::reverse(reversed.begin(), reversed.end());
    for (int i : upTo(30))
        if (i != 8 && i != 17) noMiddle.push_back(i);
    const Case cases[] = {{"23 rows", upTo(23)}, {"24 rows", upTo(24)}, {"29 rows", upTo(29)},
                          {"rows 8 and 17 missing", noMiddle}, {"stored in reverse order", reversed}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a folder of its own making, as the previous one left a completed file
        // there.
        std::filesystem::remove_all(data());
        // Stored values of their own, so that a load by row order would put them at the wrong entries.
        std::vector<std::pair<int, QString>> stored;
        // In the reversed case the first stored row is 30, holding "v30"; entry 0 must still
        // receive "v1".
        for (int id : c.ids) stored.push_back({id, "v" + QString::number(id)});
        makeFile(stored);

        start();
        std::map<int, QString> expected;
        // Defaults first, then the stored texts over them: with 23 rows, row 23 is expected as
        // "v23" and row 24 as its default "1".
        for (const auto& [id, v] : kPref) expected[id] = v;
        for (const auto& [id, v] : stored) expected[id] = v;
        auto db = open(file());
        // Ordered by id because the stored order varies with the case: added rows need not lie at
        // their numeric place.
        const auto all = rows(*db, "select id,valeur from pref order by id");
        ASSERT_EQ(all.size(), 30u);
        for (const auto& row : all) EXPECT_EQ(row[1], expected[row[0].toInt()]) << "row " << row[0].toStdString();
        for (const auto& [id, v] : expected) EXPECT_EQ(app().preferences[id - 1], v) << "entry of row " << id;
        quit();

        start();  // already complete: nothing more
        EXPECT_EQ(rows(*open(file()), "select count(*) from pref")[0][0], "30");
        quit();
    }
}

TEST_F(PrefsStore, PaletteLoadsByIdAndAMissingTableIsMadeWithItsDefaults)
{
    makeFile(kPref);
    start();
    EXPECT_EQ(app().paletteCouleur[0], fw::Color(0xAB, 0xCD, 0xEF));  // "&habcdef": either case reads
    EXPECT_EQ(app().paletteCouleur[1], fw::Color(0x10, 0x20, 0x30));
    // The table exists with two rows only, and the third swatch stays black: missing swatches are
    // not filled in as missing pref rows are.
    EXPECT_EQ(app().paletteCouleur[2], fw::Color(0, 0, 0));
    quit();

    std::filesystem::remove_all(data());
    makeFile(kPref, false);
    start();
    expectEntriesMatch(kPref);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(app().paletteCouleur[i].ToText(), kCouleurs[std::size_t(i)]) << i + 1;
    // The defaults end at entry 11, so the next entry keeps its black.
    EXPECT_EQ(app().paletteCouleur[12], fw::Color(0, 0, 0));
    quit();
    auto db = open(file());
    EXPECT_EQ(rows(*db, "select count(*) from couleurs")[0][0], "12");
}

TEST_F(PrefsStore, AFileThatIsNoDatabaseLeavesTheDefaultsInMemoryOnly)
{
    // 46 is the length of the text, giving 4600 bytes with no database header, so opening fails on
    // the content and not because the file is absent or empty.
    writeAll(file(), QByteArray("not a database at all, just some bytes of text", 46).repeated(100));
    const QByteArray before = readAll(file());
    start();
    EXPECT_FALSE(app().dbPref->IsConnected());
    expectEntriesMatch(kPref);
    EXPECT_FALSE(::PrefsStore::ecrire(app(), 1, "&h000000"));
    EXPECT_EQ(app().preferences[0], "&h000000");  // the run still sees the change
    // lire asks the store and not the entries, so without a connection it gives an empty text even
    // though entry 0 has just changed.
    EXPECT_EQ(::PrefsStore::lire(app(), 1), "");
    quit();
    // Neither the start, the refused write nor the quit may touch a file the program could not
    // read.
    EXPECT_EQ(readAll(file()), before);
}

TEST_F(PrefsStore, WritingARowCommitsItAndKeepsItsPlace)
{
    start();
    ASSERT_TRUE(::PrefsStore::ecrire(app(), 8, "12.5"));
    EXPECT_FALSE(app().dbPref->InTransaction());
    // Another connection sees it at once, in the same stored place.
    auto db = open(file());
    const auto all = rows(*db, "select id,valeur from pref order by rowid");
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all[7], (std::vector<QString>{"8", "12.5"}));
    EXPECT_EQ(app().preferences[7], "12.5");
}

// Several rows in one call (the sonogram's settings at its press): each in its place and in memory, a row the
// file lacked inserted; rows that already hold their texts are not written again, so that a call changing
// nothing commits nothing (another connection sees no commit), and one changing a row does.
TEST_F(PrefsStore, SeveralRowsAreWrittenTogetherAndRowsHoldingTheirTextCommitNothing)
{
    start();
    auto autre = open(file());
    // Deleted behind the running App, whose entry for row 27 still holds "60": the write must look
    // at the file to find that the row is gone.
    autre->SQLExecute("delete from pref where id=27");
    ASSERT_TRUE(autre->Commit());
    // The data version changes when another connection commits, not for this connection's own
    // commits, so the delete above does not disturb the count and later changes come from the App.
    const std::int64_t avant = autre->DataVersion();
    ASSERT_GE(avant, 0);

    // Row 24 goes from "1" to "2" and row 30 from "15" to "9", row 25 already holds "15", and row
    // 27 has to be inserted.
    const std::vector<std::pair<int, QString>> reglages = {{24, "2"}, {25, "15"}, {27, "30"}, {30, "9"}};
    ASSERT_TRUE(::PrefsStore::ecrire(app(), reglages));
    EXPECT_FALSE(app().dbPref->InTransaction());
    expectEntriesMatch(reglages);
    EXPECT_NE(autre->DataVersion(), avant);
    const auto all = rows(*autre, "select id,valeur from pref order by rowid");
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(all[23], (std::vector<QString>{"24", "2"}));
    EXPECT_EQ(all[24], (std::vector<QString>{"25", "15"}));
    // With row 27 gone from the middle, row 30 moves up from index 29 to 28, and the new row 27
    // takes the last place.
    EXPECT_EQ(all[28], (std::vector<QString>{"30", "9"}));
    EXPECT_EQ(all.back(), (std::vector<QString>{"27", "30"})) << "the missing row is added";

    // The same texts again: nothing committed. A text differing only in its letters' case is another text.
    const std::int64_t apres = autre->DataVersion();
    ASSERT_TRUE(::PrefsStore::ecrire(app(), reglages));
    EXPECT_EQ(autre->DataVersion(), apres);
    // Row 22 goes from empty to "a", then to "A"; a comparison ignoring case would skip the second
    // write and leave the version unchanged.
    ASSERT_TRUE(::PrefsStore::ecrire(app(), 22, "a"));
    const std::int64_t minuscule = autre->DataVersion();
    ASSERT_TRUE(::PrefsStore::ecrire(app(), 22, "A"));
    EXPECT_NE(autre->DataVersion(), minuscule);
    EXPECT_EQ(rows(*autre, "select valeur from pref where id=22")[0][0], "A");
    EXPECT_EQ(app().preferences[21], "A");
}

TEST_F(PrefsStore, SwatchesAndCreatedProjectsAreWrittenAndKept)
{
    start();
    ASSERT_TRUE(::PrefsStore::ecrireCouleur(app(), 3, fw::Color(1, 2, 3)));
    EXPECT_EQ(app().paletteCouleur[2], fw::Color(1, 2, 3));
    // A name with a quote goes in as a bound value.
    ASSERT_TRUE(::PrefsStore::ajouterFichier(app(), "/home/x/L'air.orvalune", "L'air"));
    // A project opened is listed once however often it is opened, and not among those made.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(::PrefsStore::noterOuvert(app(), "/home/x/Ouvert"));
    quit();
    start();
    EXPECT_EQ(app().paletteCouleur[2], fw::Color(1, 2, 3));
    auto db = open(file());
    // Id 3 is swatch index 2. The unchanged count of 12 below shows that its row was updated and
    // not added a second time.
    EXPECT_EQ(rows(*db, "select id,valeur from couleurs where id=3")[0], (std::vector<QString>{"3", "&h010203"}));
    EXPECT_EQ(rows(*db, "select count(*) from couleurs")[0][0], "12");
    EXPECT_EQ(rows(*db, "select * from fichiers"),
              (std::vector<std::vector<QString>>{{"1", "/home/x/L'air.orvalune", "L'air"}}));
    EXPECT_EQ(rows(*db, "select * from ouverts"), (std::vector<std::vector<QString>>{{"/home/x/Ouvert"}}));
}

}  // namespace
