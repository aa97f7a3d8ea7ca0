// What a new project database holds once created: the settings rows of `info` and the default rows of the
// other tables.

#include "support/TestEnv.h"

#include "model/ProjectDefaultRows.h"
#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"

#include "framework/core/Date.h"
#include "framework/db/Database.h"

#include <QRegularExpression>
#include <QString>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Creates project databases in a scratch folder and compares the rows that insererInfo and
// insererLignesParDefaut write with expected values. The settings list pairs each id with a fixed
// text or a starred rule, which the tests resolve against the run: sound file name, account, date,
// generated number. nouvelleBase comes first in most tests, because the insert functions need the
// tables to exist; infos and compte then read the rows back. Further tests vary the context,
// provoke a failure and roll it back, and add the later rows an older project lacks.
struct LigneAttendue {
    int id;
    const char* valeur;  // the fixed default, or "*<rule>" for a value that depends on the run
};

// Every settings row with its documented default.
const std::vector<LigneAttendue> kInfo = {
    {1, "1"},
    {2, "120"},
    {3, "false"},
    {4, "0"},
    {5, "*NomSon"},
    {6, "0"},
    {7, "0"},
    {8, "0"},
    {9, "0"},
    {10, "true"},
    {11, "false"},
    {12, "1"},
    {13, "false"},
    {14, "true"},
    {15, "true"},
    {16, "true"},
    {17, "false"},
    {18, "false"},
    {19, "0"},
    {20, "0"},
    {21, "0"},
    {22, "5"},
    {23, "*Chemin"},
    {24, "0"},
    {25, "*MLA"},
    {26, "true"},
    {27, "false"},
    {28, "false"},
    {29, "false"},
    {30, "false"},
    {31, "false"},
    {32, "false"},
    {33, "0"},
    {34, "0"},
    {35, "0"},
    {36, "0"},
    {37, "0"},
    {38, "0"},
    {39, "true"},
    {40, "0"},
    {41, ""},
    {42, "false"},
    {43, "false"},
    {44, "*Noir"},
    {45, "false"},
    {46, "100"},
    {47, "true"},
    {48, "false"},
    {49, "false"},
    {50, "true"},
    {51, "*Date"},
    {52, "*Date"},
    {53, "*Utilisateur"},
    {54, ""},
    {55, ""},
    {56, ""},
    {57, ""},
    {58, ""},
    {59, ""},
    {60, ""},
    {61, "*TailleSon"},
    {62, "*NomSon"},
    {63, "0"},
    {64, "false"},
    {65, "false"},
    {66, "false"},
    {67, "false"},
    {68, "false"},
    {69, "true"},
    {70, "*Plus"},
    {71, "*Plus"},
    {72, "0"},
    {73, "*Numero"},
    {74, "false"},
    {75, "false"},
    {76, "false"},
    {77, "true"},
    {78, "true"},
    {79, "true"},
    {80, "true"},
    {81, "true"},
    {82, "true"},
    {83, "true"},
    {84, "true"},
    {85, "false"},
    {86, "0"},
    {87, "0"},
    {88, "true"},
    {89, "0"},
    {90, "*Version"},
    {91, ""},
    {92, "false"},
    {93, "true"},
    {94, "false"},
    {95, "true"},
    {96, "false"},
    {97, "false"},
    {98, "*Plus"},
    {99, "false"},
    {100, ""},
    {101, "true"},
    {102, "false"},
    {103, "60"},
    {104, "0"},
    {105, "0"},
    {106, "true"},
    {107, "false"},
    {108, "true"},
    {109, "0"},
    {110, "false"},
    {111, "true"},
    {112, "false"},
};

// GoogleTest prints a std::string as readable text when a comparison fails, so values go through
// this before being compared.
std::string s(const QString& t) { return t.toStdString(); }

class ProjectDefaultsTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        // The database files are created directly in this folder, so it has to exist before any
        // test opens one.
        std::filesystem::create_directories(scratch());
    }

    // A new database holding the tables; filled when asked.
    std::unique_ptr<fw::Database> nouvelleBase(const char* nom = "base") {
        // The name lets one test hold two databases side by side, as the project number test does.
        auto db = std::make_unique<fw::Database>(scratch() / nom);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the ASSERT
        // macros.
        EXPECT_TRUE(db->CreateDatabaseFile());
        EXPECT_TRUE(projet::creerTables(*db)) << s(db->ErrorMessage());
        return db;
    }

    // Reads the settings table into a map from id to text. Each row is checked on the way, since
    // the map itself would hide a repeated id or a value stored with another type.
    std::map<int, QString> infos(fw::Database& db) {
        std::map<int, QString> out;
        auto rs = db.SQLSelect("select id, valeur from info");
        EXPECT_TRUE(rs);
        // The result is tested again here because the failed EXPECT above does not stop the
        // function.
        for (; rs && !rs->EOF_(); rs->MoveNext()) {
            const int id = rs->IdxField(1).IntegerValue();
            // Must run before the assignment below, which would silently replace the earlier value
            // of a repeated id.
            EXPECT_FALSE(out.count(id)) << "row " << id << " twice";
            // Settings are text whatever they mean: a count is stored as "120" and a flag as
            // "false", never as a number or a boolean.
            EXPECT_TRUE(rs->IdxField(2).Value().IsText()) << "row " << id << " is not text";
            out[id] = rs->IdxField(2).StringValue();
        }
        return out;
    }

    // Returns -1 when the query itself fails, so a missing table can be told from an empty one,
    // which gives 0. The failure test relies on that difference.
    int compte(fw::Database& db, const QString& table) {
        auto rs = db.SQLSelect("select count(*) from " + table);
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    }

    // The date, the user and the file number are left unset on purpose, so insererInfo has to work
    // them out itself; tests that need fixed ones set them on the returned copy. The accent and
    // the degree sign in the file name also check that text outside ASCII survives storage.
    static projet::InfoContexte contexte() {
        projet::InfoContexte ctx;
        ctx.fsonName = QString::fromUtf8("Prélude n°1.wav");
        ctx.fsonTaille = "352844";
        ctx.fsonChemin = "/home/u/Musique/Prélude n°1.wav";
        ctx.importSon = false;
        ctx.versionMajeure = 2;
        ctx.versionMineure = 1;
        ctx.versionCorrective = 0;
        return ctx;
    }
};

// Works out the expected account name separately from the tested code. The password database is
// asked first for the real user id, and USER serves only when that id has no entry there.
QString nomDuCompte() {
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::fromLocal8Bit(qgetenv("USER"));
}

TEST_F(ProjectDefaultsTest, InfoHoldsEveryDocumentedRowOnceWithItsDefault) {
    auto db = nouvelleBase();
    // Taken before and after the insertion, so that the stored creation date can be checked
    // against a window instead of an exact moment.
    const fw::Date avant = fw::Date::Now();
    const projet::InfoContexte ctx = contexte();
    ASSERT_TRUE(projet::insererInfo(*db, ctx)) << s(db->ErrorMessage());
    const fw::Date apres = fw::Date::Now();

    const auto rows = infos(*db);
    // 112 listed rows less the three marked *Plus (70, 71 and 98) make 109. The count also catches
    // rows with ids that are not listed, which the loop below would not notice.
    EXPECT_EQ(rows.size(), 109u);
    for (const auto& l : kInfo) {
        const QString attendu = QString::fromUtf8(l.valeur);
        const auto it = rows.find(l.id);
        // These rows have to be absent altogether; an empty value would be a failure too.
        if (attendu == "*Plus") {
            EXPECT_EQ(it, rows.end()) << "row " << l.id << " is the creation chain's";
            continue;
        }
        // Has to stop the test on a missing row, because the next line dereferences the iterator.
        ASSERT_NE(it, rows.end()) << "row " << l.id;
        const QString v = it->second;
        // The star is what marks a rule, so a fixed default in the list can never begin with one.
        if (!attendu.startsWith('*')) {
            EXPECT_EQ(s(v), s(attendu)) << "row " << l.id;
        } else if (attendu == "*NomSon") {
            EXPECT_EQ(v, ctx.fsonName) << "row " << l.id;
        } else if (attendu == "*TailleSon") {
            EXPECT_EQ(v, "352844");
        } else if (attendu == "*Chemin") {
            EXPECT_EQ(v, ctx.fsonChemin);
        } else if (attendu == "*MLA") {
            EXPECT_EQ(v, "false");
        } else if (attendu == "*Noir") {
            EXPECT_EQ(v, "&h000000");
        } else if (attendu == "*Utilisateur") {
            EXPECT_EQ(v, nomDuCompte());
            EXPECT_FALSE(v.isEmpty());
        } else if (attendu == "*Version") {
            EXPECT_EQ(v, "210");
        } else if (attendu == "*Date") {
            // A date text that reads back to the moment of creation.
            fw::Date d;
            ASSERT_TRUE(d.setSQLDateTime(v)) << s(v);
            // The stored text has whole seconds only. A project created at 10:00:05.4, with the
            // first reading at 10:00:05.3, is stored as 10:00:05, so the lower bound has to be
            // rounded down as well.
            EXPECT_GE(d.TotalSeconds(), std::floor(avant.TotalSeconds()));
            EXPECT_LE(d.TotalSeconds(), apres.TotalSeconds());
        } else if (attendu == "*Numero") {
            // Fourteen digits of date and time followed by five random ones.
            EXPECT_TRUE(QRegularExpression("^[0-9]{19}$").match(v).hasMatch()) << s(v);
        } else {
            // A starred value without a branch above fails here instead of passing unchecked, so a
            // new rule in the list needs its own branch.
            ADD_FAILURE() << "no rule for row " << l.id;
        }
    }
    // Both rows come from a single reading of the clock; two readings could differ when a second
    // ticks over between them.
    EXPECT_EQ(rows.at(51), rows.at(52));
}

