// Pictures of the start window, the main window with a project open (also on its chart view), the export window,
// the database browser and the statistics window, taken from the display they run on. Only when ORV_SCREENSHOT
// names the folder to write them to (scripts/screenshot runs these tests under a virtual X server).

#include "AnalyseFixture.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "charts/GraphiquesPict.h"
#include "dialogs/WinDb.h"
#include "dialogs/WinSona.h"
#include "dialogs/WinStat.h"
#include "export/WinExporter.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"

#include "framework/media/Movie.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"

#include <QDir>
#include <QProcess>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Capture : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) GTEST_SKIP() << "ORV_SCREENSHOT names no folder";
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::demarrerApp(scratch(), true));
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet("ORV_SCREENSHOT")) return;
        orvtest::fermerApp();
        TempHomeTest::TearDown();
    }

    // A project made from a tone, closed and opened again as a user would, its main window faded in.
    void ouvrirProjet()
    {
        const fs::path ton = scratch() / "Prelude.wav";
        orvtest::writeWavTone(ton, {.seconds = 20.0});
        ASSERT_NO_FATAL_FAILURE(orvtest::creerParLaChaine(scratch() / "Prelude.orvalune", ton));
        ASSERT_NO_FATAL_FAILURE(orvtest::fermerEtRouvrir(QStringLiteral("Prelude")));
        WinGen& g = WinGen::instance();
        ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    }

    // The whole screen, or only the part `fenetre` covers (its frame included).
    static void enregistrer(const QString& nom, const fw::Window* fenetre = nullptr)
    {
        orvtest::runFor(300ms);
        QScreen* ecran = QGuiApplication::primaryScreen();
        ASSERT_NE(ecran, nullptr);
        QPixmap image = ecran->grabWindow(0);
        if (fenetre) image = image.copy(fenetre->widget()->frameGeometry());
        ASSERT_FALSE(image.isNull());
        const QString fichier = QDir(qEnvironmentVariable("ORV_SCREENSHOT")).filePath(nom);
        ASSERT_TRUE(image.save(fichier, "PNG")) << fichier.toStdString();
    }
};

TEST_F(Capture, StartWindow)
{
    WinOpen& w = WinOpen::instance();
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    enregistrer(QStringLiteral("startwindow.png"), &w);
}

TEST_F(Capture, StartWindowSoundChoice)
{
    WinOpen& w = WinOpen::instance();
    w.PagePanel1.setValue(3);
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    enregistrer(QStringLiteral("startwindow-sound.png"), &w);
}

TEST_F(Capture, MainWindowWithAProjectOpen)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinGen::instance().inspecteur.PagePanel1.setValue(13);  // the file-information page
    enregistrer(QStringLiteral("mainwindow.png"));
}

// The question at the end of creation, over the new project's window with or without a window manager: the
// screen shows it (its own pixels where it stands), and a click of the X server's pointer on its "Annuler"
// reaches it.
TEST_F(Capture, SonogramQuestionOverTheNewProject)
{
    const fs::path ton = scratch() / "Prelude.wav";
    orvtest::writeWavTone(ton, {.seconds = 20.0});
    // The whole chain, as the sound-choice page's button starts it.
    ASSERT_TRUE(orvtest::choisirSon(scratch() / "Prelude.orvalune", ton, true).demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Opacity() >= 1.0; }, 10s));
    ASSERT_TRUE(WinSona::isOpen());
    WinSona& s = WinSona::instance();
    enregistrer(QStringLiteral("sonogramquestion.png"));

    const QImage propre = s.content()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint coin = s.content()->mapToGlobal(QPoint(0, 0));
    const QImage ecran = QGuiApplication::primaryScreen()
                             ->grabWindow(0, coin.x(), coin.y(), propre.width(), propre.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int pareils = 0;
    for (int y = 0; y < propre.height(); y += 4)
        for (int x = 0; x < propre.width(); x += 4) pareils += propre.pixel(x, y) == ecran.pixel(x, y);
    EXPECT_GT(pareils, (propre.width() / 4) * (propre.height() / 4) * 9 / 10) << "the question is on top";

    QWidget* annuler = s.PushButton3.widget();
    const QPoint p = annuler->mapToGlobal(annuler->rect().center());
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()),
                                                            QString::number(p.y()), QStringLiteral("click"),
                                                            QStringLiteral("1")}),
              0);
    EXPECT_TRUE(orvtest::runUntil([] { return !WinSona::isOpen(); }, 5s)) << "the click reached the question";
}

