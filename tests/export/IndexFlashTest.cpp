// The Flash index over a small analysed project, byte for byte, with a table of the Flash page's boxes; the
// cursor numbers with the zoom and picture offset of their slide; the placement numbers of the pictures and
// the alpha of a written PNG read back by its pixels.

#include "app/MenuFixture.h"
#include "export/FlashFixture.h"

#include "export/flash/CurseurFlash.h"
#include "export/flash/ExportFlash.h"
#include "export/flash/IndexFlash.h"

#include "framework/graphics/Picture.h"
#include "framework/io/TextOutputStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Runs the Flash export's index writer, its cursor and placement arithmetic and its PNG writer,
// and compares the results with literals worked out from the project that ajouterAnalyse adds. The
// fixture fills the open project and holds one set of options, r; index() writes the file with
// those options and returns its bytes. Tests change r or the loaded model before they ask for a
// result, so an expected value follows from both. The two PlacementFlash tests need neither a
// project nor the fixture.
class IndexFlash : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first because the next line dereferences app().dbProjet.
        MenuProjetTest::SetUp();
        // A failed ASSERT inside a helper returns from that helper only. This macro ends SetUp as
        // well, so no test starts its checks from a half-filled project by way of a normal return.
        ASSERT_NO_FATAL_FAILURE(orvtest::ajouterAnalyse(*app().dbProjet));
        r.couleurTete = fw::Color(0, 255, 0);
        // Just the first of the eight is off, which the index shows as interpo="false". The other
        // seven are alike, so this data cannot tell their order apart.
        r.interpolation = {false, true, true, true, true, true, true, true};
        r.dureeMax = 61;
        // With the 61 s above, pages of 30 s make three, starting at 0, 30 and 60. The count
        // appears only in cases that switch the sonogram on; the plain settings expect pages="0".
        r.taillePage = 30;
        r.tailleAudio = 1234;
    }

    // The path stays the same through a test, so xmllint reads the very file that the last index()
    // call wrote.
    QString chemin() const { return QString::fromStdString((scratch() / "orvalune.xml").string()); }
    QByteArray index()
    {
        {
            // The inner block ends the writer's life before the file is opened for reading, so
            // that no text is still waiting in its buffer.
            auto out = fw::TextOutputStream::Create(chemin().toStdString());
            flash::ecrireIndex(*out, *app().dbProjet, r, {});
        }
        QFile f(chemin());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Google Test builds a new fixture object for each test, so changes to r do not reach the next
    // test, but within one test they last until undone.
    flash::ReglagesIndex r;
};

