// The writers of the ML Annotation import on a project of their own, read back by the sqlite3 program: the
// 46 columns each annotation writer gives its row, the page slide writer's fitting, the cursors, the layers
// and their counters, and the pictures the picture writers store.

#include "support/MLAFixture.h"
#include "support/ProjectFixtures.h"

#include "import/MLAEcriture.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/graphics/Picture.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class MLAEcriture : public orvtest::AppDemarreeTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the project is created in the scratch folder of
        // the started application.
        AppDemarreeTest::SetUp();
        paquet = scratch() / "Essai.orvalune";
        // A fatal failure inside the helper would only leave the helper. The macro passes it on,
        // so SetUp ends and the test body does not run on a missing project.
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(paquet));
    }
    // Rows of a query as the sqlite3 program prints them, one per line, columns joined by "|".
    QString sqlite(const QString& sql)
    {
        // The sqlite3 program opens the base through its own connection and sees committed rows
        // only. Each call therefore also ends the open transaction, and a later Rollback cannot
        // undo what came before it.
        app().dbProjet->Commit();
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), QStringLiteral("|"),
                                            orvtest::q(paquet / "base"), sql});
        // False covers both a program that could not start and one still running after ten
        // seconds.
        EXPECT_TRUE(p.waitForFinished(10000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // Each call returns a fresh set, so a test changes a few fields and calls it again to drop
    // them. The two transparencies differ, 80 and 95, to show which one a writer stored.
    mla::Arguments args()
    {
        mla::Arguments a;
        a.taille = 12;
        a.x = 200;
        a.y = 100;
        a.w = 100;
        a.h = 50;
        a.debut = 0.5;
        a.fin = -1.0;
        a.couleurFond = QStringLiteral("&hFF0000");
        a.couleurPlume = QStringLiteral("&h0000FF");
        a.epaisseur = 3;
        a.transparenceFond = 80;
        a.transparencePlume = 95;
        a.calque = 2;
        a.table = QStringLiteral("d1");
        return a;
    }
    fs::path paquet;
    // The writers fill this in when they fail. It is not cleared between calls, so a test that
    // compares reasons has to reset it itself.
    mla::Echec echec;
};

TEST_F(MLAEcriture, WriterRowsAsA46ColumnTablePerKind)
{
    // The source is far larger than the item's box, which tells the size kept in the images table
    // (800 by 600) from that of the stored picture.
    orvtest::ecrireImage(scratch() / "motif.png", 800, 600, QColor(250, 200, 40));
    int id = 0;
    mla::Arguments a = args();
    ASSERT_TRUE(mla::MLAaddRectangle(a, 1, id, echec));
    // Text shown at its size; a nearly solid pen over a nearly invisible fill is an outline.
    a.texte = QStringLiteral("Thème");
    a.transparenceFond = 10;
    ASSERT_TRUE(mla::MLAaddCercle(a, 1, id, echec));
    a = args();
    ASSERT_TRUE(mla::MLAaddDemiCercle(a, -1, 0, id, echec));
    // A thickness of 0 is written as 1 in the line's row.
    a.epaisseur = 0;
    ASSERT_TRUE(mla::MLAaddLigne(a, 0, 0, id, echec));
    a = args();
    a.x = 428;
    a.y = 250;
    a.epaisseur = 8;
    a.transparenceFond = 25;
    ASSERT_TRUE(mla::MLAaddImageAnno(a, orvtest::q(scratch() / "motif.png"), 0, id, echec));
    a = args();
    a.x = 300;
    a.y = 250;
    a.w = 500;
    a.h = 300;
    // A pen colour of its own lets the pixel checks below recognise the drawn line.
    a.couleurPlume = QStringLiteral("&h00AA00");
    // The points are slide positions, while the row adds 128 to x: 300 becomes 428. The width is
    // 500 - 300 plus 10, the height 300 - 250 plus 10, hence 210 by 60.
    ASSERT_TRUE(mla::MLAaddDessin(a, {QPointF(300, 250), QPointF(500, 300)}, 0, id, echec))
        << echec.raison.toStdString();
    // Each writer puts the id of its new row here; six calls on an empty table end at 6.
    EXPECT_EQ(id, 6);

    // id|nom|affichNom|x|y|w|h|debut|fin|type|couleurFond|couleurBord|tailleBord|arrondi|rotation|transparence|
    // police|tailletexte|texteGras|texteItalic|texteSouligne|fondTransp|visible|calque|niveau|zoom|image|
    // verouillage|flecheDebut|flecheFin|imageW|imageH|texte|typeLigne|typeLiaison|coteA|coteB|coteC|coteD|x1|x2|
    // fonction|y2|flecheMilieu|orientation|note
    const QStringList attendu = {
        "1|Rectangle|0|200|100|100|50|0.5|-1.0|rectangle|&hFF0000|&h0000FF|6|0|0|80||0|0|0|0|0|1|2|3|0.0|0|0|0|0|0|0||0|0|0|0|0|0|1|300|0|150|0|0|",
        "2|Thème|12|200|100|102|52|0.5|-1.0|oval|&hFF0000|&h0000FF|6|0|0|100||0|0|0|0|1|1|2|3|0.0|0|0|0|0|0|0||0|0|0|0|0|0|1|302|0|152|0|0|",
        "3|Liaison|0|200|100|101|51|0.5|-1.0|liaison|&h0000FF|&hFF0000|3|0|0|95||0|0|0|0|0|1|2|3|0.0|0|0|0|0|0|0||0|1|1|0|0|0|0|301|0|151|0|0|",
        "4|Ligne|0|200|100|102|52|0.5|-1.0|ligne|&h0000FF|&hFF0000|1|0|0|95||0|0|0|0|0|1|2|3|0.0|0|0|0|0|0|0||0|0|0|0|0|0|0|302|0|152|0||",
        "5|Image|0|426|248|104|54|0.5|-1.0|image|&h0000FF|&hFF0000|2|0|0|25||0|0|0|0||1|2|3|0.0|1|0|0|0|104|54||0|0|0|0|0|0|0|530|0|302|0|0|",
        "6|Dessin main libre|0|428|250|210|60|0.5|-1.0|imagePlus|&h00AA00|&hFF0000|0|0|0|80||0|0|0|0||1|2|3|0.0|2|0|0|0|210|60||0|0|0|0|0|0|0|638|0|310|0|0|",
    };
    // x2 and y2 follow the stored box, not the arguments: the picture grows by 2 on each side,
    // from 428 and 100 wide to 426 and 104, so x2 is 530. Rectangle and circle store twice the
    // thickness, 6 for 3. From the third row on, the pen colour stands in couleurFond and the fill
    // colour in couleurBord.
    EXPECT_EQ(sqlite("select * from d1 order by id").split(QLatin1Char('\n')), attendu);
    // The two counters match the last ids given: 2 for the pictures, 6 for the annotations.
    EXPECT_EQ(sqlite("select valeur from info where id in (9,21) order by id"), "2\n6");
    // The picture rows: a picture item's source size, a drawing's own.
    EXPECT_EQ(sqlite("select * from images order by id"), "1|motif.png|800|600|0\n2|Dessin main libre|210|60|0");

    // The model holds each row and its shape.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(dict::aProprietes[i].integer(0), 1);
        EXPECT_EQ(dict::aProprietes[i].integer(1), i);
        ASSERT_TRUE(dict::aShape.has(1));
    }
    // The id must be listed exactly once; a second entry would show the annotation twice in the
    // list.
    EXPECT_EQ(std::count(dict::annoListe.begin(), dict::annoListe.end(), 6), 1);

    // The stored pictures: the item's box, the drawing's line in the pen colour from (0, 0) to (200, 50).
    auto motif = fw::Picture::Open(orvtest::q(paquet / "IMAGES/1.pct"));
    ASSERT_TRUE(motif);
    EXPECT_EQ(QSize(motif->Width(), motif->Height()), QSize(104, 54));
    const QImage dessin = QImage(orvtest::q(paquet / "IMAGES/2.pct")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(dessin.size(), QSize(210, 60));
    EXPECT_EQ(dessin.pixel(205, 55), qRgb(255, 255, 255));
    // The point (100, 25) is halfway along the line. The wide tolerance allows for smoothed edges,
    // while the points at (205, 55) and (100, 45) lie clear of the stroke and must be pure white.
    EXPECT_TRUE(orvtest::procheRgb(dessin.pixel(100, 25), qRgb(0, 0xAA, 0), 40));
    EXPECT_EQ(dessin.pixel(100, 45), qRgb(255, 255, 255));
}

TEST_F(MLAEcriture, PicturesOutsideTheSlideAndUnreadableFilesAreRefused)
{
    int id = 0;
    mla::Arguments a = args();
    a.w = 5000;
    EXPECT_FALSE(mla::MLAaddImageAnno(a, orvtest::q(scratch() / "aucun.png"), 0, id, echec));
    a = args();
    // The name promises a picture but the content is text, so the refusal has to come from
    // decoding and not from the extension.
    orvtest::ecrireTexte(scratch() / "faux.png", "pas une image");
    EXPECT_FALSE(mla::MLAaddImageAnno(a, orvtest::q(scratch() / "faux.png"), 0, id, echec));
    EXPECT_FALSE(echec.raison.isEmpty());
    a.x = 0;
    a.w = 2000;
    EXPECT_FALSE(mla::MLAaddDessin(a, {QPointF(0, 0), QPointF(2000, 10)}, 0, id, echec));
    // Writing into a table that does not exist fails and says so.
    a = args();
    a.table = QStringLiteral("d9");
    EXPECT_FALSE(mla::MLAaddRectangle(a, 0, id, echec));
    EXPECT_TRUE(echec.fichier.contains("d9"));
    // None of the refused pictures may leave a row behind, even though their writers failed at
    // different points.
    EXPECT_EQ(sqlite("select count(*) from images"), "0");
}

TEST_F(MLAEcriture, PageSlidesFitTheirPictureIntoA768Square)
{
    struct Cas {
        int W, H;
        const char* ligne;  // imageX|imageY|imageW|imageH|imageWo|imageHo
    };
    // The longer side becomes 768 and the picture is centred on 1024 by 768: 1000 by 750 gives 768
    // by 576 at (1024 - 768) / 2 = 128 and (768 - 576) / 2 = 96. Small pictures are enlarged.
    // Fractions are dropped only at the end: 595 by 842 is 542.7 wide, so x is 240.65, stored as
    // 240, where a width already cut to 542 would give 241.
    const Cas cas[] = {{1000, 750, "128|96|768|576|768|576"}, {400, 300, "128|96|768|576|768|576"},
                       {600, 800, "224|0|576|768|576|768"},   {2000, 500, "128|288|768|192|768|192"},
                       {595, 842, "240|0|542|768|542|768"},   {1001, 750, "128|96|768|575|768|575"}};
    // The project's first slide, its annotation table and the slide counter are all cleared, so
    // that new slides number from 1 and can create their own d tables.
    ASSERT_TRUE(app().dbProjet->SQLExecute("delete from diapositives"));
    ASSERT_TRUE(app().dbProjet->SQLExecute("drop table d1"));
    ASSERT_TRUE(app().dbProjet->SQLExecute("update info set valeur='0' where id=1"));
    // Starting at 4 keeps the page number apart from the slide id: the first slide has id 1 but is
    // named "Diapositive n°4".
    int numero = 4;
    for (const Cas& c : cas) {
        const std::string nom =
            std::string("p").append(std::to_string(c.W)).append("x").append(std::to_string(c.H)).append(".png");
        const fs::path f = scratch() / nom;
        orvtest::ecrireImage(f, c.W, c.H, QColor(200, 200, 200));
        const mla::ImagePage image = mla::preparerImagePage(orvtest::q(f));
        int idDiapo = 0;
        ASSERT_TRUE(mla::MLAaddImages(numero, image, "&hFFFFFF", 2.5, idDiapo, echec)) << echec.raison.toStdString();
        EXPECT_EQ(idDiapo, numero - 3);
        EXPECT_EQ(sqlite(QStringLiteral("select imageX,imageY,imageW,imageH,imageWo,imageHo from diapositives where id=%1")
                             .arg(idDiapo)),
                  c.ligne)
            << c.W << "x" << c.H;
        // The thumbnail is 20 by 20 whatever the page's proportions.
        EXPECT_EQ(QSize(app().imageTumb[idDiapo]->Width(), app().imageTumb[idDiapo]->Height()), QSize(20, 20));
        EXPECT_EQ(dict::dProprietes[idDiapo].integer(7), sqlite(QStringLiteral("select imageX from diapositives where id=%1").arg(idDiapo)).toInt());
        ++numero;
    }
    EXPECT_EQ(sqlite("select id,nom,couleurFond,imageVisible,image,debut,zoom,verouillage,commentaire,contraste "
                     "from diapositives where id=1"),
              QStringLiteral("1|Diapositive n°4|&hFFFFFF|1|1|2.5|50|0||0"));
    EXPECT_EQ(sqlite("select * from images where id=2"), "2|p400x300.png|768|576|1");
    // The table of the sixth slide must exist and be empty. Were it missing, sqlite3 would print
    // nothing on its standard output and the comparison with "0" would fail.
    EXPECT_EQ(sqlite("select count(*) from d6"), "0");
    // A page kept as a PICT, as the platform saved score pages then: read by the framework's reader.
    {
        const mla::ImagePage pict =
            mla::preparerImagePage(orvtest::q(orvtest::fixturesDir() / "pict" / "page-direct.pct"));
        int idPict = 0;
        ASSERT_TRUE(mla::MLAaddImages(numero, pict, "&hFFFFFF", 4.0, idPict, echec)) << echec.raison.toStdString();
        EXPECT_EQ(sqlite(QStringLiteral("select imageX,imageY,imageW,imageH from diapositives where id=%1").arg(idPict)),
                  "128|96|768|576");
    }
    // An undecodable page gives no slide and says which file.
    const mla::ImagePage faux = mla::preparerImagePage(orvtest::q(scratch() / "aucune.png"));
    int idDiapo = 0;
    // Preparing a missing file raises nothing by itself; the failure surfaces here, when the slide
    // is added.
    EXPECT_FALSE(mla::MLAaddImages(1, faux, "&hFFFFFF", 0, idDiapo, echec));
    EXPECT_TRUE(echec.fichier.endsWith("aucune.png"));
}

TEST_F(MLAEcriture, CursorsTakeTheMarkersAndTheirBoxesLayersTheOverlays)
{
    app().dureeMax = 100.0;
    for (const auto& [id, t] : {std::pair{3, 12.5}, {7, 20.0}, {5, 0.0}}) ASSERT_TRUE(mla::MLAaddCurseur(id, t, echec));
    // The counter holds the highest id, not the latest: 5 was added after 7.
    EXPECT_EQ(sqlite("select valeur from info where id=24"), "7");
    EXPECT_EQ(dict::curseurListe, (std::vector<int>{3, 7, 5}));
    // Current and next follow time, not the order of adding: cursor 5 stands at 0.0 and cursor 3
    // at 12.5 comes next, though the list keeps 3, 7, 5.
    EXPECT_EQ(dict::curseurActuel, 5);
    EXPECT_EQ(dict::curseurSuivant, 3);
    ASSERT_TRUE(mla::positionCurseur(3, 100, 50, 30, echec));
    ASSERT_TRUE(mla::positionCurseur(7, 100, 50, -5, echec));
    ASSERT_TRUE(mla::positionCurseur(42, 100, 50, 30, echec));  // no such cursor: nothing
    // For cursor 3, 100 * 0.768 + 128 is 204.8, less half the width of 8 gives 200.8; the height
    // is 30 * 0.768 + 4, about 27. The height of -5 would come out near 0, so the minimum of 2
    // applies. Cursor 5 was never placed and keeps its default box.
    EXPECT_EQ(sqlite("select * from curseur order by id"),
              "3|12.5|200|34|208|61|8|27|&hFF0000|1|1|70|0\n5|0.0|10|10|20|20|10|10|&hFF0000|1|1|70|0\n"
              "7|20.0|200|34|208|36|8|2|&hFF0000|1|1|70|0");
    // The model keeps the fractions that the base drops: 200.805 here against 200 in the row.
    EXPECT_NEAR(dict::cProprietes[3].real(3), 200.805, 0.001);
    EXPECT_NEAR(dict::cProprietes[3].real(8), 27.041, 0.001);
    EXPECT_EQ(dict::cProprietes[7].real(8), 2.0);
    EXPECT_EQ(dict::cProprietes[3].integer(6), 61);

    ASSERT_TRUE(app().dbProjet->SQLExecute("delete from calques"));
    // The apostrophe checks that the name reaches the statement properly quoted.
    ASSERT_TRUE(mla::MLAaddCalques(12, QStringLiteral("Voix d'alto"), echec));
    ASSERT_TRUE(mla::MLAaddCalques(2, QString(), echec));
    EXPECT_EQ(sqlite("select * from calques order by id"), "2||1\n12|Voix d'alto|1");
    // Again the highest id, although layer 2 was added last.
    EXPECT_EQ(sqlite("select valeur from info where id=22"), "12");
    EXPECT_EQ(dict::calquePropr[12].text(2), QStringLiteral("Voix d'alto"));
}

// Rules of the base met by the writers: a write a trigger refuses or drops, or a row it takes away as it is
// written, fails the writer with the rule's own reason (never that the file cannot be written).
TEST_F(MLAEcriture, AWriteTheBaseRefusesDropsOrTakesAwayFailsByItsReason)
{
    app().dureeMax = 100.0;
    ASSERT_TRUE(mla::MLAaddCurseur(3, 12.5, echec));
    // Committed before the loop, so that the Rollback after each case does not take away cursor 3,
    // which the placing case needs.
    ASSERT_TRUE(app().dbProjet->Commit());
    const auto rectangle = [this] {
        int id = 0;
        return mla::MLAaddRectangle(args(), 1, id, echec);
    };
    // The rules fail in three ways. raise(ignore) drops the write without any SQLite error,
    // raise(abort) returns an error carrying its text, and the after-insert rules let the write
    // succeed and then delete the row. The first and the last can only be noticed by looking at
    // the outcome, hence reasons that name the table.
    const struct {
        const char* nom;
        const char* regle;
        std::function<bool()> ecriture;
        QString raison;
    } cas[] = {
        {"a cursor's counter raised", "create trigger garde before update on info begin select raise(ignore); end",
         [this] { return mla::MLAaddCurseur(40, 1.0, echec); }, tradErreurs::TrefusIgnore().arg("garde", "info")},
        {"a cursor placed", "create trigger garde before update on curseur begin select raise(ignore); end",
         [this] { return mla::positionCurseur(3, 100, 50, 30, echec); },
         tradErreurs::TrefusIgnore().arg("garde", "curseur")},
        {"a cursor taken away as written",
         "create trigger garde after insert on curseur begin delete from curseur where id=new.id; end",
         [this] { return mla::MLAaddCurseur(41, 2.0, echec); }, tradErreurs::TligneDisparue().arg("curseur")},
        {"an annotation refused", "create trigger garde before insert on d1 begin select raise(abort, 'fermée'); end",
         rectangle, tradErreurs::TrefusDeclencheur().arg("fermée")},
        {"an annotation's id counted, refused",
         "create trigger garde before update on info begin select raise(abort, 'compteur figé'); end", rectangle,
         tradErreurs::TrefusDeclencheur().arg("compteur figé")},
        {"an annotation's id counted, dropped",
         "create trigger garde before update on info begin select raise(ignore); end", rectangle,
         tradErreurs::TrefusIgnore().arg("garde", "info")},
        {"an annotation taken away as written",
         "create trigger garde after insert on d1 begin delete from d1 where id=new.id; end", rectangle,
         tradErreurs::TligneDisparue().arg("d1")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(app().dbProjet->SQLExecute(QString::fromUtf8(c.regle)));
        // Cleared so that the reason checked below can only come from this case.
        echec = {};
        EXPECT_FALSE(c.ecriture());
        EXPECT_TRUE(echec.raison.contains(c.raison)) << echec.raison.toStdString();
        EXPECT_NE(echec.raison, tradErreurs::TecritureImpossible());
        // The writer may have changed other rows before it failed; they are undone before the next
        // case. The rollback may also take the trigger with it, which is why the drop says "if
        // exists".
        app().dbProjet->Rollback();
        ASSERT_TRUE(app().dbProjet->SQLExecute("drop trigger if exists garde"));
        app().dbProjet->Commit();
    }
}

}  // namespace
