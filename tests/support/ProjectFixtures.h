#pragma once
// What the program's project tests share: the application object as start-up leaves it, its windows closed
// and destroyed again, the start window set up for the creation chain, and a small package made by the schema
// functions and connected as the open project. Header-only: it needs the program library, so only the program's
// test folders include it.

#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "stores/DataFolders.h"
#include "stores/PrefsStore.h"
#include "app/StartupHooks.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/WinSona.h"
#include "model/ProjectSchema.h"
#include "startwindow/WinOpen.h"
#include "model/dict.h"
#include "startwindow/ouverture/Recents.h"
#include "texts/tradMenu.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace orvtest {

inline QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Row `id` of a project's info table, "<none>" when it is missing.
inline QString info(fw::Database& db, int id)
{
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=") + QString::number(id));
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
}

// As a test's program starts: no sound device, no dialog left over, a screen of 1280 x 800.
inline void sansSonNiBoites()
{
    qputenv("ORV_NO_AUDIO", "1");
    fw::DialogService::reset();
    StartupHooks::simulerTailleEcran(QSize(1280, 800));
}

// No sound device, no dialog left over, the scratch folder, then the application object with its data folder
// and preference store; `bibliotheques` also records the data folder and opens the shipped libraries.
// Call through ASSERT_NO_FATAL_FAILURE.
inline void demarrerApp(const std::filesystem::path& scratch, bool bibliotheques)
{
    qputenv("ORV_NO_AUDIO", "1");
    fw::DialogService::reset();
    std::filesystem::create_directories(scratch);
    App& a = App::create();
    ASSERT_TRUE(DataFolders::creerDossierDonnees());
    if (bibliotheques) {
        a.dossierDonnees = DataFolders::dossierDonnees();
        PrefsStore::ouvrir(a, a.dossierDonnees);
        a.ouvrirBibliotheques();
    } else {
        PrefsStore::ouvrir(a, DataFolders::dossierDonnees());
    }
}

// The main and start windows closed, the loop turned once for what they leave, the application object gone.
inline void fermerApp()
{
    if (WinGen::isOpen()) WinGen::instance().Close();
    if (WinOpen::isOpen()) WinOpen::instance().Close();
    EXPECT_TRUE(runPosted());
    App::destroy();
    fw::DialogService::reset();
}

// The start window as the sound-choice page leaves it before it starts the creation chain: the package to make
// and the sound it is made from, imported into the package or read where it lies.
inline WinOpen& choisirSon(const std::filesystem::path& package, const std::filesystem::path& son, bool importer)
{
    namespace fs = std::filesystem;
    WinOpen& w = WinOpen::instance();
    w.f = fw::FolderItem(package);
    w.fson = fw::FolderItem(son);
    w.importSon = importer;
    w.fsonName = q(son.filename());
    w.fsonTaille = QString::number(fs::exists(son) ? fs::file_size(son) : 0);
    return w;
}

// The sound-choice page's own start of the chain: its page, the quit button disabled, convertSon. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void lancerCreation(WinOpen& w)
{
    w.PagePanel1.setValue(3);
    w.PlasticButtonClass1.setEnabled(false);
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
}

// A small movie with a picture and a sound track (the ffmpeg program). Call through ASSERT_NO_FATAL_FAILURE.
inline void ecrireFilm(const std::filesystem::path& film, int secondes)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=10", "-f", "lavfi", "-i",
             "sine=frequency=440", "-t", QString::number(secondes), "-c:v", "mpeg4", "-c:a", "aac", q(film)});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
}

// A project made from `son` by the creation chain as the sound-choice page starts it (the sound imported),
// followed up to its waveform step, which is left out. Call through ASSERT_NO_FATAL_FAILURE.
inline void creerParLaChaine(const std::filesystem::path& package, const std::filesystem::path& son)
{
    using namespace std::chrono_literals;
    WinOpen& w = choisirSon(package, son, true);
    bool atteint = false;
    w.creationWF.Event_Run = [&] { atteint = true; };
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(runUntil([&] { return atteint; }, 20s));
    ASSERT_TRUE(runUntil([&] { return w.creationProjet.State() == fw::Thread::NotRunning; }, 5s));
    ASSERT_TRUE(std::filesystem::exists(package / "base"));
}