TEST_F(IndexFlash, TheWholeIndexByteForByteAndWellFormed)
{
    // Rows 1, 3 and 6 are active, as many as the project has functions, whose kinds are 1, 12 and
    // 5. Catalogue ids are therefore not kind numbers: rows 5 and 12 stay inactive. An inactive
    // row has an empty attribute, not "false".
    const QString catalogue = QStringLiteral(
        "\t\t<item id=\"1\" nom=\"Sructure\" actif=\"true\"></item>\n"
        "\t\t<item id=\"2\" nom=\"Thématique\" actif=\"\"></item>\n"
        "\t\t<item id=\"3\" nom=\"Intervalle\" actif=\"true\"></item>\n"
        "\t\t<item id=\"4\" nom=\"Tonalité/mode\" actif=\"\"></item>\n"
        "\t\t<item id=\"5\" nom=\"Accord\" actif=\"\"></item>\n"
        "\t\t<item id=\"6\" nom=\"Degrés harmoniques\" actif=\"true\"></item>\n"
        "\t\t<item id=\"7\" nom=\"Degrés mélodiques\" actif=\"\"></item>\n"
        "\t\t<item id=\"8\" nom=\"Cadence\" actif=\"\"></item>\n"
        "\t\t<item id=\"9\" nom=\"Vecteur harmonique\" actif=\"\"></item>\n"
        "\t\t<item id=\"10\" nom=\"Sérielle\" actif=\"\"></item>\n"
        "\t\t<item id=\"11\" nom=\"Set-theory\" actif=\"\"></item>\n"
        "\t\t<item id=\"12\" nom=\"Montage\" actif=\"\"></item>\n"
        "\t\t<item id=\"13\" nom=\"Typo-morphologie\" actif=\"\"></item>\n"
        "\t\t<item id=\"14\" nom=\"UST\" actif=\"\"></item>\n"
        "\t\t<item id=\"15\" nom=\"Objet-fonction\" actif=\"\"></item>\n"
        "\t\t<item id=\"16\" nom=\"Plan de film\" actif=\"\"></item>\n"
        "\t\t<item id=\"17\" nom=\"Divers\" actif=\"\"></item>\n");
    // Only layer 2 is renamed by the fixture. Its ampersand and opening angle bracket are escaped
    // while the closing bracket stays as it is; the marker name further down also shows double
    // quotes escaped.
    QString calques;
    for (int k = 1; k <= 5; ++k)
        calques += QStringLiteral("\t\t<item id=\"%1\" nom=\"%2\" actif=\"true\"></item>\n")
                       .arg(k)
                       .arg(k == 2 ? QStringLiteral("Voix &amp; &lt;basse>") : QStringLiteral("Calque n°%1").arg(k));
    // The cursor numbers are the stored ones times 984/1024, which equals 738/768: x 100 gives
    // 96.09375, y 200 gives 192.1875, w 50 gives 48.046875 and h 40 gives 38.4375. Annotation 11
    // stands before 10 although its id is greater; it starts at 1 s against 2 s. Function 2 keeps
    // its own times 4 and 6 here, although it is attached to annotation 10, and function 3 is
    // listed although its slide 99 does not exist.
    const QString attendu = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<orvalune>\n"
        "\t<reglages>\n"
        "\t\t<image largeur=\"984\" hauteur=\"738\"></image>\n"
        "\t\t<temps duree=\"61\"></temps>\n"
        "\t\t<plangraphique diapositive=\"true\" sonagramme=\"false\"></plangraphique>\n"
        "\t\t<curseur>\n"
        "\t\t\t<sonagramme couleur=\"0x00FF00\"></sonagramme>\n"
        "\t\t</curseur>\n"
        "\t\t<annotation>\n"
        "\t\t\t<diapositive mode=\"1\"></diapositive>\n"
        "\t\t\t<sonagramme mode=\"3\"></sonagramme>\n"
        "\t\t</annotation>\n"
        "\t\t<interpolation interpo=\"false\" x=\"true\" gd=\"true\" y=\"true\" largeur=\"true\" hauteur=\"true\" "
        "couleur=\"true\" transparence=\"true\">\n"
        "\t\t</interpolation>\n"
        "\t</reglages>\n"
        "\t<audio actif=\"true\" fichier=\"data/audio.mp3\" taille=\"1234\"></audio>\n"
        "\t<video actif=\"false\" fichier=\"\" taille=\"\"></video>\n"
        "\t<marqueur nombre=\"1\">\n"
        "\t\t<item id=\"4\" date=\"33\" nom=\"Reprise &amp; &quot;coda&quot; &lt;2>\"></item>\n"
        "\t</marqueur>\n"
        "\t<sonagramme pages=\"0\" intervalle=\"0\">\n"
        "\t\t<annotation nombre=\"0\">\n"
        "\t\t</annotation>\n"
        "\t\t<fonction nombre=\"0\">\n"
        "\t\t</fonction>\n"
        "\t</sonagramme>\n"
        "\t<diapositive>\n"
        "\t\t<page nombre=\"2\">\n"
        "\t\t\t<item id=\"1\" image=\"data/diapositives/1.jpg\" date=\"0\"></item>\n"
        "\t\t\t<item id=\"2\" image=\"data/diapositives/2.jpg\" date=\"30.5\"></item>\n"
        "\t\t</page>\n"
        "\t\t<annotation nombre=\"2\">\n"
        "\t\t\t<item id=\"11\"  image=\"data/annotations/11.png\"  debut=\"1\"  fin=\"3\"  calque=\"2\"  niveau=\"2\"></item>\n"
        "\t\t\t<item id=\"10\"  image=\"data/annotations/10.png\"  debut=\"2\"  fin=\"7\"  calque=\"1\"  niveau=\"1\"></item>\n"
        "\t\t</annotation>\n"
        "\t\t<fonction nombre=\"3\">\n"
        "\t\t\t<item id=\"1\"  image=\"data/fonctionsA/1.png\"  debut=\"1\"  fin=\"3\"  type=\"12\"></item>\n"
        "\t\t\t<item id=\"2\"  image=\"data/fonctionsA/2.png\"  debut=\"4\"  fin=\"6\"  type=\"5\"></item>\n"
        "\t\t\t<item id=\"3\"  image=\"data/fonctionsA/3.png\"  debut=\"40\"  fin=\"45\"  type=\"1\"></item>\n"
        "\t\t</fonction>\n"
        "\t</diapositive>\n"
        "\t<calque nombre=\"5\">\n") + calques + QStringLiteral(
        "\t</calque>\n"
        "\t<fonction nombre=\"17\">\n") + catalogue + QStringLiteral(
        "\t</fonction>\n"
        "\t<curseur nombre=\"1\">\n"
        "\t\t<item id=\"1\" date=\"12\" x=\"96.09375\" y=\"192.1875\" w=\"48.046875\" h=\"38.4375\" couleur=\"0x00FF00\" "
        "visible=\"true\" interpo=\"false\" transparence=\"80\" finligne=\"true\"></item>\n"
        "\t</curseur>\n"
        "</orvalune>\n");
    const QByteArray ecrit = index();
    // The byte order mark is checked by itself, then mid(3) drops its three bytes because the
    // expected text begins at the XML declaration.
    EXPECT_TRUE(ecrit.startsWith("\xEF\xBB\xBF<?xml"));
    EXPECT_EQ(ecrit.mid(3).toStdString(), attendu.toStdString());
    QProcess x;
    x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), chemin()});
    // The test needs xmllint on the search path: without it the process does not start and the
    // test fails here.
    ASSERT_TRUE(x.waitForStarted(10000)) << x.errorString().toStdString();
    // The exit code means something only once the process has ended, so this wait has to precede
    // it.
    ASSERT_TRUE(x.waitForFinished());
    EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
}