TEST_F(ProjectDefaultsTest, RunDependentRowsFollowTheContext) {
    struct Cas {
        bool importSon, MLA;
        const char* row23;
        const char* row25;
    };
    // The two flags act independently: importSon empties row 23, which otherwise holds the sound's
    // path, and MLA goes straight into row 25. The four cases cover every combination.
    const Cas cas[] = {
        {true, false, "", "false"},
        {false, false, "/home/u/Musique/Prélude n°1.wav", "false"},
        {true, true, "", "true"},
        {false, true, "/home/u/Musique/Prélude n°1.wav", "true"},
    };
    for (const Cas& c : cas) {
        projet::InfoContexte ctx = contexte();
        ctx.importSon = c.importSon;
        ctx.MLA = c.MLA;
        // The message prints both flags as digits, so "10" means importSon set and MLA clear.
        EXPECT_EQ(s(projet::valeurInfoParDefaut(23, ctx)), c.row23) << c.importSon << c.MLA;
        EXPECT_EQ(s(projet::valeurInfoParDefaut(25, ctx)), c.row25) << c.importSon << c.MLA;
    }

    // What the caller fixes is written as given: one date for 51 and 52, the author, the number.
    projet::InfoContexte ctx = contexte();
    ctx.date = fw::Date(2026, 3, 5, 14, 7, 9);
    ctx.utilisateur = "Ann O'Tator";  // quotes and all: bound, never composed
    // Seventeen digits, where a generated number has nineteen, so a value made up in place of this
    // one could not pass.
    ctx.numFichier = "20260305140709123";
    auto db = nouvelleBase();
    ASSERT_TRUE(projet::insererInfo(*db, ctx));
    const auto rows = infos(*db);
    EXPECT_EQ(s(rows.at(51)), "2026-03-05 14:07:09");
    EXPECT_EQ(rows.at(52), rows.at(51));
    EXPECT_EQ(s(rows.at(53)), "Ann O'Tator");
    EXPECT_EQ(s(rows.at(73)), "20260305140709123");

    // The version joins its numbers as written; rows 70, 71 and 98 are not written here.
    EXPECT_EQ(s(projet::texteVersion(1, 2, 10)), "1210");
    // Callers can ask which ids the creation writes: the rows left to later steps answer false, as
    // does 113, one past the last id.
    EXPECT_FALSE(projet::infoEcriteALaCreation(70));
    EXPECT_FALSE(projet::infoEcriteALaCreation(98));
    EXPECT_FALSE(projet::infoEcriteALaCreation(113));
    EXPECT_TRUE(projet::infoEcriteALaCreation(112));
    // Ids without a default, whether left to a later step like 98 or outside the range like 0,
    // give an empty text and not an error.
    EXPECT_EQ(s(projet::valeurInfoParDefaut(98, ctx)), "");
    EXPECT_EQ(s(projet::valeurInfoParDefaut(0, ctx)), "");
}

