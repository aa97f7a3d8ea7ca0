// An ML Annotation project imported end to end: the program starts, the start page's button chooses the
// document (or the desktop hands it to the program), the linked-files page lists its files, continuing makes the project, and the main window shows
// the first page's slide with its rectangle. The package is then read back by sqlite3 and ffprobe. A document
// the import refuses, and one whose picture fails half-way, leave no package behind.

#include "support/MLAFixture.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/ListBox.h"

#include <QFile>
#include <QProcess>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

QString sortie(const QString& programme, const QStringList& args)
{
    QProcess p;
    p.start(programme, args);
    EXPECT_TRUE(p.waitForFinished(20000)) << programme.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString sqlite(const fs::path& base, const QString& sql)
{
    return sortie(QStringLiteral("sqlite3"), {QStringLiteral("-separator"), QStringLiteral("|"), orvtest::q(base), sql});
}

void cliquer(fw::Control& c)
{
    orvtest::cliquerSur(c.widget(), QPoint(5, 5));
}

class ImportMLA : public orvtest::ProgrammeTest {
protected:
    // The start page's button with the document chosen; true once the linked-files page shows its check.
    bool choisir(WinOpen& w, const fs::path& doc)
    {
        fw::DialogService::answerNext(fw::DialogAnswer::choosePath(doc));
        EXPECT_TRUE(w.BevelButton11.Visible());
        EXPECT_EQ(w.PagePanel1.Value(), 0) << "the button is on the start page";
        cliquer(w.BevelButton11);
        return orvtest::runUntil([&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; },
                                 10s);
    }
};

TEST_F(ImportMLA, ADocumentWithItsPicturesBecomesAProject)
{
    demarrerProgramme();
    WinOpen& w = WinOpen::instance();
    ASSERT_EQ(w.PagePanel1.Value(), 0);
    const fs::path dossier = scratch() / "Analyses";
    const fs::path doc = orvtest::ecrireProjetMLA(dossier, "Messe.mlx");

    ASSERT_TRUE(choisir(w, doc));
    EXPECT_EQ(w.EditField1.Text(), QStringLiteral("Messe"));
    ASSERT_EQ(w.ListBox1.ListCount(), 4);
    const char* noms[] = {"son.wav", "page1.png", "motif.png", "page2.png"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(w.ListBox1.Cell(r, 1), QString::fromLatin1(noms[r]));
        EXPECT_EQ(w.ListBox1.Cell(r, 3), QStringLiteral("ok"));
    }
    EXPECT_TRUE(w.BevelButton12.Enabled());

    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_TRUE(fw::DialogService::history().size() == 1);  // the document chooser only

    const fs::path paquet = dossier / "Messe";
    const fs::path base = paquet / "base";
    // Two slides from the two pages, the second at its marker's time; their pictures fitted into 768.
    EXPECT_EQ(sqlite(base, "select id,nom,debut,image,imageX,imageY,imageW,imageH from diapositives order by id"),
              QStringLiteral("1|Diapositive n°1|0.0|1|128|96|768|576\n2|Diapositive n°2|1.5|3|224|0|576|768"));
    EXPECT_EQ(sqlite(base, "select id,nom,largeur,hauteur,fond from images order by id"),
              "1|page1.png|768|576|1\n2|motif.png|130|65|0\n3|page2.png|576|768|1\n4|Dessin main libre|210|60|0");
    EXPECT_EQ(sortie("ffprobe", {"-v", "error", "-show_entries", "stream=width,height", "-of", "csv=p=0",
                                 orvtest::q(paquet / "IMAGES/3.pct")}),
              "576,768");
    EXPECT_EQ(sqlite(base, "select * from calques order by id"), "3|Harmonie|1\n7|Formes|1");
    EXPECT_EQ(sqlite(base, "select id,date,x,y,x2,y2,largeur,hauteur from curseur order by id"),
              "1|0.0|200|34|208|61|8|27\n2|1.5|431|226|439|260|8|34");
    // Counters past every imported id; interpolated cursors.
    EXPECT_EQ(sqlite(base, "select id,valeur from info where id in (1,9,21,22,24,25) order by id"),
              "1|2\n9|4\n21|6\n22|7\n24|2\n25|true");
    // Each page's items on its own slide, in their layers, open ends closed at their slide's end.
    EXPECT_EQ(sqlite(base, "select id,type,x,y,w,h,debut,round(fin,2),calque,image from d1 order by id"),
              "1|rectangle|204|38|153|76|0.0|1.5|3|0\n2|oval|512|307|78|63|0.5|1.0|3|0\n"
              "3|image|663|74|103|53|0.0|1.5|3|2");
    EXPECT_EQ(sqlite(base, "select id,type,x,y,w,h,debut,round(fin,2),calque,image from d2 order by id"),
              "4|liaison|327|399|200|100|0.0|1.5|7|0\n5|ligne|227|199|201|101|0.5|1.0|7|0\n"
              "6|imagePlus|428|250|210|60|0.0|1.5|7|4");
    EXPECT_TRUE(fs::is_regular_file(paquet / "Messe.mlx"));

    // The slide on screen: the rectangle's red fill inside its box (the plan counts annotations from the
    // slide picture's corner, 128, 96), none to its left.
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Opacity() >= 1.0; }, 10s));
    EXPECT_EQ(g.diapo, 1);
    const double z = g.facteurZoom();
    const int x = int((128 + 220) * z), y = int((96 + 50) * z), l = int(110 * z), h = int(50 * z);
    EXPECT_GT(orvtest::pixelsProches(g.cPlan, qRgb(255, 0, 0), x, y, l, h), l * h * 8 / 10);
    EXPECT_EQ(orvtest::pixelsProches(g.cPlan, qRgb(255, 0, 0), int((128 + 60) * z), y, int(100 * z), h), 0);
}

