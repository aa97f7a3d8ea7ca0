// Pictures of the start window, the main window with a project open (also on its chart view), the export window,
// the database browser and the statistics window, taken from the display they run on. Only when ORV_SCREENSHOT
// names the folder to write them to (scripts/screenshot runs these tests under a virtual X server).

#include "AnalyseFixture.h"
#include "CaptureFixture.h"
#include "support/MLAFixture.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "charts/GraphiquesPict.h"
#include "dialogs/WinDb.h"
#include "dialogs/WinStat.h"
#include "export/WinExporter.h"
#include "import/WinImage.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "startwindow/WinOpen.h"

#include "framework/media/Movie.h"
#include "framework/io/SpecialFolder.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Capture : public orvtest::CaptureTest {};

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

// The ML Annotation page on a document whose second page picture is missing: found and missing rows.
TEST_F(Capture, StartWindowMLAnnotation)
{
    WinOpen& w = WinOpen::instance();
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    const fs::path doc = orvtest::ecrireProjetMLA(scratch() / "Analyses", "Messe de Nostre Dame.mlx");
    fs::remove(scratch() / "Analyses/images/page2.png");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(doc));
    w.BevelButton11.Push();
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return w.PagePanel1.Value() == 5 && w.verifMLA.State() == fw::Thread::NotRunning; }, 10s));
    enregistrer(QStringLiteral("startwindow-mla.png"), &w);
}

TEST_F(Capture, MainWindowWithAProjectOpen)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    WinGen& g = WinGen::instance();
    g.inspecteur.PagePanel1.setValue(13);  // the file-information page
    // The manual's figures: the window, then its toolbar and its time line with the transport, each at the
    // size it has on the screen.
    enregistrer(QStringLiteral("mainwindow.png"), &g);
    WinGenPalette& p = g.palette;
    const tbWinGen& outils = p.tbWinGen1;
    enregistrerZone(QStringLiteral("mainwindow-toolbar-1.png"),
                    {outils.ToolItem1->itemWidget(), outils.ToolItem19->itemWidget()});
    enregistrerZone(QStringLiteral("mainwindow-toolbar-2.png"),
                    {outils.Item(tbWinGen::kPositionVue)->itemWidget(), outils.ToolItem15->itemWidget()});
    enregistrerZone(QStringLiteral("mainwindow-transport.png"),
                    {p.Canvas14.widget(), p.StaticText1.widget(), p.SuperSlider2.widget(), p.AquaButton48.widget(),
                     p.SuperSlider3.widget()});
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
    // The pointer resting on the fourth point, once the chart is drawn.
    ASSERT_TRUE(orvtest::runPosted());
    if (GraphiquesPict::valeurs.size() > 3) {
        QWidget* graphique = g.cGraphique.widget();
        const QPoint point(int(GraphiquesPict::valeurs[3][0]), int(GraphiquesPict::valeurs[3][1]));
        orvtest::bouger(graphique->window(), orvtest::dansFenetre(graphique, point));
    }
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

// The progress page while a QuickTime movie of the plan is written: the step, the bar and the remaining time.
TEST_F(Capture, ExportWindowAtWork)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    app().menuBar().Child(QStringLiteral("Mexporter"))->choose();
    ASSERT_TRUE(WinExporter::isOpen());
    WinExporter& e = WinExporter::instance();
    e.tbExporter1.item(QStringLiteral("ToolItem2"))->push();
    e.PopupMenu6.setListIndex(2);
    const fs::path bureau = fw::SpecialFolder::Desktop().path();
    fs::create_directories(bureau);
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(bureau / "Prelude.m4v"));
    e.PushButton11.Push();
    ASSERT_TRUE(orvtest::runUntil([&] { return e.ProgressBar1.Value() > 300 && !e.StaticText3.Text().isEmpty(); }, 60s));
    enregistrer(QStringLiteral("exportprogress.png"), &e);
    e.PushButton19.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinExporter::isOpen(); }, 20s));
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