TEST_F(ProjectDefaultsTest, ProjectNumbersNeverCollide) {
    // 1 November and 11 January at 10:05:07 gave the same digits with the old unpadded form.
    const QString a = projet::numeroProjet(fw::Date(2024, 11, 1, 10, 5, 7));
    // Month and day are padded to two digits: 1 November gives 20241101 and 11 January 20240111,
    // where the unpadded form gives 2024111 for both.
    const QString b = projet::numeroProjet(fw::Date(2024, 1, 11, 10, 5, 7));
    // Only the first fourteen digits can be foretold; the random ones follow.
    EXPECT_TRUE(a.startsWith("20241101100507")) << s(a);
    EXPECT_TRUE(b.startsWith("20240111100507")) << s(b);

    // Many projects within one second.
    const fw::Date meme(2026, 12, 19, 1, 2, 3);
    std::set<QString> vus;
    // The same date is passed each time, so only the random part can make the numbers differ.
    for (int i = 0; i < 200; ++i) {
        const QString n = projet::numeroProjet(meme);
        EXPECT_TRUE(QRegularExpression("^[0-9]{19}$").match(n).hasMatch()) << s(n);
        vus.insert(n);
    }
    // 200 draws form 19900 pairs, so about 0.2 repeats are to be expected among 100000 values.
    // Allowing five keeps chance from failing the test, while a constant ending would leave a
    // single value in the set.
    EXPECT_GE(vus.size(), 195u);  // random part: a repeat in 200 draws of 100000 is rare, never back to back

    // Two whole creations back to back (the same second as a rule) get different numbers in row 73.
    auto db1 = nouvelleBase("base1");
    auto db2 = nouvelleBase("base2");
    ASSERT_TRUE(projet::insererInfo(*db1, contexte()));
    ASSERT_TRUE(projet::insererInfo(*db2, contexte()));
    EXPECT_NE(infos(*db1).at(73), infos(*db2).at(73));
    // The first ten characters of the stored date are its yyyy-mm-dd part.
    EXPECT_EQ(infos(*db1).at(51).left(10), fw::Date::Now().SQLDate());
}

TEST_F(ProjectDefaultsTest, AccountNameComesFromTheSystem) {
    EXPECT_EQ(projet::nomUtilisateur(), nomDuCompte());
    projet::InfoContexte ctx;
    // An empty context gets its user from the same system lookup.
    EXPECT_EQ(projet::completerContexte(ctx).utilisateur, nomDuCompte());
}

