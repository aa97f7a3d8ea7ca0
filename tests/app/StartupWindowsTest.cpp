#include "stores/StoresFixture.h"

#include "app/MenuWinGen.h"
#include "mainwindow/playback/MyAppleRemote.h"
#include "stores/PrefsStore.h"
#include "app/SignauxArret.h"
#include "app/StartupHooks.h"
#include "dialogs/WinApropos.h"
#include "dialogs/WinInit.h"
#include "dialogs/WinPrefs.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinOpen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QTimer>

#include <csignal>

namespace {


class StartupWindows : public orvtest::FenetresTest {
protected:
    void TearDown() override
    {
        FenetresTest::TearDown();
        StartupHooks::simulerTailleEcran(std::nullopt);
    }

    static bool startWindowShown() { return WinOpen::isOpen() && WinOpen::instance().Visible(); }
};

TEST_F(StartupWindows, AFreshStartShowsTheSplashFirstAndEndsOnTheStartWindow)
{
    std::filesystem::remove_all(dataHome());
    // What exists when the splash is shown (the stores are read after it, while it comes up), and whether it is
    // up on the start's first turn of the event loop.
    struct AuSplash : QObject {
        std::filesystem::path preferences;
        bool montre = false, storesYet = true;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (!montre && e->type() == QEvent::Show && WinInit::isOpen() && o == WinInit::instance().widget()) {
                montre = true;
                storesYet = std::filesystem::exists(preferences);
            }
            return false;
        }
    } auSplash;
    auSplash.preferences = data() / "preferences";
    qApp->installEventFilter(&auSplash);
    bool splashUp = false;
    QTimer::singleShot(0, [&] { splashUp = WinInit::isOpen() && WinInit::instance().Visible(); });
    App& a = start();
    qApp->removeEventFilter(&auSplash);
    EXPECT_TRUE(splashUp);
    EXPECT_TRUE(auSplash.montre);
    EXPECT_FALSE(auSplash.storesYet) << "the stores come after the splash";
    EXPECT_FALSE(WinInit::isOpen()) << "the splash closes at the end";
    for (const char* f : {"preferences", "fonctions", "biblio"})
        EXPECT_TRUE(std::filesystem::exists(data() / f)) << f;
    EXPECT_TRUE(a.dbPref->IsConnected());
    EXPECT_NE(a.AppleR, nullptr);
    EXPECT_FALSE(a.AppleR->isListening()) << "the main window starts it";
    EXPECT_TRUE(startWindowShown());
    EXPECT_EQ(readAll(marker()), QByteArray(1, 1));
    EXPECT_EQ(fw::DialogService::history().size(), 0u);
}

// The splash goes from the screen as the start window comes; its window is let go only once the start window's
// first frame is up, so that the first frame does not wait for it.
TEST_F(StartupWindows, TheSplashIsHiddenAtTheStartWindowAndLetGoAfterItsFirstFrame)
{
    QPointer<QWidget> splash;
    QTimer::singleShot(0, [&] { splash = WinInit::instance().widget(); });
    // Whether the splash's window was still there when the start window first painted.
    struct PremierePeinture : QObject {
        QPointer<QWidget>& splash;
        int peintures = 0;
        bool splashLa = false;
        explicit PremierePeinture(QPointer<QWidget>& s) : splash(s) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && WinOpen::isOpen() && o == WinOpen::instance().content() &&
                peintures++ == 0)
                splashLa = !splash.isNull();
            return false;
        }
    } regard(splash);
    qApp->installEventFilter(&regard);
    // What the start sets up meanwhile waits for that frame too (the program's icon), and, asked once the frame
    // is past, is done at once.
    int peinturesAuMoment = -1;
    StartupHooks::apresPremiereImage([&] { peinturesAuMoment = regard.peintures; });
    start();
    ASSERT_TRUE(startWindowShown());
    EXPECT_FALSE(WinInit::isOpen());
    if (splash) {
        EXPECT_FALSE(splash->isVisible());
    }
    ASSERT_TRUE(orvtest::runUntil([&] { return regard.peintures > 0; }));
    EXPECT_TRUE(regard.splashLa) << "let go before the start window's first frame";
    ASSERT_TRUE(orvtest::runUntil([&] { return splash.isNull(); })) << "the splash's window is let go after it";
    EXPECT_TRUE(WinOpen::instance().pagesPretes());
    EXPECT_GT(peinturesAuMoment, 0) << "done before the start window's first frame";
    bool aussitot = false;
    StartupHooks::apresPremiereImage([&] { aussitot = true; });
    EXPECT_TRUE(aussitot);
    qApp->removeEventFilter(&regard);
}