// The cursor page, the annotation's general page and the display page with their section titles.
TEST_F(Capture, InspectorPages)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinGen& g = WinGen::instance();
    objetsTemps::addCurseur(1.0, 100, 100);
    ASSERT_GT(g.curseurSelect, 0);
    g.inspecteur.PagePanel1.setValue(8);
    enregistrer(QStringLiteral("inspector-cursor.png"), &g);
    g.inspecteur.PagePanel1.setValue(1);
    enregistrer(QStringLiteral("inspector-annotation.png"), &g);
    g.inspecteur.PagePanel1.setValue(0);
    enregistrer(QStringLiteral("inspector-display.png"), &g);
}

TEST_F(Capture, ChartView)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().PagePanel4.Value() == 1; }, 5s));
    enregistrer(QStringLiteral("chartview.png"));

    // The structure chart and the formal diagram of a small analysis of the 20-second prelude.
    struct Fonction {
        int genre;
        const char *a, *b, *c;
        int niveau;
        double debut, fin;
        fw::Color fond;
    };
    const Fonction analyse[] = {
        {1, "Introduction", "", "", 1, 0, 4, fw::Color(120, 170, 230)},
        {1, "Exposition", "", "", 1, 4, 12, fw::Color(250, 190, 90)},
        {1, "Coda", "", "", 1, 12, 20, fw::Color(160, 210, 140)},
        {1, "Phrase 1", "", "", 2, 4, 8, fw::Color(230, 230, 150)},
        {1, "Phrase 2", "", "", 2, 8, 12, fw::Color(230, 200, 230)},
        {2, "A a1", "a", "A", 0, 1, 5, fw::Color(200, 60, 60)},
        {2, "B b1", "b", "B", 0, 6, 9, fw::Color(60, 120, 200)},
        {2, "A a2", "a", "A", 0, 10, 14, fw::Color(200, 60, 60)},
        {2, "B b1", "b", "B", 0, 16, 19, fw::Color(60, 120, 200)},
    };
    int id = 1000;
    for (const Fonction& f : analyse) {
        dict::Record& r = dict::fProprietes.fresh(++id);
        r.setValue(1, id);
        r.setValue(3, f.genre);
        r.setValue(4, QString::fromUtf8(f.a));
        r.setValue(5, QString::fromUtf8(f.b));
        r.setValue(6, QString::fromUtf8(f.c));
        r.setValue(7, f.niveau);
        r.setValue(18, f.debut);
        r.setValue(19, f.fin);
        r.setValue(27, -1);
        r.setValue(28, (f.genre == 2 ? f.fond : fw::Color(0, 0, 0)).ToText());
        r.setValue(29, f.fond.ToText());
        r.setValue(30, true);
        dict::fonctionListe.push_back(id);
    }
    WinGen& g = WinGen::instance();
    // The two-axis chart of the same analysis: durations, kinds and colours of its functions, set on the page.
    InspecteurPages& p = g.inspecteurPages;
    p.PopupMenu9.setListIndex(2);
    const struct {
        int axe;
        fw::Color couleur;
    } series[] = {{27, fw::Color(200, 0, 0)}, {24, fw::Color(0, 90, 200)}, {25, fw::Color(0, 140, 60)}};
    for (int i = 0; i < 3; ++i) {
        p.PopupMenu11.setListIndex(i);
        p.SmartColorWell7.setColor(series[i].couleur);
        p.PopupMenu10.setListIndex(series[i].axe);
        p.CheckBox54.setValue(true);
    }
    enregistrer(QStringLiteral("chart-2.png"));
    p.PopupMenu9.setListIndex(3);
    enregistrer(QStringLiteral("chart-3.png"));
    g.inspecteurPages.PopupMenu9.setListIndex(4);
    enregistrer(QStringLiteral("chart-4.png"));
}