// Started as main starts it, the program makes the project `paquet` from a tone of `secondes` (2 by default)
// through the start window's sound-choice page, until the main window shows and the start window has gone. Call
// through ASSERT_NO_FATAL_FAILURE.
inline void creerDepuisLeDemarrage(const std::filesystem::path& paquet, double secondes = 2.0)
{
    using namespace std::chrono_literals;
    App::create().Event_Open();
    const std::filesystem::path ton = paquet.parent_path() / "ton.wav";
    std::filesystem::create_directories(paquet.parent_path());
    writeWavTone(ton, {.seconds = secondes});
    WinOpen& w = choisirSon(paquet, ton, true);
    w.PagePanel1.setValue(3);
    ASSERT_TRUE(w.demarrerThread(QStringLiteral("convertSon")));
    ASSERT_TRUE(runUntil(
        [] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s));
}

// The first value of a query on the open project ("<none>" when it gives no row).
inline QString valeurDuProjet(const QString& sql)
{
    auto rs = app().dbProjet->SQLSelect(sql);
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
}

// The project the creation chain left open put away: start window gone, connection and model released.
inline void mettreDeCote()
{
    App& a = app();
    WinOpen::instance().Close();
    a.m.reset();
    a.dbProjet->Close();
    a.dbProjet.reset();
    dict::suppressionDict();
    a.chargement = false;
}

// The sonogram question a new project opens over the main window, answered "Annuler" by a click on its
// top-level window as a user does before going on; the main window takes the pointer again. Call through
// ASSERT_NO_FATAL_FAILURE.
inline void annulerQuestionSonagramme()
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 10s));
    QWidget* bouton = WinSona::instance().PushButton3.widget();
    // The user answers a box once it is on the screen with the keyboard. Answered sooner, a window manager
    // still placing it hands the keyboard, when it goes, to no window at all.
    ASSERT_TRUE(runUntil([&] {
        const QWindow* h = bouton->window()->windowHandle();
        return h && h->isExposed() && QGuiApplication::focusWindow() == h;
    }, 20s)) << "the sonogram question is not up with the keyboard";
    cliquer(bouton->window(), dansFenetre(bouton));
    ASSERT_TRUE(runUntil([] { return !WinSona::isOpen() || !WinSona::instance().Visible(); }, 5s));
}

// The project put away (mettreDeCote), then opened again from the recent-projects menu by its name, until the
// main window holds it. Call through ASSERT_NO_FATAL_FAILURE.
inline void fermerEtRouvrir(const QString& nom)
{
    using namespace std::chrono_literals;
    mettreDeCote();
    ASSERT_TRUE(dict::diapoListe.empty());

    fw::MenuItem menu;
    ASSERT_TRUE(projet::construireMenuRecents(menu));
    ASSERT_EQ(menu.Count(), 1);
    ASSERT_EQ(menu.Item(0)->Text(), nom);
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), nom));
    ASSERT_TRUE(runUntil([] { return app().chargement && !WinOpen::isOpen(); }, 20s))
        << (fw::DialogService::lastRecord() ? fw::DialogService::lastRecord()->text.toStdString() : "");
    EXPECT_TRUE(fw::DialogService::history().empty());
    ASSERT_TRUE(WinGen::isOpen());
}

// The same, until the main window that holds it is on screen and opaque (its fade-in over). Call through
// ASSERT_NO_FATAL_FAILURE.
inline void rouvrirJusquALaFenetre(const QString& nom)
{
    ASSERT_NO_FATAL_FAILURE(fermerEtRouvrir(nom));
    const WinGen& g = WinGen::instance();
    ASSERT_TRUE(runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, std::chrono::seconds(10)));
}

// A project base made by the schema functions (user "essai") with the tables of slides 1 to `diapositives` and
// of the sonogram, committed. Call through ASSERT_NO_FATAL_FAILURE.
inline void creerBaseEssai(fw::Database& db, int diapositives = 1)
{
    ASSERT_TRUE(db.CreateDatabaseFile());
    projet::InfoContexte ctx;
    ctx.utilisateur = "essai";
    ASSERT_TRUE(projet::creerTables(db));
    ASSERT_TRUE(projet::insererInfo(db, ctx));
    ASSERT_TRUE(projet::insererLignesParDefaut(db));
    for (int d = 1; d <= diapositives; ++d) ASSERT_TRUE(projet::addDbAnnotation(db, d));
    ASSERT_TRUE(projet::addDbSonagramme(db));
    ASSERT_TRUE(db.Commit());
}

// A package at `paquet` with its folders and a base made by creerBaseEssai, connected as app().dbProjet and
// loaded into the model. Call through ASSERT_NO_FATAL_FAILURE.
inline void connecterProjetEssai(const std::filesystem::path& paquet)
{
    for (const char* d : {"", "Contents", "SONS", "IMAGES", "TEMP", "VIDEO", "MEDIAS", "Quicklook"})
        std::filesystem::create_directories(paquet / d);
    auto db = std::make_shared<fw::Database>(paquet / "base");
    ASSERT_NO_FATAL_FAILURE(creerBaseEssai(*db));
    app().dbProjet = db;
    app().CheminProjet = fw::FolderItem(paquet);
    dict::chargementDict();
}