// A document the desktop hands to the program (its .mlx type is the program's) is no package: it starts the import
// as the start page's button does, with no chooser, even over an open project, and continuing makes the project.
TEST_F(ImportMLA, ADocumentHandedToTheProgramStartsTheImport)
{
    App& a = demarrerProgramme();
    const fs::path dossier = scratch() / "Analyses";
    const fs::path doc = orvtest::ecrireProjetMLA(dossier, "Messe.mlx");
    a.Event_OpenDocument(fw::FolderItem(doc));
    ASSERT_TRUE(WinOpen::isOpen());
    WinOpen& w = WinOpen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; },
                                  10s));
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(fw::DialogService::history().empty()) << "no chooser, and no lock put inside the document";
    EXPECT_FALSE(fs::exists(doc.string() + "/.verrou"));
    EXPECT_EQ(w.EditField1.Text(), QStringLiteral("Messe"));
    ASSERT_EQ(w.ListBox1.ListCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(w.ListBox1.Cell(r, 3), QStringLiteral("ok")) << r;
    ASSERT_TRUE(w.BevelButton12.Enabled());

    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_EQ(sqlite(dossier / "Messe" / "base", "select count(*) from diapositives"), QStringLiteral("2"));

    // Handed while that project is open: its window closes and the start window lists the document's files; a
    // document the reader refuses is said, the start page stays.
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 10s));
    a.Event_OpenDocument(fw::FolderItem(doc));
    EXPECT_FALSE(WinGen::isOpen());
    ASSERT_TRUE(WinOpen::isOpen());
    WinOpen& encore = WinOpen::instance();
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return encore.PagePanel1.Value() == 5 && encore.verifMLA.State() == fw::Thread::NotRunning; }, 10s));
    EXPECT_EQ(encore.ListBox1.ListCount(), 4);
    orvtest::ecrireTexte(dossier / "Faux.mlx", "<mla><media>");
    encore.PagePanel1.setValue(0);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    a.Event_OpenDocument(fw::FolderItem(dossier / "Faux.mlx"));
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("XML")) << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(encore.PagePanel1.Value(), 0);
    EXPECT_FALSE(fs::exists(dossier / "Faux"));
}

