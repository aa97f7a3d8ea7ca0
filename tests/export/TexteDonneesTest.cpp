// The delimited-text export of a small project, byte for byte, for a table of chosen fields and separators:
// the header, each section's empty line and title, the rows built field by field, the values that are quoted,
// the sonogram pages of a project whose page length is not loaded yet, and the look-ups of attached functions,
// of a slide without picture and of a slide that is gone.

#include "export/TexteDonnees.h"

#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"

#include "framework/db/Database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

namespace {

// Builds a small project database from the schema functions, fills it by SQL and compares the
// lines that exportTexte::lignes returns for chosen keys and separators. ecrire() gathers the
// inputs with fixed names, version line and duration, so the results do not depend on the clock or
// on an open project. The table test covers the sections, two tests cover page lengths and a
// failing query, and the last needs no database because it checks the value helpers directly.
class TexteDonnees : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        db = std::make_unique<fw::Database>(std::filesystem::path(dossier.path().toStdString()) / "base");
        ASSERT_TRUE(db->CreateDatabaseFile());
        projet::InfoContexte ctx;
        ctx.utilisateur = "essai";
        // The tables have to exist before the rows below are inserted, and the annotation and
        // sonogram tables are added before the SQL that fills them.
        ASSERT_TRUE(projet::creerTables(*db));
        ASSERT_TRUE(projet::insererInfo(*db, ctx));
        ASSERT_TRUE(projet::insererLignesParDefaut(*db));
        ASSERT_TRUE(projet::addDbAnnotation(*db, 1));
        ASSERT_TRUE(projet::addDbAnnotation(*db, 2));
        ASSERT_TRUE(projet::addDbSonagramme(*db));
        // The slides already there are removed first so that ids 1 and 2 can be given again. The
        // rows are chosen for their odd values: a name with a semicolon, a comment with a line
        // break, a text with quotes and a function whose slide does not exist.
        for (const char* sql : {
                 "delete from diapositives",
                 // Slide 2 comes second by its start, whatever its id; it has no background picture.
                 "insert into diapositives (id,nom,image,debut,imageX,imageY,zoom,commentaire) values "
                 "(2,'B;b',0,10,5,-6,60,'deux\nlignes')",
                 "insert into diapositives (id,nom,image,debut,imageX,imageY,zoom,commentaire) values "
                 "(1,'A',7,0,0,0,50,'')",
                 "insert into images (id,nom,largeur,hauteur,fond) values (7,'fond.png',10,10,'true')",
                 "insert into d1 (id,type,nom,debut,fin,x,y,w,h,calque,image,rotation,texte) values "
                 "(57,'image','photo',75.5,80,10,20,30,40,3,7,-15,'')",
                 "insert into d2 (id,type,nom,debut,fin,x,y,w,h,calque,image,rotation,texte) values "
                 "(58,'imagePlus','p',11,12,1,2,3,4,1,8,0,'dit \"oui\"')",
                 "insert into sonagramme (id,type,nom,debut,fin,x,y,w,h,calque,image,rotation,texte) values "
                 "(59,'rectangle','r',1,2,512,100,20,30,1,0,0,'')",
                 "insert into curseur (id,date,x,y,largeur,hauteur,couleur,visible,interpole,transparence) values "
                 "(1,75.5,10,20,300,200,'&h00FF00','true','false',0)",
                 "insert into fonctions (id,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,x,y,"
                 "diapositive,annotation,couleurT,couleurF) values (1,4,'C','','',1,2,3,1.5,3,4,1,0,'&h000000','&hFFFFFF')",
                 // Attached to annotation 57 of slide 1, then to an annotation of a slide deleted since.
                 "insert into fonctions (id,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,x,y,"
                 "diapositive,annotation,couleurT,couleurF) values (2,13,'','','',0,0,0,2,5,6,1,57,'a','b')",
                 "insert into fonctions (id,fonction,valeurA,valeurB,valeurC,valeurD,valeurE,valeurF,debut,x,y,"
                 "diapositive,annotation,couleurT,couleurF) values (3,24,'','','',0,0,0,3,7,8,9,99,'c','d')",
             })
            ASSERT_TRUE(db->SQLExecute(QString::fromUtf8(sql))) << sql << db->ErrorMessage().toStdString();
        ASSERT_TRUE(db->Commit());
    }

    QStringList ecrire(const std::set<int>& cles, const QString& sep, int taillePage = 60)
    {
        exportTexte::Entrees e;
        e.db = db.get();
        e.separateur = sep;
        // The set is captured by value, so the predicate stays valid wherever e is copied.
        e.cle = [cles](int k) { return cles.count(k) > 0; };
        e.nomPaquet = QStringLiteral("Sonate.orvalune");
        e.cheminPaquet = QStringLiteral("/home/u/Sonate.orvalune");
        e.ligneVersion = QStringLiteral("Orvalune - 0.1.0 - 19/12/2026 16:00");
        // With the default page length of 60 this gives pages at 0, 60 and 120 s, the last one
        // incomplete.
        e.dureeMax = 125.3;
        e.taillePage = taillePage;
        auto l = exportTexte::lignes(e);
        EXPECT_TRUE(l);
        // A failed export has already been reported by EXPECT; the empty list avoids reading an
        // optional that holds nothing.
        return l ? *l : QStringList();
    }

    // Members are destroyed in reverse order, so the database goes before the directory that holds
    // its file is removed. Swapping the two declarations would reverse that.
    QTemporaryDir dossier;
    std::unique_ptr<fw::Database> db;
};