// Whether two pixels of a window's view differ by no more than `tolerance` in each channel.
inline bool procheRgb(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// What the main window shows of one of its controls: the window grabbed, the control's rectangle cut out of it.
inline QImage vueDe(fw::Control& controle)
{
    if (!WinGen::isOpen()) return {};
    QWidget* fenetre = WinGen::instance().widget();
    QWidget* c = controle.widget();
    if (!fenetre || !c) return {};
    const QImage tout = fenetre->grab().toImage();
    const QPoint coin = c->mapTo(fenetre, QPoint(0, 0));
    const qreal r = tout.devicePixelRatio();
    return tout.copy(QRect(coin * r, c->size() * r)).scaled(c->size());
}

// What the screen shows of a main-window control: the window's last frame as the window system has it, not painted
// again for the grab (vueDe paints it now).
inline QImage vueAffichee(fw::Control& controle)
{
    if (!WinGen::isOpen()) return {};
    QWidget* c = controle.widget();
    QWidget* fenetre = WinGen::instance().widget() ? WinGen::instance().widget()->window() : nullptr;
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (!fenetre || !c || !ecran) return {};
    const QImage tout = ecran->grabWindow(fenetre->winId()).toImage();
    const QPoint coin = c->mapTo(fenetre, QPoint(0, 0));
    return tout.copy(QRect(coin, c->size())).convertToFormat(QImage::Format_RGB32);
}

// How many pixels near colour c (within 8 in each channel) a rectangle of a main-window control shows.
inline int pixelsProches(fw::Control& controle, QRgb c, int x, int y, int w, int h)
{
    const QImage vue = vueDe(controle).convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int j = std::max(0, y); j < std::min(vue.height(), y + h); ++j)
        for (int i = std::max(0, x); i < std::min(vue.width(), x + w); ++i)
            n += procheRgb(vue.pixel(i, j), c, 8);
    return n;
}

// Whether the view drop-down of the main window's toolbar offers the sonogram.
inline bool vueOffreSonagramme(WinGen& g)
{
    fw::ToolItem* vue = g.palette.tbWinGen1.Item(8);
    if (!vue || !vue->DropDownMenu()) return false;
    for (int i = 0; i < vue->DropDownMenu()->Count(); ++i)
        if (vue->DropDownMenu()->Item(i)->Text() == tradMenu::Tplan3()) return true;
    return false;
}
// A test that starts the program as main does (demarrerProgramme): no sound device, a 1280 by 800 screen, no
// dialog left over; the application object goes after it, with every dialog answered.
class ProgrammeTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        sansSonNiBoites();
        std::filesystem::create_directories(scratch());
    }
    void TearDown() override
    {
        if (App::exists()) App::destroy();
        EXPECT_TRUE(runPosted());
        StartupHooks::simulerTailleEcran(std::nullopt);
        EXPECT_EQ(fw::DialogService::unansweredCount(), 0);
        fw::DialogService::reset();
        TempHomeTest::TearDown();
    }
    static App& demarrerProgramme()
    {
        App& a = App::create();
        a.Event_Open();
        return a;
    }
};

// A test with the application object as start-up leaves it, the shipped libraries open, and everything
// closed again after it.
class AppDemarreeTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(demarrerApp(scratch(), true));
    }
    void TearDown() override
    {
        fermerApp();
        TempHomeTest::TearDown();
    }
};

// The first column of the first row of a select on the open project, "<none>" without one.
inline QString valeurProjet(const QString& sql)
{
    auto rs = app().dbProjet->SQLSelect(sql);
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
}

// One key typed on the keyboard while the widget `w` has the focus, handed to its top-level window as the
// window system delivers it (digits with their key code, which a masked field needs).
inline void taper(QWidget* w, QChar c)
{
    frapper(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, QString(c));
}

// A project made through the start window, the main window shown, its sonogram question answered "Annuler"
// (the question is modal: nothing reaches the main window while it is up), and a rectangle tool dropped on its
// slide at 100, 80 in slide units: the new rectangle's id, selected, its inspector page shown.
inline void projetAvecRectangle(const std::filesystem::path& paquet, int& id)
{
    ASSERT_NO_FATAL_FAILURE(creerDepuisLeDemarrage(paquet));
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, std::chrono::seconds(10)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    const double z = g.facteurZoom();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))), 0);
    id = valeurProjet("select id from d1").toInt();
    ASSERT_EQ(g.annoSelect, id);
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 1) << "the annotation's general page";
}

}  // namespace orvtest