TEST_F(ImportMLA, RefusedDocumentsAndFailedImportsLeaveNoPackage)
{
    demarrerProgramme();
    WinOpen& w = WinOpen::instance();
    const fs::path dossier = scratch() / "Analyses";
    orvtest::ecrireProjetMLA(dossier, "Messe.xml");

    // Not XML: said at once, nothing else happens.
    orvtest::ecrireTexte(dossier / "Faux.xml", "<mla><media>");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Faux.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    cliquer(w.BevelButton11);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("XML")) << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_EQ(w.PagePanel1.Value(), 0);

    // A page path that leads out of the document's folder is missing, until the user locates the file by a
    // click on its row; going back forgets what was located.
    orvtest::ecrireTexte(dossier / "Dehors.xml", orvtest::documentMLA("son.wav", "..\\page2.png"));
    ASSERT_TRUE(choisir(w, dossier / "Dehors.xml"));
    ASSERT_EQ(w.ListBox1.ListCount(), 4);
    EXPECT_EQ(w.ListBox1.Cell(3, 1), QStringLiteral("page2.png"));
    EXPECT_EQ(w.ListBox1.Cell(3, 3), QString());
    EXPECT_FALSE(w.BevelButton12.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "images/page2.png"));
    const QRect cellule = w.ListBox1.cellRect(3, 1);
    ASSERT_TRUE(cellule.isValid());
    QWidget* vue = w.ListBox1.tree()->viewport();
    orvtest::cliquer(vue->window(), orvtest::dansFenetre(vue, cellule.topLeft() + QPoint(10, 3)));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.verifMLA.State() == fw::Thread::NotRunning && w.ListBox1.Cell(3, 3) == QLatin1String("ok"); },
        10s));
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.endsWith(QStringLiteral("page2.png' ?")));
    EXPECT_TRUE(w.BevelButton12.Enabled());
    cliquer(w.BevelButton13);
    EXPECT_EQ(w.PagePanel1.Value(), 0);
    EXPECT_EQ(w.ListBox2.ListCount(), 0);

    // A file located for one document is not the next one's: with a text located for the outside page, the
    // start page reached again by "Annuler" and a second document chosen there, it lists its own page2.png, and
    // continuing names no text.
    ASSERT_TRUE(choisir(w, dossier / "Dehors.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(dossier / "Faux.xml"));
    orvtest::cliquer(vue->window(), orvtest::dansFenetre(vue, cellule.topLeft() + QPoint(10, 3)));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.verifMLA.State() == fw::Thread::NotRunning && w.ListBox1.Cell(3, 3) == QLatin1String("ok"); },
        10s));
    cliquer(w.BevelButton13);
    ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
    EXPECT_TRUE(w.ListBox1.Cell(3, 4).endsWith(QStringLiteral("images/page2.png"))) << w.ListBox1.Cell(3, 4).toStdString();
    EXPECT_TRUE(w.ListBox2.Cell(3, 0).isEmpty());
    cliquer(w.BevelButton13);

    // An item of the new project's name beside the document: the user is asked only once everything was
    // checked, and it stays until the new package is whole.
    fs::create_directories(dossier / "Messe");
    orvtest::ecrireTexte(dossier / "Messe/base", "ancien");
    const auto ancien = [&] {
        std::ifstream in(dossier / "Messe/base", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}) == "ancien";
    };
    const auto cote = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dossier)) n += e.path().filename().string().rfind(".Messe", 0) == 0;
        return n;
    };

    // A picture that does not read: named when the user continues, before any project is made.
    const fs::path motif = dossier / "images/motif.png";
    const QByteArray png = [&] {
        QFile f(orvtest::q(motif));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto ecrire = [&](const QByteArray& octets) {
        QFile f(orvtest::q(motif));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    };
    ecrire(png.left(30));
    ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
    ASSERT_TRUE(w.BevelButton12.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    cliquer(w.BevelButton12);
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("motif.png"));
    EXPECT_EQ(w.PagePanel1.Value(), 5);
    EXPECT_FALSE(w.MLA);
    EXPECT_TRUE(ancien());

    // A picture that goes while the project is made, after "Oui" to replacing: the import stops on it, undoes
    // the project and puts the old item back.
    ecrire(png);
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    cliquer(w.BevelButton12);
    ASSERT_TRUE(w.MLA);
    fs::remove(motif);
    ASSERT_TRUE(orvtest::runUntil([&] { return w.PagePanel1.Value() == 0 && w.importMLA.State() == fw::Thread::NotRunning; },
                                  40s))
        << w.PagePanel1.Value() << " " << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    ASSERT_TRUE(fw::DialogService::lastRecord());
    EXPECT_TRUE(fw::DialogService::lastRecord()->text.contains("motif.png"))
        << fw::DialogService::lastRecord()->text.toStdString();
    EXPECT_TRUE(ancien());
    EXPECT_EQ(cote(), 0);
    EXPECT_FALSE(w.MLA);
    EXPECT_TRUE(w.PlasticButtonClass1.Enabled());
    EXPECT_FALSE(WinGen::isOpen() && WinGen::instance().Visible());
    EXPECT_EQ(sqlite(fs::path(app().dbPref->DatabaseFile), "select count(*) from fichiers"), "0");

    // Whole at last: the new package has the name, and nothing of the old one is left beside it.
    ecrire(png);
    ASSERT_TRUE(choisir(w, dossier / "Messe.xml"));
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(6));
    cliquer(w.BevelButton12);
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); },
                                  40s));
    EXPECT_EQ(sqlite(dossier / "Messe/base", "select count(*) from diapositives"), "2");
    EXPECT_EQ(cote(), 0);
}

}  // namespace