// Both ends belong to the range: plage(0, 6) holds seven keys. A start above the end gives an
// empty set.
std::set<int> plage(int de, int a)
{
    std::set<int> s;
    for (int k = de; k <= a; ++k) s.insert(k);
    return s;
}

TEST_F(TexteDonnees, EachChoiceOfFieldsAndSeparatorGivesItsLines)
{
    // These three lines come first whatever is ticked, even when no section follows.
    const QStringList entete{"Sonate.orvalune", "/home/u/Sonate.orvalune", "Orvalune - 0.1.0 - 19/12/2026 16:00"};
    const struct {
        const char* nom;
        // The section key alone writes the blank line, the title and one empty row per slide. A
        // slide without its date keeps the separator before the name, as in ";A". Keys 10 and 14
        // add nothing to the sonogram annotations, which have their own.
        std::set<int> cles;
        // The separator decides the quoting: B;b is quoted with a semicolon and left bare with a
        // tab.
        QString sep;
        // Times read as minutes, seconds and hundredths, so 75.5 gives 01:15:50. Function 2 shows
        // the start and place of annotation 57, not its own 2 and 5, 6. Function 3, whose slide 9
        // is gone, loses its start and both place fields altogether, so its row has 11 fields
        // against 14, and its slide name is empty.
        QStringList attendu;
    } cas[] = {
        {"nothing", {}, "\t", {}},
        {"names, the one holding the separator quoted", {0, 2}, ";", {"", "Diapositives", ";A", ";\"B;b\""}},
        {"every slide field",
         plage(0, 6),
         "\t",
         {"", "Diapositives", "00:00:00\tA\tfond.png\t0\t0\t50\t", "00:10:00\tB;b\t\t5\t-6\t60\t\"deux\nlignes\""}},
        {"slides without their fields", {0}, " - ", {"", "Diapositives", "", ""}},
        {"sonogram pages from the project's page length", {7, 8}, "\t",
         {"", "Sonagramme", "00:00:00", "01:00:00", "02:00:00"}},
        {"sonogram without its field", {7}, "\t", {"", "Sonagramme"}},
        {"slide annotations: kind, times, name with picture id, layer, picture, rotation",
         {9, 10, 11, 12, 15, 16, 20},
         ",",
         {"", "Annotations des diapositives", "- Annotations des diapositives : A",
          "image,01:15:50,01:20:00,photo 7,Calques 3,7,-15", "- Annotations des diapositives : B;b",
          "imagePlus,00:11:00,00:12:00,p,Calques 1,8,0"}},
        {"a text with quotes is quoted, its quotes doubled", {9, 30}, "\t",
         {"", "Annotations des diapositives", "- Annotations des diapositives : A", "\t",
          "- Annotations des diapositives : B;b", "\t\"dit \"\"oui\"\"\""}},
        {"sonogram annotations read their own keys", {37, 38, 42, 10, 14}, ";",
         {"", "Annotations du sonagramme", "rectangle;512;100;20;30"}},
        {"cursors", {65, 66, 67, 68}, "\t", {"", "Curseurs", "01:15:50\t10\t20\t300\t200\t&h00FF00"}},
        {"functions: own, attached, attached to a table that is gone",
         plage(72, 79),
         ";",
         {"", "Fonctions", "accord;00:01:50;C;;;1;2;3;3;4;A;0;&h000000;&hFFFFFF",
          ";01:15:50;;;;0;0;0;10;20;A;57;a;b", "Montage;;;;0;0;0;;99;c;d"}},
    };
    for (const auto& c : cas) {
        // The trace adds the case name to a failure, since all cases share the comparison below.
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ecrire(c.cles, c.sep), entete + c.attendu);
    }
}