TEST_F(IndexFlash, TheBoxesGiveEachSectionItsFullOrEmptyForm)
{
    // Each case changes the common settings through regler and names one run of adjoining lines to
    // look for. The rest of the index is not compared, so a case says nothing about the other
    // sections.
    struct Cas {
        const char* nom;
        std::function<void(flash::ReglagesIndex&)> regler;
        const char* attendu;  // lines of the index, one after the other
    };
    // The sonogram section needs both sonnaDisponible and sonagramme; with the first left off, the
    // ticked annotations and functions still give zero counts and no pages. Annotations and
    // functions are switched separately: leaving out the slide annotations keeps all three
    // functions, even the one attached to an annotation. The mode written is the menu row plus
    // one, so rows 2 and 0 give modes 3 and 1. Some fragments run on into the next tag to show
    // that the section closes with no items.
    const Cas cas[] = {
        {"slides unticked", [](auto& r) { r.diapositives = false; },
         "\t<diapositive>\n\t\t<page nombre=\"0\">\n\t\t</page>\n\t\t<annotation nombre=\"0\">\n\t\t</annotation>\n"
         "\t\t<fonction nombre=\"0\">\n\t\t</fonction>\n\t</diapositive>\n"},
        {"sonogram with its annotations, without its functions",
         [](auto& r) { r.sonnaDisponible = r.sonagramme = r.annotationsSona = true; },
         "\t<sonagramme pages=\"3\" intervalle=\"30\">\n\t\t<annotation nombre=\"1\">\n"
         "\t\t\t<item id=\"20\"  image=\"data/annotations/20.png\"  debut=\"12.5\"  fin=\"20\"  calque=\"1\"  niveau=\"1\"></item>\n"
         "\t\t</annotation>\n\t\t<fonction nombre=\"0\">\n\t\t</fonction>\n\t</sonagramme>\n"},
        {"sonogram functions", [](auto& r) { r.sonnaDisponible = r.sonagramme = r.fonctionsSona = true; },
         "\t\t<annotation nombre=\"0\">\n\t\t</annotation>\n\t\t<fonction nombre=\"3\">\n"
         "\t\t\t<item id=\"1\"  image=\"data/fonctionsS/1.png\"  debut=\"1\"  fin=\"3\"  type=\"12\"></item>\n"},
        {"sonogram ticked without a computed one", [](auto& r) { r.sonagramme = r.annotationsSona = r.fonctionsSona = true; },
         "\t<sonagramme pages=\"0\" intervalle=\"0\">\n\t\t<annotation nombre=\"0\">\n\t\t</annotation>\n"
         "\t\t<fonction nombre=\"0\">\n\t\t</fonction>\n\t</sonagramme>\n"},
        {"markers unticked", [](auto& r) { r.marqueurs = false; }, "\t<marqueur nombre=\"0\">\n\t</marqueur>\n\t<sonagramme"},
        {"cursors unticked", [](auto& r) { r.curseurs = false; }, "\t<curseur nombre=\"0\">\n\t</curseur>\n</orvalune>\n"},
        {"slide annotations unticked", [](auto& r) { r.annotationsDiapo = false; },
         "\t\t</page>\n\t\t<annotation nombre=\"0\">\n\t\t</annotation>\n\t\t<fonction nombre=\"3\">\n"},
        {"the second menu rows", [](auto& r) { r.modeDiapo = 2; r.modeSona = 0; },
         "\t\t\t<diapositive mode=\"3\"></diapositive>\n\t\t\t<sonagramme mode=\"1\"></sonagramme>\n"},
    };
    for (const Cas& c : cas) {
        // The settings are copied before the change and put back after the check, otherwise one
        // case's boxes would carry over into the next. EXPECT rather than ASSERT lets the
        // remaining cases run after a mismatch.
        const flash::ReglagesIndex avant = r;
        c.regler(r);
        const QString texte = QString::fromUtf8(index());
        EXPECT_TRUE(texte.contains(QString::fromUtf8(c.attendu))) << c.nom << "\n" << texte.toStdString();
        r = avant;
    }
}