TEST_F(ProjectDefaultsTest, DefaultRowsOfTheOtherTables) {
    auto db = nouvelleBase();
    ASSERT_TRUE(projet::insererLignesParDefaut(*db)) << s(db->ErrorMessage());

    {
        auto rs = db->SQLSelect("select * from diapositives");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Field("id").IntegerValue(), 1);
        EXPECT_EQ(s(rs->Field("nom").StringValue()), "Diapositive n\u00B01");
        EXPECT_EQ(s(rs->Field("couleurFond").StringValue()), "&hFFFFFF");
        EXPECT_EQ(rs->Field("imageVisible").Value(), fw::Variant(false));
        EXPECT_EQ(rs->Field("image").IntegerValue(), 0);
        // The type is checked apart from the value, because an integer 0 would also read as 0.0.
        EXPECT_EQ(rs->Field("debut").Value().Type(), fw::Variant::TypeDouble);
        EXPECT_EQ(rs->Field("debut").DoubleValue(), 0.0);
        for (const char* c : {"imageX", "imageY", "imageW", "imageH", "imageWo", "imageHo"}) {
            // A null reads as 0 through IntegerValue, as contraste shows below, so the number
            // alone would not prove that the column was written.
            EXPECT_FALSE(rs->Field(c).IsNull()) << c;
            EXPECT_EQ(rs->Field(c).IntegerValue(), 0) << c;
        }
        EXPECT_EQ(rs->Field("zoom").IntegerValue(), 50);
        EXPECT_EQ(rs->Field("verouillage").Value(), fw::Variant(false));
        EXPECT_FALSE(rs->Field("commentaire").IsNull());
        EXPECT_EQ(s(rs->Field("commentaire").StringValue()), "");
        // The one column of this row checked to be null; readers still get 0 from it.
        EXPECT_TRUE(rs->Field("contraste").IsNull());
        EXPECT_EQ(rs->Field("contraste").IntegerValue(), 0);
    }
    {
        auto rs = db->SQLSelect("select id, nom, visible from calques order by rowid");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 5);
        // The rows come in insertion order, so k checks both that the ids run from 1 without gaps
        // and that they were written in that order.
        for (int k = 1; !rs->EOF_(); rs->MoveNext(), ++k) {
            EXPECT_EQ(rs->IdxField(1).IntegerValue(), k);
            EXPECT_EQ(s(rs->IdxField(2).StringValue()), "Calque n\u00B0" + std::to_string(k));
            EXPECT_EQ(rs->IdxField(3).Value(), fw::Variant(true));
        }
    }
    {
        auto rs = db->SQLSelect("select * from fonctionGlobale order by rowid");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 50);
        for (int k = 1; !rs->EOF_(); rs->MoveNext(), ++k) {
            EXPECT_EQ(rs->Field("id").IntegerValue(), k);
            EXPECT_EQ(s(rs->Field("couleurT").StringValue()), "&hFF0000");
            EXPECT_EQ(rs->Field("fondAc").Value(), fw::Variant(false));
            EXPECT_EQ(s(rs->Field("couleurF").StringValue()), "&hDCDCDC");
            // False for ids 26 to 30 only: 25 and 31 are both true, which pins down each end of
            // the range.
            EXPECT_EQ(rs->Field("formeAc").Value(), fw::Variant(k < 26 || k > 30)) << k;
            EXPECT_EQ(rs->Field("forme").IntegerValue(), 1);
            EXPECT_EQ(rs->Field("taille").IntegerValue(), 50);
            EXPECT_EQ(rs->Field("transparence").IntegerValue(), 100);
            EXPECT_EQ(rs->Field("tailleSona").IntegerValue(), 50);
        }
    }
    {
        auto rs = db->SQLSelect("select id, visible from fctVisible order by rowid");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 50);
        for (int k = 1; !rs->EOF_(); rs->MoveNext(), ++k) {
            EXPECT_EQ(rs->IdxField(1).IntegerValue(), k);
            EXPECT_EQ(rs->IdxField(2).Value(), fw::Variant(true));
        }
    }
    {
        // Nine rows alike but for the id, every column written.
        auto rs = db->SQLSelect("select * from graphiques order by rowid");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 9);
        // Holds columns 2 to 14, since the id is checked apart. Column c is at index c - 2, so the
        // last, column 14, is at index 12.
        const std::vector<fw::Variant> attendu = {true, QString("&hFF0000"), 100, 1, false, 0, 2, true, true, true,
                                                  0, QString("tout"), QString("")};
        for (int k = 1; !rs->EOF_(); rs->MoveNext(), ++k) {
            EXPECT_EQ(rs->IdxField(1).IntegerValue(), k);
            for (int c = 2; c <= 14; ++c) {
                EXPECT_FALSE(rs->IdxField(c).IsNull()) << "row " << k << " column " << c;
                EXPECT_EQ(rs->IdxField(c).Value(), attendu[c - 2]) << "row " << k << " column " << c;
                // The type is compared as well, so that a flag stored as the number 1 is caught.
                EXPECT_EQ(rs->IdxField(c).Value().Type(), attendu[c - 2].Type()) << "row " << k << " column " << c;
            }
        }
    }
    {
        auto rs = db->SQLSelect("select * from fctAvancees where id=0");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        // This table has one row under id 0, unlike the others, whose ids start at 1. The total
        // shows that there is no second row beside it.
        EXPECT_EQ(compte(*db, "fctAvancees"), 1);
        const bool attendu[] = {true, false, false, true, true, false, false, true, false, false};
        // Columns 2 to 11 are varA to varJ, of which varA, varD, varE and varH are true.
        for (int c = 2; c <= 11; ++c) EXPECT_EQ(rs->IdxField(c).Value(), fw::Variant(attendu[c - 2])) << c;
    }
    {
        auto rs = db->SQLSelect("select * from sonaListe");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        // The id is part of this list, so column c is at index c - 1, not c - 2 as for graphiques.
        const std::vector<fw::Variant> attendu = {1, QString("Sonagramme 1"), 0, 1, 10, 15, 60, 0, false};
        for (int c = 1; c <= 9; ++c) {
            EXPECT_EQ(rs->IdxField(c).Value(), attendu[c - 1]) << c;
            EXPECT_EQ(rs->IdxField(c).Value().Type(), attendu[c - 1].Type()) << c;
        }
    }
    // A count of 0 also proves that the table exists, since a missing one gives -1. info is among
    // them because insererLignesParDefaut leaves the settings to insererInfo.
    for (const char* vide : {"marqueurs", "images", "fonctions", "curseur", "guides", "library", "copie", "medias",
                             "rapports", "supprImage", "postit", "espace", "multimedia", "info"})
        EXPECT_EQ(compte(*db, vide), 0) << vide;
}