TEST_F(StartupWindows, ASecondStartOpensTheStoresAndShowsTheStartWindowAgain)
{
    ASSERT_TRUE(PrefsStore::ecrire(start(), 8, "7.5"));
    quit();
    EXPECT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(startWindowShown()) << "quitting closed every window";
    // The first run's start window, shown and gone, does not stand for this run's first frame.
    bool apresImage = false;
    StartupHooks::apresPremiereImage([&] { apresImage = true; });
    EXPECT_FALSE(apresImage);
    App& a = start();
    EXPECT_EQ(a.preferences[7], "7.5");  // kept from the first run
    EXPECT_FALSE(a.dernierLancementInterrompu());
    EXPECT_FALSE(WinInit::isOpen());
    EXPECT_TRUE(startWindowShown());
    EXPECT_TRUE(orvtest::runUntil([&] { return apresImage; })) << "once the new start window's first frame is up";
}

TEST_F(StartupWindows, ASmallScreenStopsTheStartWithItsMessage)
{
    const QSize screens[] = {{1023, 768}, {1024, 767}};
    for (const QSize& screen : screens) {
        SCOPED_TRACE(screen.width());
        fw::DialogService::reset();
        StartupHooks::simulerTailleEcran(screen);
        bool splashEver = false;
        QTimer::singleShot(0, [&] { splashEver = WinInit::isOpen(); });
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        App& a = start();
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text, tradGeneral::Tavert1());
        EXPECT_EQ(r->icon, 2);  // stop
        EXPECT_EQ(r->buttons, QStringList{"OK"});
        EXPECT_EQ(r->title, "");
        EXPECT_TRUE(a.isClosed());
        EXPECT_EQ(a.dbPref, nullptr) << "no store is opened";
        EXPECT_FALSE(std::filesystem::exists(data() / "preferences"));
        EXPECT_TRUE(orvtest::runPosted());
        EXPECT_FALSE(splashEver);
        EXPECT_FALSE(WinInit::isOpen());
        EXPECT_FALSE(startWindowShown());
        quit();
        EXPECT_EQ(readAll(marker()), QByteArray(1, 0)) << "a normal end";
    }
}

TEST_F(StartupWindows, TheMenuBarHoldsTheApplicationCommandsBoundByName)
{
    App& a = App::create();
    struct Item {
        const char* name;
        QString text;
    };
    const Item items[] = {{"Mapropos", tradMenuWinGen::Tapropos()},
                          {"preferences", tradMenu::Tpreferences()},
                          {"FileQuit", tradWinOpen::Tquitter()}};
    for (const Item& it : items) {
        fw::MenuItem* item = a.menuBar().Child(it.name);
        ASSERT_NE(item, nullptr) << it.name;
        EXPECT_EQ(item->Text(), it.text) << it.name;
        EXPECT_TRUE(fw::MenuHandlers::isBound(it.name)) << it.name;
    }
    EXPECT_EQ(a.menuBar().Child("preferences")->Text(), QString::fromUtf8("Préférences"));
    EXPECT_EQ(a.menuBar().Child("FileQuit")->keySequence(), fw::shortcutFromText("Cmd+Q"));
    ASSERT_EQ(MenuWinGen::commandes().size(), 71u);

    // Choosing an item shows its window, once.
    a.menuBar().Child("Mapropos")->choose();
    EXPECT_TRUE(WinApropos::isOpen());
    EXPECT_TRUE(WinApropos::instance().Visible());
    EXPECT_FALSE(fw::MenuHandlers::invoke("preferences"));
    ASSERT_TRUE(WinPrefs::isOpen());
    WinPrefs* prefs = &WinPrefs::instance();
    EXPECT_TRUE(prefs->Visible());
    a.menuBar().Child("preferences")->choose();
    EXPECT_EQ(&WinPrefs::instance(), prefs);

    App::destroy();
    for (const Item& it : items) EXPECT_FALSE(fw::MenuHandlers::isBound(it.name)) << it.name;
}

TEST_F(StartupWindows, ADocumentFromOutsideClosesTheOpenProjectAndGoesToTheOpeningPage)
{
    App& a = start();
    // A package whose base holds the settings and slides tables goes on into the opening, on the opening page.
    const auto good = scratch() / "Bon.orvalune";
    std::filesystem::create_directories(good);
    {
        fw::Database base(good / "base");
        ASSERT_TRUE(base.CreateDatabaseFile());
        base.SQLExecute("create table info (id integer, valeur varchar)");
        base.SQLExecute("insert into info values (92, '')");
        base.SQLExecute("create table diapositives (id integer)");
        base.Commit();
    }
    WinGen::instance().Show();
    ASSERT_TRUE(a.WinGenOpen);
    a.Event_OpenDocument(fw::FolderItem(good));
    EXPECT_FALSE(WinGen::isOpen()) << "the open project's window closes first";
    EXPECT_FALSE(a.WinGenOpen);
    ASSERT_TRUE(WinOpen::isOpen());
    EXPECT_EQ(WinOpen::instance().f.path(), good);
    EXPECT_EQ(a.CheminProjet.path(), good);
    EXPECT_EQ(WinOpen::instance().PagePanel1.Value(), 2);
    EXPECT_TRUE(WinOpen::instance().Visible());
    EXPECT_TRUE(fw::DialogService::history().empty());

    // A package that is not one: the opening says so, with the start window still there.
    const auto bad = scratch() / "Absent.orvalune";
    fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
    a.Event_OpenDocument(fw::FolderItem(bad));
    EXPECT_EQ(a.CheminProjet.path(), bad);
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_TRUE(fw::DialogService::history()[0].text.startsWith(tradErreurs::TouvertureImpossible()));
    EXPECT_TRUE(startWindowShown());
}