TEST_F(IndexFlash, CursorNumbersFollowTheZoomAndOffsetOfTheirSlide)
{
    // Slide 2 (zoom 60: factor 2, imageX 24) is in force from 30.5 s.
    ASSERT_TRUE(app().dbProjet->SQLExecute(QStringLiteral("update curseur set date=31 where id=1")));
    // The fixture has already loaded the model, so the date is set there as well as in the
    // database. The later change back to 12 is made in the model alone and the numbers follow it,
    // which shows that the date is read from the model.
    dict::cProprietes.ref(1).setValue(2, 31.0);
    // With the position flag on, the offset is added before scaling: (100 + 24) × 2 × 984/1024 =
    // 238.3125.
    EXPECT_EQ(flash::rectangleCurseur(100, 984, 1, true, true), "238.3125");
    // With the last flag off, as for a size, the offset is left out: 50 × 2 × 984/1024 = 96.09375.
    EXPECT_EQ(flash::rectangleCurseur(50, 984, 1, true, false), "96.09375");
    // The vertical case takes the picture height 738 and an offset of 0: 200 × 2 × 738/768 =
    // 384.375.
    EXPECT_EQ(flash::rectangleCurseur(200, 738, 1, false, true), "384.375");
    // At zoom 50 the numbers are the plain ones.
    dict::cProprietes.ref(1).setValue(2, 12.0);
    // This comparison ties the two functions together; the literal on the next line keeps them
    // from drifting away in step.
    EXPECT_EQ(flash::rectangleCurseur(100, 984, 1, true, true), flash::ConvertXYWHCurseurXML(100, 984, 1, true));
    EXPECT_EQ(flash::rectangleCurseur(100, 984, 1, true, true), "96.09375");
}

