/*
 * Starts the program on a test data folder and checks the function database it leaves there: an
 * empty fonctions table and a forte table with one row per set class. The file is read through a
 * connection of its own, apart from the one the program holds. A run has to be ended with quit()
 * before the file is compared byte for byte or the folder is rebuilt. Whatever state forte is
 * found in, a start must bring it to the same 208 rows.
 */
#include "stores/StoresFixture.h"

#include "stores/FunctionsStore.h"

namespace {

using orvtest::StoresTest;

class FunctionsStore : public StoresTest {
protected:
    std::filesystem::path file() const { return data() / "fonctions"; }
};

TEST_F(FunctionsStore, FirstStartCreatesBothTablesWithTheWholeForteTable)
{
    start();
    ASSERT_TRUE(app().dbFonctions->IsConnected());
    auto db = open(file());
    // The whole creation text is compared, so even a changed space or column type fails here.
    EXPECT_EQ(schema(*db, "fonctions"), "CREATE TABLE fonctions (id integer,nom varchar)");
    EXPECT_EQ(schema(*db, "forte"), "CREATE TABLE forte(name varchar,primeForm varchar,icVector varchar,"
                                    "invariance varchar,zMate varchar)");
    EXPECT_TRUE(rows(*db, "select * from fonctions").empty());
    EXPECT_EQ(rows(*db, "select count(*), count(distinct primeForm) from forte")[0],
              (std::vector<QString>{"208", "208"}));
    // The first character of the name is enough for the size, since sizes run from 3 to 9.
    EXPECT_EQ(rows(*db, "select cast(substr(name,1,1) as integer) n, count(*) from forte group by n order by n"),
              (std::vector<std::vector<QString>>{{"3", "12"}, {"4", "29"}, {"5", "38"}, {"6", "50"},
                                                 {"7", "38"}, {"8", "29"}, {"9", "12"}}));
    // The lookups of the function palette, through the application's own connection.
    const std::pair<const char*, std::vector<QString>> lookups[] = {
        {"0124568910", {"9-12", "0124568910", "666963", "3,3", ""}},
        {"023679", {"6-Z29", "023679", "224232", "1,1", "6-Z50"}},
        {"0123456810", {"9-6", "0123456810", "686763", "1,1", ""}},
        {"0146", {"4-Z15", "0146", "111111", "1,0", "4-Z29"}},
    };
    for (const auto& [form, row] : lookups) {
        // The form is quoted as text: taken as a number, 0146 would lose its leading 0.
        const auto found =
            rows(*app().dbFonctions, QStringLiteral("select * from forte where primeForm = '%1'").arg(form));
        ASSERT_EQ(found.size(), 1u) << form;
        EXPECT_EQ(found[0], row) << form;
    }
}

TEST_F(FunctionsStore, ASecondStartLeavesTheFileUntouched)
{
    start();
    // The run ends before the file is read, so that its connection is closed and the bytes are
    // settled.
    quit();
    const QByteArray before = readAll(file());
    start();
    quit();
    // Comparing bytes also catches a start that writes the same rows again, because SQLite counts
    // changes in the file's header.
    EXPECT_EQ(readAll(file()), before);
}

// The cut-short case already holds 3-1 and 3-2, so adding the full list without clearing would
// give 210 rows and 3-1 twice.
TEST_F(FunctionsStore, AnIncompleteTableIsFilledAgain)
{
    struct Case {
        const char* what;
        const char* setup;  // run on a file that has the table fonctions
    };
    const Case cases[] = {
        {"no forte table", ""},
        {"empty forte", "create table forte(name varchar,primeForm varchar,icVector varchar,invariance varchar,"
                        "zMate varchar)"},
        {"first start cut short",
         "create table forte(name varchar,primeForm varchar,icVector varchar,invariance varchar,zMate varchar);"
         "insert into forte values ('3-1','012','210000','1,1','');"
         "insert into forte values ('3-2','013','111000','1,0','')"},
        {"rows twice", "create table forte(name varchar,primeForm varchar,icVector varchar,invariance varchar,"
                       "zMate varchar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        {
            // The block closes this connection before start() opens the same file.
            fw::Database db(file());
            ASSERT_TRUE(db.CreateDatabaseFile());
            db.SQLExecute("create table fonctions (id integer,nom varchar)");
            if (*c.setup) {
                ASSERT_TRUE(db.SQLExecute(c.setup));
            }
            // This case's setup text only creates the table; its rows are filled in and doubled
            // here, giving 416 rows but still 208 distinct forms, so the total count is what
            // reveals them.
            if (std::string(c.what) == "rows twice") {
                // The leading :: is needed because the fixture class of the same name hides the
                // global one here.
                ASSERT_TRUE(::FunctionsStore::remplirForte(db));
                db.SQLExecute("insert into forte select * from forte");
            }
            db.Commit();
        }
        start();
        auto db = open(file());
        EXPECT_EQ(rows(*db, "select count(*), count(distinct primeForm) from forte")[0],
                  (std::vector<QString>{"208", "208"}));
        EXPECT_EQ(rows(*db, "select count(*) from forte where name='3-1'")[0][0], "1");
        // Ends the run before the next case deletes the data folder.
        quit();
    }
}

}  // namespace