// The chart view on the key chart (at 12 s, in the key labelling the second slide's oval) and on the synoptic
// view of the same project.
TEST_F(Capture, ChartViewKeyAndSynoptic)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAnalyse(scratch(), QStringLiteral("Analyse")));
    WinGen& g = WinGen::instance();
    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.PagePanel4.Value() == 1; }, 5s));
    app().m->Time(12.0);
    g.inspecteurPages.PopupMenu9.setListIndex(5);
    enregistrer(QStringLiteral("chart-5.png"));
    g.inspecteurPages.PopupMenu9.setListIndex(6);
    enregistrer(QStringLiteral("chart-6.png"));
}

TEST_F(Capture, CursorIntervalChart)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    App& a = app();
    for (double t : {0.0, 1.5, 4.0, 5.0, 8.5, 10.0, 11.0, 14.5, 16.0})
        if (a.m) {
            a.m->Time(t);
            a.menuBar().Child(QStringLiteral("mCurseurAdd"))->choose();
        }
    if (a.m) a.m->Time(6.0);
    a.menuBar().Child(QStringLiteral("mGraphic"))->choose();
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.PagePanel4.Value() == 1; }, 5s));
    g.inspecteurPages.PopupMenu9.setListIndex(1);
    // The pointer resting on the fourth point.
    orvtest::runFor(100ms);
    if (GraphiquesPict::valeurs.size() > 3)
        g.cGraphique_MouseMove(int(GraphiquesPict::valeurs[3][0]), int(GraphiquesPict::valeurs[3][1]));
    enregistrer(QStringLiteral("chart-1.png"));
}

TEST_F(Capture, ExportWindow)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("Mexporter"))->choose();
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& e = WinExporter::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return e.Visible(); }, 5s));
    enregistrer(QStringLiteral("exportwindow.png"), &e);
    // The text export's field chooser, its check boxes whole.
    e.allerALaPage(QStringLiteral("ToolItem4"));
    enregistrer(QStringLiteral("export-fields.png"), &e);
    // The Flash presentation's page, with its boxes and default settings.
    e.allerALaPage(QStringLiteral("ToolItem5"));
    enregistrer(QStringLiteral("export-flash.png"), &e);
}

TEST_F(Capture, DatabaseBrowser)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("mDebogue"))->choose();
    ASSERT_TRUE(WinDb::isOpen());
    WinDb& w = WinDb::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    for (int i = 0; i < w.PopupMenu1.ListCount(); ++i)
        if (w.PopupMenu1.List(i) == QLatin1String("graphiques")) w.PopupMenu1.setListIndex(i);
    enregistrer(QStringLiteral("database.png"), &w);
}

TEST_F(Capture, StatisticsWindow)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("mStatistiques"))->choose();
    ASSERT_TRUE(WinStat::isOpen());
    WinStat& w = WinStat::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    const struct {
        int source, champ, operation;
    } lignes[] = {{0, 4, 4}, {0, 0, 6}, {2, 6, 6}, {3, 7, 1}};
    for (const auto& l : lignes) {
        w.PopupMenu1.setListIndex(l.source);
        w.PopupMenu2.setListIndex(l.champ);
        w.PopupMenu3.setListIndex(l.operation);
        w.AddRemoveButtons1.PushAdd();
    }
    enregistrer(QStringLiteral("statistics.png"), &w);
}

}  // namespace