TEST(PlacementFlash, PositionsDropTheirFractionAtTheSlidePicturesScale)
{
    // 128 at zoom 50 lies just below 123: the box of x 100 and w 56 is centred at 122.
    EXPECT_EQ(flash::place(100 + 56 / 2.0, flash::echelle(50)), 122);
    // 100 × 1.921875 is 192.1875, and the fraction is dropped.
    EXPECT_EQ(flash::place(100, flash::echelle(60)), 192);
    EXPECT_EQ(flash::place(40 + 20 / 2.0, flash::echelle(60)), 96);
    // The centre is 256, whose exact product with 123/128 is 246, yet 245 is expected, as with 128
    // above. Rearranging the arithmetic so that it gives the exact product would break both
    // checks.
    EXPECT_EQ(flash::place(200 + 112 / 2.0, flash::echelle(50)), 245);
    EXPECT_EQ(flash::place(300 + 100 / 2.0, flash::echelle(50)), 336);
    // The scale is 123/128 times a zoom factor: 1 at zoom 50, 2 at 60, 6 at 100 and one quarter at
    // 0.
    EXPECT_DOUBLE_EQ(flash::echelle(100), 5.765625);
    EXPECT_DOUBLE_EQ(flash::echelle(0), 0.240234375);
    // A started page counts as a whole one: 125.3 / 60 gives 3, while 120 / 60 gives exactly 2. A
    // zero duration or a zero page length gives no page.
    EXPECT_EQ(flash::nombrePages(125.3, 60), 3);
    EXPECT_EQ(flash::nombrePages(120, 60), 2);
    EXPECT_EQ(flash::nombrePages(0, 60), 0);
    EXPECT_EQ(flash::nombrePages(61, 0), 0);
}

TEST(PlacementFlash, APngTakesItsAlphaFromTheMaskGrey)
{
    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    const QString chemin = QDir::temp().filePath(QStringLiteral("orv-flash-alpha-%1.png").arg(QCoreApplication::applicationPid()));
    fw::Picture couleur(20, 10, 32), masque(20, 10, 32);
    couleur.Graphics().ForeColor = fw::Color(255, 0, 0);
    couleur.Graphics().FillRect(0, 0, 20, 10);
    // The mask is black over columns 0 to 9 and mid grey over 10 to 14. Columns 15 to 19 are left
    // unpainted, so the last alpha check also relies on the background of a new Picture.
    masque.Graphics().ForeColor = fw::Color(0, 0, 0);
    masque.Graphics().FillRect(0, 0, 10, 10);
    masque.Graphics().ForeColor = fw::Color(128, 128, 128);
    masque.Graphics().FillRect(10, 0, 5, 10);
    ASSERT_TRUE(flash::ecrirePNG(couleur, masque, chemin));
    const QImage i(chemin);
    // A picture that could not be loaded has size 0 by 0, so this check also stops the test before
    // pixels are read from it.
    ASSERT_EQ(i.size(), QSize(20, 10));
    EXPECT_EQ(qAlpha(i.pixel(2, 2)), 255);
    EXPECT_EQ(qRed(i.pixel(2, 2)), 255);
    // Alpha is 255 minus the mask grey: black gives 255, 128 gives 127 and white gives 0.
    EXPECT_EQ(qAlpha(i.pixel(12, 2)), 255 - 128);
    EXPECT_EQ(qAlpha(i.pixel(18, 2)), 0);
    QFile::remove(chemin);
}

}  // namespace