// Rows 1 and 22 have to equal the highest slide and layer ids, here 1 and 5. Two separate
// functions write the settings and the rows, so a change to the default rows has to be matched in
// the settings.
TEST_F(ProjectDefaultsTest, CountersMatchTheRowsCreated) {
    auto db = nouvelleBase();
    ASSERT_TRUE(projet::insererInfo(*db, contexte()));
    ASSERT_TRUE(projet::insererLignesParDefaut(*db));
    const auto rows = infos(*db);
    auto plusGrand = [&](const char* t) {
        auto rs = db->SQLSelect(QString("select max(id) from ") + t);
        // A failed query gives -1, which matches neither counter.
        return rs ? rs->IdxField(1).IntegerValue() : -1;
    };
    EXPECT_EQ(rows.at(1).toInt(), plusGrand("diapositives"));
    EXPECT_EQ(rows.at(22).toInt(), plusGrand("calques"));
    for (int counter : {6, 9, 20, 21, 24, 38, 72, 87, 89}) EXPECT_EQ(s(rows.at(counter)), "0") << counter;
}

TEST_F(ProjectDefaultsTest, AMissingTableFailsWithTheDatabaseError) {
    auto db = std::make_unique<fw::Database>(scratch() / "base");
    ASSERT_TRUE(db->CreateDatabaseFile());
    // The file exists but has no tables, so the very first insertion fails.
    EXPECT_FALSE(projet::insererInfo(*db, contexte()));
    EXPECT_TRUE(db->Error());
    EXPECT_TRUE(db->ErrorMessage().contains("info")) << s(db->ErrorMessage());

    // Every table but graphiques: the rows before it are in, the failure names it, nothing after it is written.
    for (const QString& t : projet::tablesDuProjet()) {
        if (t != "graphiques") {
            ASSERT_TRUE(projet::creerTable(*db, t));
        }
    }
    EXPECT_FALSE(projet::insererLignesParDefaut(*db));
    EXPECT_TRUE(db->ErrorMessage().contains("graphiques")) << s(db->ErrorMessage());
    EXPECT_EQ(compte(*db, "fctVisible"), 50);
    // Both tables exist and are merely empty, which is why 0 is expected here and not -1.
    EXPECT_EQ(compte(*db, "fctAvancees"), 0);
    EXPECT_EQ(compte(*db, "sonaListe"), 0);
    // The caller drops the half-made project: nothing was committed.
    EXPECT_TRUE(db->InTransaction());
    ASSERT_TRUE(db->Rollback());
    // SQLite includes table creation in the transaction, so the rollback removes the tables along
    // with their rows and the count itself fails.
    EXPECT_EQ(compte(*db, "fctVisible"), -1);
}

TEST_F(ProjectDefaultsTest, UpgradeRowsOfAnOlderProject) {
    // The opening adds the rows 89..112 an older project lacks, each with its default.
    auto db = nouvelleBase();
    projet::InfoContexte ctx = contexte();
    // insererLigneInfo writes whatever id it is given, even 98, which the creation leaves out.
    for (int id = 89; id <= 112; ++id) ASSERT_TRUE(projet::insererLigneInfo(*db, id, projet::valeurInfoParDefaut(id, ctx)));
    const auto rows = infos(*db);
    // 112 - 89 + 1 = 24 rows, with 98 included.
    ASSERT_EQ(rows.size(), 24u);
    for (const auto& l : kInfo) {
        if (l.id < 89) continue;
        const QString attendu = QString::fromUtf8(l.valeur);
        const std::string v = s(rows.at(l.id));
        if (attendu == "*Version") {
            EXPECT_EQ(v, "210");
        } else if (attendu == "*Plus") {
            // Only 98 comes here, as 70 and 71 lie below the range; it is present but empty, while
            // in a new project it is absent.
            EXPECT_EQ(v, "") << l.id;
        } else {
            EXPECT_EQ(v, s(attendu)) << l.id;
        }
    }
}

}  // namespace