TEST_F(TexteDonnees, APageLengthOfNoneWritesNoPageRows)
{
    // Row 103 of info is deleted and 0 is passed below, so neither the project nor memory supplies
    // a page length.
    ASSERT_TRUE(db->SQLExecute(QStringLiteral("delete from info where id=103")));
    // mid(3) skips the three heading lines; the section title is still written without rows.
    EXPECT_EQ(ecrire({7, 8}, QStringLiteral("\t"), 0).mid(3), (QStringList{"", "Sonagramme"}));
    // A page length in memory is the one taken.
    EXPECT_EQ(ecrire({7, 8}, QStringLiteral("\t"), 100).mid(3), (QStringList{"", "Sonagramme", "00:00:00", "01:40:00"}));
}

TEST_F(TexteDonnees, AFailedSectionQueryStopsTheExport)
{
    // With every key ticked, the missing table makes one section's query fail, and the result is
    // no lines at all instead of a partial list.
    ASSERT_TRUE(db->SQLExecute(QStringLiteral("drop table curseur")));
    // The inputs are built by hand because ecrire() expects the export to succeed.
    exportTexte::Entrees e;
    e.db = db.get();
    e.cle = [](int) { return true; };
    QString erreur;
    EXPECT_FALSE(exportTexte::lignes(e, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(TexteDonneesValeurs, SeparatorsKindsAndQuoting)
{
    // Choice 0 gives the tab character instead of its label; choice 3 uses the label's text as it
    // stands.
    EXPECT_EQ(exportTexte::separateur(0, QStringLiteral("TAB")), "\t");
    EXPECT_EQ(exportTexte::separateur(3, QStringLiteral(" - ")), " - ");
    // Quoting looks for the whole separator, so a lone hyphen in the next value does not trigger
    // it.
    EXPECT_EQ(exportTexte::champ(QStringLiteral("a - b"), QStringLiteral(" - ")), "\"a - b\"");
    EXPECT_EQ(exportTexte::champ(QStringLiteral("a-b"), QStringLiteral(" - ")), "a-b");
    EXPECT_EQ(exportTexte::champ(QStringLiteral("1,2;3,4"), QStringLiteral("\t")), "1,2;3,4");
    EXPECT_EQ(exportTexte::texteType(15), QString::fromUtf8("Prédicat d'accord"));
    // A kind without a text gives an empty string, even inside the range: 13 lies between kinds
    // that have one. This is why the row of function 2 above begins with a separator.
    EXPECT_EQ(exportTexte::texteType(13), "");
    EXPECT_EQ(exportTexte::texteType(25), "");
}

}  // namespace