TEST_F(StartupWindows, QuittingClosesEveryWindowThenTheStores)
{
    App& a = start();
    a._Mapropos_Action();
    ASSERT_TRUE(WinApropos::isOpen());
    a.dbPref->SQLExecute("insert into fichiers values (1,'/x/P.orvalune','P')");
    QTimer::singleShot(0, [] { fw::MenuHandlers::invoke("FileQuit"); });
    // A safety net, never reached; it goes with the test.
    const QObject filet;
    QTimer::singleShot(10000, &filet, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(a.isClosed());
    EXPECT_FALSE(WinApropos::isOpen());
    EXPECT_FALSE(startWindowShown());
    EXPECT_FALSE(a.dbPref->IsConnected());
    EXPECT_EQ(rows(*open(data() / "preferences"), "select nom from fichiers")[0][0], "P");
}

TEST_F(StartupWindows, AQuitArrivingWhileTheSplashComesUpWaitsForTheEndOfTheStart)
{
    App& a = App::create();
    bool quitAsked = false;
    QTimer::singleShot(0, [&] {  // runs in the pass of the loop that brings the splash up
        quitAsked = true;
        a.Quit(true);
    });
    a.Event_Open();
    ASSERT_TRUE(quitAsked);
    EXPECT_FALSE(a.isClosed()) << "the start ran whole";
    EXPECT_TRUE(a.dbLibrary->IsConnected());
    EXPECT_TRUE(startWindowShown());

    const QObject filet;
    QTimer::singleShot(10000, &filet, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "then the quit was carried out";
    EXPECT_TRUE(a.isClosed());
    EXPECT_FALSE(a.dbPref->IsConnected());
    EXPECT_FALSE(startWindowShown());
}

// The window system's close of a window that leaves none on screen (the start window's close box, Alt+F4) ends
// the run as Fichier > Quitter does; one that leaves another, the about box over the start window, does not.
TEST_F(StartupWindows, TheLastWindowsCloseBoxEndsTheRunAsQuitDoes)
{
    App& a = start();
    ASSERT_TRUE(startWindowShown());
    WinApropos& apropos = WinApropos::instance();
    apropos.Show();
    ASSERT_TRUE(apropos.widget()->close());
    const QObject filet;
    bool encore = false;
    QTimer::singleShot(0, &filet, [&] {
        encore = !a.isClosed() && startWindowShown();
        WinOpen::instance().widget()->close();
    });
    QTimer::singleShot(10000, &filet, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(encore) << "the about box's close left the start window and the run";
    EXPECT_TRUE(a.isClosed());
    EXPECT_FALSE(a.dbPref->IsConnected());
    quit();
    EXPECT_EQ(readAll(marker()), QByteArray(1, 0)) << "a normal end";
}

// Closed by the window system with no project open, the start window ends the run whatever window is left up
// over it (the about box here, the statistics after a project), which goes with it.
TEST_F(StartupWindows, TheStartWindowsCloseBoxEndsTheRunWhateverWindowIsLeft)
{
    App& a = start();
    ASSERT_TRUE(startWindowShown());
    WinApropos::instance().Show();
    const QObject filet;
    QTimer::singleShot(0, &filet, [] { WinOpen::instance().widget()->close(); });
    QTimer::singleShot(10000, &filet, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the run went on with the about box";
    EXPECT_TRUE(a.isClosed());
    EXPECT_FALSE(WinApropos::isOpen());
    quit();
}

TEST_F(StartupWindows, ATerminationSignalIsACleanQuit)
{
    ASSERT_TRUE(SignauxArret::installer());
    App& a = start();
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    const QObject filet;
    QTimer::singleShot(10000, &filet, [] { QCoreApplication::exit(3); });
    const int status = QCoreApplication::exec();
    SignauxArret::retirer();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(a.isClosed());
    EXPECT_FALSE(a.dbPref->IsConnected());
    quit();
    EXPECT_EQ(readAll(marker()), QByteArray(1, 0));
}
}  // namespace