TEST_F(Capture, PictureImportWindowAndTheSlidesAfter)
{
    ASSERT_NO_FATAL_FAILURE(ouvrirProjet());
    // A score page as a picture: staves on white, a title band.
    QImage page(1200, 1600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        p.fillRect(QRect(0, 0, 1200, 140), QColor(40, 70, 120));
        p.setPen(QPen(Qt::black, 3));
        for (int portee = 0; portee < 10; ++portee)
            for (int l = 0; l < 5; ++l) p.drawLine(80, 220 + portee * 130 + l * 16, 1120, 220 + portee * 130 + l * 16);
    }
    const fs::path fichier = scratch() / "partition.png";
    ASSERT_TRUE(page.save(QString::fromStdString(fichier.string())));

    app().menuBar().Child(QStringLiteral("addimage"))->choose();
    ASSERT_TRUE(WinImage::isOpen());
    WinImage& w = WinImage::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible(); }, 5s));
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(fichier));
    w.PushButton1.Push();
    w.RadioButton2.setValue(true);
    w.EditField2.setText(QStringLiteral("2"));
    w.EditField1.setText(QStringLiteral("1"));
    enregistrer(QStringLiteral("importwindow.png"), &w);
    w.PushButton3.Push();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinImage::isOpen(); }, 30s));
    // The time line's start, where the two slides begin, as large as on the screen.
    enregistrerZone(QStringLiteral("import-slides.png"), {WinGen::instance().cScenario.widget()}, 820);
}

// The full-screen presentation of the analysis project: its first slide with a score picture, its annotations
// and a cursor, then the sonogram page with the play head; the whole screen each time.
TEST_F(Capture, Presentation)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAnalyse(scratch(), QStringLiteral("Presentation")));
    App& a = app();
    WinGen& g = WinGen::instance();
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(qRgb(250, 248, 235));
    for (int ligne = 0; ligne < 5; ++ligne)
        for (int portee = 0; portee < 5; ++portee)
            for (int x = 20; x < 380; ++x) page.setPixel(x, 30 + ligne * 55 + portee * 6, qRgb(40, 40, 40));
    const fs::path paquet = scratch() / "Presentation.orvalune";
    ASSERT_TRUE(page.save(orvtest::q(paquet / "IMAGES" / "1.pct"), "PNG"));
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values "
                                                      "(1,'page',400,300,1)")));
    ASSERT_TRUE(a.dbProjet->SQLExecute(QStringLiteral(
        "update diapositives set image=1,imageVisible=1,imageX=12,imageY=9,imageW=1000,imageH=750,imageWo=400,"
        "imageHo=300,contraste=0 where id=1")));
    ASSERT_TRUE(a.dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Presentation")));
    for (double t : {0.0, 6.0})
        if (a.m) {
            a.m->Time(t);
            a.menuBar().Child(QStringLiteral("mCurseurAdd"))->choose();
        }
    if (a.m) a.m->Time(3.0);
    a.menuBar().Child(QStringLiteral("MaffversPleinEcran"))->choose();
    ASSERT_TRUE(WinPE::isOpen());
    ASSERT_TRUE(orvtest::runUntil([] { return WinPE::instance().Visible(); }, 5s));
    enregistrer(QStringLiteral("presentation-slide.png"));
    WinPE::instance().fermeture();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinPE::isOpen(); }, 10s));

    // The sonogram, pages of 10 s, computed in the background, then shown full screen at 13 s.
    a._mEditSona_Action();
    ASSERT_TRUE(WinSona::isOpen());
    WinSona::instance().StaticText29.setText(QStringLiteral("10"));
    WinSona::instance().PushButton2.Action();
    ASSERT_TRUE(orvtest::runUntil([&] { return a.SonnaDisponible && !g.dessinSonaEnCours; }, 60s));
    g.inspecteur.CheckBox62.setValue(true);
    a.m->Time(13.0);
    a._mSonagram_Action();
    ASSERT_TRUE(a.sonnaAffichage);
    a.menuBar().Child(QStringLiteral("MaffversPleinEcran"))->choose();
    ASSERT_TRUE(orvtest::runUntil([] { return WinPE::isOpen() && WinPE::instance().Visible(); }, 5s));
    enregistrer(QStringLiteral("presentation-sonogram.png"));
    WinPE::instance().fermeture();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinPE::isOpen(); }, 10s));
}

}  // namespace
