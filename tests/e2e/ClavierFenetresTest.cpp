// The keys of every window the main window opens, typed through the X server (xdotool) as the user types them,
// bare and under openbox (scripts/with-x-server): Escape closes each palette, sheet, dialog and help window
// (never the main window's full-screen presentation), except where its window says otherwise: the export and
// shortcuts windows ignore it, the video window and the multimedia viewer hand it to the main window; Return presses the default button where it closes; Alt+F4
// under openbox closes that window, not the main one; after a click on a check box of the window, Space toggles
// nothing, a palette's Space plays the main window and a dialog's Ctrl+Z undoes nothing there. After each close
// the main window is active again and stays stacked. A click on a check box of the main window's inspector
// leaves Space and the arrows to the main window. The windows the start window's menu bar opens come over it and
// answer as well, and a window left up when the project goes (the statistics) stands over the start window.
// Each closing key is held until its window has gone, as a hand lets go of it: the main window's next keys
// (a letter, →, Space, Shift+→) then do what each does alone, none as if that key were still down; so they do
// after a box shown over the minimised main window, and in a project made after the start window's windows. A
// note's window gives the keyboard back at a click on the slide, and the MusicXML window opened over the
// statistics stays over them at a click on the main window. A key held down in the main window or a palette,
// through the server's own repeats, toggles once (Escape's presentation, Space's play) and steps at each
// repeat (→). Each window's keys pressed two and three times in a row, and right after the same key in another
// window, act once at each press: the presentation's Space plays or pauses, its Return stops, its Escape leaves.

#include "support/BureauDeTest.h"
#include "support/EcranX.h"
#include "support/ProjectFixtures.h"
#include "support/MachineOccupee.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinApropos.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinLicence.h"
#include "dialogs/WinPrefs.h"
#include "dialogs/WinShortcut.h"
#include "dialogs/WinStat.h"
#include "dialogs/WinVersion.h"
#include "startwindow/WinOpen.h"
#include "export/WinExporter.h"
#include "functions/palette/WinAddFonction.h"
#include "import/WinEspace.h"
#include "import/WinImage.h"
#include "import/musicxml/WinMusicXML.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/sonogram/WinSona.h"
#include "render/WinPE.h"

#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "framework/ui/WindowOwner.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using namespace orvtest::x;

// A window of the table: how the user opens it, the window while it is up, what it is.
struct Fenetre {
    const char* nom;
    std::function<void()> ouvrir;
    std::function<fw::Window*()> ouverte;  // null once closed
    bool palette;                          // it serves the main window: its keys act there
    bool retourFerme;                      // its default button closes it
    // What Escape does there: closes it; nothing (the export window's, the shortcuts window's); the main
    // window's Escape (the windows whose every key is the main window's: the video window, the viewer).
    enum class Echap { Ferme, Rien, Principale } echap = Echap::Ferme;
};

template <class T>
std::function<fw::Window*()> instanceDe()
{
    return []() -> fw::Window* { return fw::ImplicitInstance<T>::peek(); };
}

std::function<void()> menu(const char* commande)
{
    return [commande] { fw::MenuHandlers::invoke(QString::fromLatin1(commande)); };
}

bool surGen() { return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle(); }

// A new rectangle, selected: the undo step a Ctrl+Z would take back, the annotation an arrow moves.
int rectangle()
{
    WinGen& g = WinGen::instance();
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    EXPECT_GE(fw::deliverDrop(g.cPlan, outil, 220, 160), 0);
    return g.annoSelect;
}

double tempsLecture() { return WinGen::SoundPlayerPosition(-1); }

// A second slide from 1 s on, the play time back at 0: Shift+→ has a slide to go to. Call through
// ASSERT_NO_FATAL_FAILURE.
void deuxiemeDiapo()
{
    app().m->Time(1.0);
    fw::MenuItem* ajout = app().menuBar().Child(QStringLiteral("MdiapoAdd"));
    ASSERT_TRUE(orvtest::runUntil([&] { return ajout->Enabled(); }, 5s));
    ajout->action()->trigger();
    ASSERT_EQ(orvtest::valeurDuProjet(QStringLiteral("select count(*) from diapositives")), "2");
    app().m->Time(0.0);
    ASSERT_TRUE(orvtest::runPosted());
}

// The keys typed in the main window after a window went at a key's press (its release may have gone to no
// window of ours): each does what it does alone there, none opens the full-screen presentation as if that
// key were still held. A letter does nothing, → moves a new rectangle, Space plays and pauses, Shift+→ goes
// to the next slide and Shift+← back (deuxiemeDiapo). Call through ASSERT_NO_FATAL_FAILURE.
void touchesSuivantes()
{
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    const int id = rectangle();
    ASSERT_GT(id, 0);
    const QString x = QStringLiteral("select x from d%1 where id=%2").arg(g.diapo).arg(id);
    const int x0 = orvtest::valeurDuProjet(x).toInt();
    // The letter first: the arrow's move tells that it was handled.
    toucheX("h");
    toucheX("Right");
    EXPECT_TRUE(orvtest::runUntil([&] { return orvtest::valeurDuProjet(x).toInt() == x0 + 2; }))
        << "→ did not move the selection by 2: " << orvtest::valeurDuProjet(x).toStdString();
    ASSERT_FALSE(g.PE) << "the letter or → opened the presentation";
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture; })) << "Space does not play";
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space does not pause";
    ASSERT_FALSE(g.PE) << "Space opened the presentation";
    ASSERT_LT(tempsLecture(), 1.0);
    toucheX("shift+Right");
    EXPECT_TRUE(orvtest::runUntil([] { return std::abs(tempsLecture() - 1.0) < 0.01; }))
        << "Shift+→ did not go to the next slide: " << tempsLecture();
    ASSERT_FALSE(g.PE) << "Shift+→ opened the presentation";
    toucheX("shift+Left");
    EXPECT_TRUE(orvtest::runUntil([] { return tempsLecture() < 0.01; }))
        << "Shift+← did not go back: " << tempsLecture();
    ASSERT_FALSE(g.PE) << "Shift+← opened the presentation";
}

class ClavierFenetres : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Clavier.orvalune", secondes_));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 20s));
        partition_ = scratch() / "gamme.musicxml";
        std::ofstream(partition_, std::ios::binary)
            << "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"/></part-list>"
               "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
               "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration></note>"
               "</measure></part></score-partwise>\n";
    }

    // The window shown with the keyboard, as the user gets it: a palette (shown without it) by a click on its
    // header band, another window by a click on its background where it did not take it. Call through
    // ASSERT_NO_FATAL_FAILURE.
    static void prendreLeClavier(const Fenetre& f, fw::Window*& w)
    {
        ASSERT_TRUE(orvtest::runUntil([&] {
            w = f.ouverte();
            return w && w->Visible() && w->widget()->windowHandle() && w->widget()->windowHandle()->isExposed();
        }, 20s)) << "not shown";
        const auto aLeClavier = [&] { return QGuiApplication::focusWindow() == w->widget()->windowHandle(); };
        if (f.palette || !orvtest::runUntil(aLeClavier, 3s))
            clicX(pointX(w->widget(), QPoint(w->Width() / 2 + 30, 6)));
        ASSERT_TRUE(orvtest::runUntil(aLeClavier)) << "the keyboard is on " << clavierSur();
        // A window manager's own keys (Alt+F4) act on the window it holds active, which it learns after the
        // server gave the keyboard (later on a busy machine).
        if (gestionnaire()) {
            ASSERT_TRUE(orvtest::runUntil([&] {
                const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
                return !actif.isEmpty() && actif[0] == idX(*w);
            })) << "the window manager holds another window active";
        }
    }

    // The window went, the main window is there with the keyboard (active and in the stacking for the window
    // manager), and no full-screen presentation opened.
    static void apresFermeture(const Fenetre& f)
    {
        WinGen& g = WinGen::instance();
        EXPECT_TRUE(orvtest::runUntil([&] {
            fw::Window* w = f.ouverte();
            return !w || !w->Visible();
        })) << "still up";
        ASSERT_TRUE(WinGen::isOpen() && g.Visible()) << "the main window went";
        EXPECT_FALSE(g.PE) << "the full-screen presentation opened";
        EXPECT_TRUE(orvtest::runUntil(surGen)) << "the keyboard is on " << clavierSur();
        if (gestionnaire()) {
            // The window may still go while the manager settles (a close meant for the dialog that reached it):
            // asked afresh at each turn, it is told, not read after it went.
            EXPECT_TRUE(orvtest::runUntil([&] {
                if (!WinGen::isOpen()) return true;
                const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
                return !actif.isEmpty() && actif[0] == idX(WinGen::instance());
            })) << "the main window is not active";
            ASSERT_TRUE(WinGen::isOpen()) << "the main window went";
            EXPECT_GE(racine("_NET_CLIENT_LIST_STACKING").indexOf(idX(g)), 0);
        }
    }

    double secondes_ = 2.0;  // the project's sound
    fs::path partition_;
    orvtest::BureauDeTest bureau_;  // the report form opens its page in the browser
};

TEST_F(ClavierFenetres, EveryWindowOfTheMainWindowAnswersEscapeReturnAltF4SpaceAndCtrlZ)
{
    WinGen& g = WinGen::instance();
    App& a = app();
    const fs::path partition = partition_;
    const Fenetre fenetres[] = {
        {"function palette",
         [] {
             fw::DragItem outil;
             outil.setRawData("fonction", "1");
             fw::deliverDrop(WinGen::instance().cPlan, outil, 150, 120);
         },
         instanceDe<WinAddFonction>(), true, false},
        {"motion path window", menu("mOutilEspace"), instanceDe<WinEspace>(), true, false},
        {"floating library",
         [] {
             app().menuBar().Child(QStringLiteral("mBiblio"))->choose();
             orvtest::cliquerSur(WinGen::instance().inspecteur.CheckBox46.widget(), QPoint(5, 5));
         },
         instanceDe<WinBiblio>(), true, false},
        {"multimedia viewer", [] { WinMulti::instance().Show(); }, instanceDe<WinMulti>(), true, false,
         Fenetre::Echap::Principale},
        {"statistics window", menu("mStatistiques"), instanceDe<WinStat>(), true, false},
        {"video window", [] { WinVideo::instance().Show(); }, instanceDe<WinVideo>(), true, false,
         Fenetre::Echap::Principale},
        {"Préférences", menu("preferences"), instanceDe<WinPrefs>(), false, true},
        {"export window", menu("Mexporter"), instanceDe<WinExporter>(), false, false, Fenetre::Echap::Rien},
        {"Rapports de durée", menu("mRapport"), instanceDe<WinRapports>(), false, false},
        {"sonogram question", menu("mEditSona"), instanceDe<WinSona>(), false, false},
        {"licence sheet", [] { WinGen::instance().inspecteur.AquaButton46.Action(); }, instanceDe<WinLicence>(), false,
         false},
        {"category dialog", [] { WinCateBiblio::ouvrirAjout(); }, instanceDe<WinCateBiblio>(), false, false},
        {"layer dialog", menu("mCalques"), instanceDe<WinCalque>(), false, false},
        {"report form", menu("mMail"), instanceDe<WinFeedback>(), false, false},
        {"keyboard shortcuts", menu("Mraccourcis"), instanceDe<WinShortcut>(), false, true, Fenetre::Echap::Rien},
        {"À propos", menu("Mapropos"), instanceDe<WinApropos>(), false, false},
        {"Suivi des versions", menu("mSuivi"), instanceDe<WinVersion>(), false, false},
        {"MusicXML window",
         [partition] {
             fw::DialogService::answerNext(fw::DialogAnswer::choosePath(partition));
             fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
         },
         instanceDe<WinMusicXML>(), false, false},
    };
    const bool avecGestionnaire = gestionnaire();
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo());
    for (const Fenetre& f : fenetres) {
        SCOPED_TRACE(f.nom);
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        const int id = rectangle();
        ASSERT_GT(id, 0);
        const QString table = QStringLiteral("d%1").arg(g.diapo);
        const auto present = [&] { return orvtest::valeurDuProjet(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)); };

        // Escape, after a click on a check box of the window (where it has one) and Space and Ctrl+Z.
        f.ouvrir();
        fw::Window* w = nullptr;
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(f, w));
        fw::CheckBox* boite = nullptr;
        for (int i = 0; i < w->ControlCount() && !boite; ++i)
            if (auto* b = dynamic_cast<fw::CheckBox*>(w->Control(i)); b && b->isShown() && b->isEffectivelyEnabled())
                boite = b;
        if (boite) {
            const bool avant = boite->Value();
            clicX(pointX(boite->widget(), QPoint(7, boite->Height() / 2)));
            EXPECT_TRUE(orvtest::runUntil([&] { return boite->Value() != avant; })) << "the click toggled nothing";
        }
        const bool coche = boite && boite->Value();
        const int pas = a.historiquePosition;
        toucheX("space");
        if (f.palette) {
            EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture; })) << "Space plays the main window";
            toucheX("space");
            EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space pauses it";
        }
        if (!f.palette) toucheX("ctrl+z");
        // Held until the window it closes (or opens) is there or gone, as a hand lets go of it, the pointer off
        // the program's windows (its release may then reach none of them).
        pointeurAilleursX();
        const auto fermee = [&] {
            fw::Window* ouverte = f.ouverte();
            return !ouverte || !ouverte->Visible();
        };
        if (f.echap == Fenetre::Echap::Principale) {
            // The main window's Escape: the presentation, closed by its own Escape; the window stays.
            ASSERT_TRUE(tenirX("Escape", [&] { return g.PE; })) << "Escape did not reach the main window";
            ASSERT_TRUE(orvtest::runUntil([] {
                WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
                return pe && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
            }, 20s)) << "the keyboard is on " << clavierSur();
            ASSERT_TRUE(tenirX("Escape", [&] { return !g.PE; })) << "the presentation stayed";
            ASSERT_TRUE(f.ouverte() && f.ouverte()->Visible()) << "Escape closed it";
            f.ouverte()->Close();
        } else if (f.echap == Fenetre::Echap::Ferme) {
            EXPECT_TRUE(tenirX("Escape", fermee)) << "Escape did not close it";
        } else {
            toucheX("Escape");
            EXPECT_TRUE(orvtest::runTicks(20ms, 5));
            ASSERT_TRUE(f.ouverte() && f.ouverte()->Visible()) << "Escape closed it";
            EXPECT_FALSE(g.PE) << "the full-screen presentation opened";
            f.ouverte()->Close();
        }
        ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        if (boite && f.ouverte()) {
            EXPECT_EQ(boite->Value(), coche) << "Space toggled the box";
        }
        if (!f.palette) {
            EXPECT_FALSE(g.lecture) << "Space in a dialog played";
            EXPECT_EQ(a.historiquePosition, pas) << "Ctrl+Z in a dialog undid a step of the main window";
            EXPECT_EQ(present(), "1");
        }
        ASSERT_NO_FATAL_FAILURE(touchesSuivantes());

        // Return, where the default button closes the window.
        if (f.retourFerme) {
            f.ouvrir();
            ASSERT_NO_FATAL_FAILURE(prendreLeClavier(f, w));
            pointeurAilleursX();
            EXPECT_TRUE(tenirX("Return", fermee)) << "Return did not close it";
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
            ASSERT_NO_FATAL_FAILURE(touchesSuivantes());
        }
        // Alt+F4, the window manager's: that window closes, the main window stays.
        if (avecGestionnaire) {
            f.ouvrir();
            ASSERT_NO_FATAL_FAILURE(prendreLeClavier(f, w));
            pointeurAilleursX();
            EXPECT_TRUE(tenirX("alt+F4", fermee)) << "Alt+F4 did not close it";
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
            ASSERT_NO_FATAL_FAILURE(touchesSuivantes());
        }
    }
}

// The toolkit left naming no window while the window system's keyboard stays on the main window (as a focus
// change racing a box that goes can leave it): the next key typed acts on the main window, which has the
// keyboard again for the toolkit too: Space plays and pauses, Ctrl+Z undoes.
TEST_F(ClavierFenetres, AKeyboardTheToolkitLostIsTakenBackFromTheWindowSystem)
{
    WinGen& g = WinGen::instance();
    App& a = app();
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    ASSERT_GT(rectangle(), 0);
    const int pas = a.historiquePosition;
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    ASSERT_EQ(orvtest::x::executer("xdotool", {"getwindowfocus"}).trimmed().toULongLong(), idX(g));
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture; })) << "Space does not play";
    EXPECT_TRUE(surGen()) << "the keyboard is on " << clavierSur();
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space does not pause";
    toucheX("ctrl+z");
    EXPECT_TRUE(orvtest::runUntil([&] { return a.historiquePosition == pas - 1; })) << "Ctrl+Z undid nothing";
}

// The main window minimised, a box of its menu shown over it (À propos), closed by Escape or Alt+F4, the main
// window brought back as from the task bar: its next keys act alone. A window manager minimises; bare, skipped.
TEST_F(ClavierFenetres, AfterABoxOverTheMinimisedMainWindowTheKeysActAlone)
{
    if (!gestionnaire()) GTEST_SKIP() << "no window manager to minimise the main window";
    WinGen& g = WinGen::instance();
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo());
    const Fenetre apropos{"À propos", menu("Mapropos"), instanceDe<WinApropos>(), false, false};
    const QString id = QString::number(idX(g));
    for (const char* cle : {"Escape", "alt+F4"}) {
        SCOPED_TRACE(cle);
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        orvtest::x::executer("xdotool", {"windowminimize", id});
        ASSERT_TRUE(orvtest::runUntil([&] { return g.widget()->isMinimized(); }, 20s)) << "not minimised";
        apropos.ouvrir();
        fw::Window* w = nullptr;
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(apropos, w));
        ASSERT_TRUE(tenirX(cle, [&] { return !apropos.ouverte() || !apropos.ouverte()->Visible(); })) << "still up";
        orvtest::x::executer("xdotool", {"windowactivate", "--sync", id});
        ASSERT_TRUE(orvtest::runUntil([&] { return !g.widget()->isMinimized() && surGen(); }, 20s))
            << "the main window did not come back: the keyboard is on " << clavierSur();
        EXPECT_FALSE(g.PE) << "the full-screen presentation opened";
        ASSERT_NO_FATAL_FAILURE(touchesSuivantes());
    }
}

// A click on a check box of the main window's inspector, then Space and an arrow: the main window plays and the
// selection moves; the box keeps the value the click gave it. Escape typed there still opens the presentation.
TEST_F(ClavierFenetres, AClickOnAnInspectorCheckBoxLeavesSpaceAndTheArrowsToTheMainWindow)
{
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    const int id = rectangle();
    ASSERT_GT(id, 0);
    const QString table = QStringLiteral("d%1").arg(g.diapo);
    const auto x = [&] { return orvtest::valeurDuProjet(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id)).toInt(); };
    int boites = 0;
    for (int i = 0; i < g.ControlCount(); ++i) {
        auto* b = dynamic_cast<fw::CheckBox*>(g.Control(i));
        if (!b || !b->isShown() || !b->isEffectivelyEnabled() || b->Caption().isEmpty()) continue;
        SCOPED_TRACE(b->Caption().toStdString());
        ++boites;
        // The inspector laid out for the selection (its refresh comes from the event loop) before the click.
        ASSERT_TRUE(orvtest::runPosted());
        ASSERT_TRUE(orvtest::runUntil([&] { return b->widget()->isVisible() && b->widget()->window()->windowHandle()->isExposed(); }));
        const bool avant = b->Value();
        Presses presses;
        clicX(pointX(b->widget(), QPoint(7, b->Height() / 2)));
        ASSERT_TRUE(orvtest::runUntil([&] { return b->Value() != avant; }, 20s))
            << "the click toggled nothing: " << presses.nombre << " press(es) reached the program, the last on "
            << (presses.derniere ? presses.derniere->title().toStdString() : std::string("no window"));
        EXPECT_FALSE(b->widget()->hasFocus()) << "the click gave the box the keyboard";
        if (g.annoSelect != id) break;  // the box changed what is selected
        const int x0 = x();
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "after the click the keyboard is on " << clavierSur();
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture; })) << "Space plays";
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space pauses";
        toucheX("Right");
        EXPECT_TRUE(orvtest::runUntil([&] { return x() == x0 + 2; })) << "Right moves the selection: " << x();
        EXPECT_EQ(b->Value(), !avant) << "Space toggled the box";
        if (boites == 3) break;
    }
    EXPECT_GT(boites, 0) << "no check box shown in the inspector";
    // The main window's own Escape: the full-screen presentation, closed again by its own Escape.
    toucheX("Escape");
    EXPECT_TRUE(orvtest::runUntil([&] { return g.PE; }, 20s)) << "Escape did not open the presentation";
    // Its own Escape once it has the keyboard.
    EXPECT_TRUE(orvtest::runUntil([] {
        WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
        return pe && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
    }, 20s)) << "the keyboard is on " << clavierSur();
    toucheX("Escape");
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.PE; }, 20s));
}

bool aLeClavier(fw::Window& w) { return QGuiApplication::focusWindow() == w.widget()->windowHandle(); }

// `w` is over `dessous` in the window manager's stacking (always true without one).
bool audessus(fw::Window& w, fw::Window& dessous)
{
    if (!gestionnaire()) return true;
    const QList<qulonglong> pile = pileX();
    const qsizetype i = pile.indexOf(idX(w)), j = pile.indexOf(idX(dessous));
    return i >= 0 && j >= 0 && i > j;
}

// A window of the start window's menu bar: the menu it is in, its item, the window while it is up.
struct FenetreDemarrage {
    const char* nom;
    const char* menu;
    const char* article;
    std::function<fw::Window*()> ouverte;
    bool retourFerme;
    bool echapFerme;
};

// Before any project: the program started, its start window up with its menu bar.
class ClavierDemarrage : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop") || !outil("xwininfo"))
            GTEST_SKIP() << "needs an X server and xdotool";
        demarrerProgramme();
        ASSERT_TRUE(orvtest::runUntil([] {
            return WinOpen::isOpen() && montreeX(WinOpen::instance()) && aLeClavier(WinOpen::instance());
        }, 30s)) << "the keyboard is on " << clavierSur();
    }

    // The item chosen as the user does: a click on its menu in the start window's bar, then on the item.
    // Call through ASSERT_NO_FATAL_FAILURE.
    static void choisir(const char* menu, const char* article)
    {
        fw::MenuBar& barre = app().menuBar();
        QMenuBar* qbarre = barre.widgetFor(&WinOpen::instance());
        ASSERT_TRUE(qbarre);
        QAction* haut = barre.Child(QString::fromLatin1(menu))->action();
        clicX(pointX(qbarre, qbarre->actionGeometry(haut).center()));
        QMenu* deroule = haut->menu();
        ASSERT_TRUE(orvtest::runUntil([&] {
            return deroule->isVisible() && deroule->windowHandle() && deroule->windowHandle()->isExposed();
        }, 20s)) << menu << " did not open";
        QAction* a = barre.Child(QString::fromLatin1(article))->action();
        ASSERT_TRUE(a->isEnabled()) << article << " is grey";
        ASSERT_TRUE(deroule->actionGeometry(a).isValid()) << article << " is not in " << menu;
        clicX(pointX(deroule, deroule->actionGeometry(a).center()));
    }

    // Opened from its menu, the window comes over the start window, a click on it reaches it and gives it the
    // keyboard. Call through ASSERT_NO_FATAL_FAILURE.
    static void ouvrir(const FenetreDemarrage& f, fw::Window*& w)
    {
        ASSERT_NO_FATAL_FAILURE(choisir(f.menu, f.article));
        WinOpen& demarrage = WinOpen::instance();
        ASSERT_TRUE(orvtest::runUntil([&] { return (w = f.ouverte()) && montreeX(*w); }, 20s)) << "not shown";
        EXPECT_EQ(proprietaireX(*w), idX(demarrage)) << "not the start window's";
        EXPECT_TRUE(orvtest::runUntil([&] { return audessus(*w, demarrage); }, 20s)) << "under the start window";
        Presses presses;
        clicX(pointX(w->content(), QPoint(w->Width() / 2 + 30, 6)));
        ASSERT_TRUE(orvtest::runUntil([&] { return presses.nombre > 0; }, 20s)) << "the click reached no window";
        EXPECT_EQ(presses.derniere, w->widget()->windowHandle())
            << "the click reached " << (presses.derniere ? presses.derniere->title().toStdString() : "nothing");
        ASSERT_TRUE(orvtest::runUntil([&] { return aLeClavier(*w); }, 20s)) << "the keyboard is on " << clavierSur();
    }

    // The window went; the start window is there with the keyboard, active for the manager.
    static void apresFermeture(const FenetreDemarrage& f)
    {
        EXPECT_TRUE(orvtest::runUntil([&] {
            fw::Window* w = f.ouverte();
            return !w || !w->Visible();
        })) << "still up";
        ASSERT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible()) << "the start window went";
        WinOpen& demarrage = WinOpen::instance();
        EXPECT_TRUE(orvtest::runUntil([&] { return aLeClavier(demarrage); }, 20s)) << "the keyboard is on " << clavierSur();
        if (gestionnaire()) {
            EXPECT_TRUE(orvtest::runUntil([&] { return actifX() == idX(demarrage); }, 20s)) << "the start window is not active";
            EXPECT_GE(pileX().indexOf(idX(demarrage)), 0);
        }
    }

    orvtest::BureauDeTest bureau_;  // the report form opens its page in the browser
};

// The windows the start window's menu bar opens come over it, owned by it, and answer: a click, Escape where
// it is their cancel, Return where their default button closes them, Alt+F4 under openbox (which closes them,
// never the start window); Préférences is there in Edition once a menu has been opened. A project then made
// from the start window: the main window's keys act alone, none of those keys still held.
TEST_F(ClavierDemarrage, EveryWindowOfTheStartWindowComesOverItAndAnswersItsKeys)
{
    const FenetreDemarrage fenetres[] = {
        {"À propos", "MAide", "Mapropos", instanceDe<WinApropos>(), false, true},
        {"keyboard shortcuts", "MAide", "Mraccourcis", instanceDe<WinShortcut>(), true, false},
        {"Suivi des versions", "MAide", "mSuivi", instanceDe<WinVersion>(), false, true},
        {"report form", "MAide", "mMail", instanceDe<WinFeedback>(), false, true},
        {"Préférences", "EditMenu", "preferences", instanceDe<WinPrefs>(), true, true},
    };
    const bool avecGestionnaire = gestionnaire();
    for (const FenetreDemarrage& f : fenetres) {
        SCOPED_TRACE(f.nom);
        fw::Window* w = nullptr;
        ASSERT_NO_FATAL_FAILURE(ouvrir(f, w));
        // Held until the window it closes is gone, as a hand lets go of it.
        const auto fermee = [&] {
            fw::Window* ouverte = f.ouverte();
            return !ouverte || !ouverte->Visible();
        };
        if (f.echapFerme) {
            EXPECT_TRUE(tenirX("Escape", fermee)) << "Escape did not close it";
        } else {
            toucheX("Escape");
            EXPECT_TRUE(orvtest::runTicks(20ms, 5));
            ASSERT_TRUE(f.ouverte() && f.ouverte()->Visible()) << "Escape closed it";
            f.ouverte()->Close();
        }
        ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        if (f.retourFerme) {
            ASSERT_NO_FATAL_FAILURE(ouvrir(f, w));
            EXPECT_TRUE(tenirX("Return", fermee)) << "Return did not close it";
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        }
        if (avecGestionnaire) {
            ASSERT_NO_FATAL_FAILURE(ouvrir(f, w));
            EXPECT_TRUE(tenirX("alt+F4", fermee)) << "Alt+F4 did not close it";
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        }
    }
    // Escape last, then the sound-choice page's chain.
    {
        fw::Window* w = nullptr;
        ASSERT_NO_FATAL_FAILURE(ouvrir(fenetres[0], w));
        EXPECT_TRUE(tenirX("Escape", [] { return !WinApropos::isOpen() || !WinApropos::instance().Visible(); }));
        ASSERT_NO_FATAL_FAILURE(apresFermeture(fenetres[0]));
    }
    const fs::path ton = scratch() / "ton.wav";
    orvtest::writeWavTone(ton, {.seconds = 2.0});
    ASSERT_NO_FATAL_FAILURE(orvtest::lancerCreation(orvtest::choisirSon(scratch() / "Demarrage.orvalune", ton, true)));
    ASSERT_TRUE(orvtest::runUntil(
        [] { return WinGen::isOpen() && WinGen::instance().Visible() && !WinOpen::isOpen(); }, 30s));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 20s));
    EXPECT_FALSE(WinGen::instance().PE) << "the full-screen presentation opened";
    ASSERT_NO_FATAL_FAILURE(deuxiemeDiapo());
    ASSERT_NO_FATAL_FAILURE(touchesSuivantes());
}

// The export window and the picture import window open over the middle of the main window, as the server shows
// them, with or without a window manager (bare, nothing places them: they would open at the screen's corner, over
// the menu bar), owned by it.
TEST_F(ClavierFenetres, TheExportAndPictureImportWindowsOpenCentredOnTheMainWindow)
{
    WinGen& g = WinGen::instance();
    struct Cas {
        const char* nom;
        const char* commande;
        std::function<fw::Window*()> ouverte;
    };
    for (const Cas& c : {Cas{"export window", "Mexporter", instanceDe<WinExporter>()},
                         Cas{"picture import window", "addimage", instanceDe<WinImage>()}}) {
        SCOPED_TRACE(c.nom);
        fw::MenuHandlers::invoke(QString::fromLatin1(c.commande));
        fw::Window* w = nullptr;
        ASSERT_TRUE(orvtest::runUntil([&] { return (w = c.ouverte()) && montreeX(*w); }, 20s)) << "not shown";
        EXPECT_EQ(fw::ownerOf(*w), &g);
        EXPECT_EQ(proprietaireX(*w), idX(g));
        const QRect principale = rectangleX(QString::number(idX(g)));
        const QRect r = rectangleX(QString::number(idX(*w)));
        EXPECT_LE((r.center() - principale.center()).manhattanLength(), 80)
            << "at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " over " << principale.x()
            << "," << principale.y() << " " << principale.width() << "x" << principale.height();
        w->Close();
        ASSERT_TRUE(orvtest::runUntil([&] { return !c.ouverte(); }));
    }
}

// The statistics window outlives its project: with it up, Fichier ▸ Nouveau brings the start window back under
// it (a click on it reaches it); the start window closed by the window manager then ends the run, the
// statistics window with it.
TEST_F(ClavierFenetres, TheStatisticsWindowStandsOverTheStartWindowWhoseCloseQuits)
{
    fw::MenuHandlers::invoke(QStringLiteral("mStatistiques"));
    ASSERT_TRUE(orvtest::runUntil([] { return WinStat::isOpen() && montreeX(WinStat::instance()); }, 20s));
    WinStat& stat = WinStat::instance();
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    toucheX("ctrl+n");
    ASSERT_TRUE(orvtest::runUntil([] {
        return !WinGen::isOpen() && WinOpen::isOpen() && montreeX(WinOpen::instance());
    }, 30s)) << "the start window did not come back";
    WinOpen& demarrage = WinOpen::instance();
    ASSERT_TRUE(WinStat::isOpen() && stat.Visible()) << "the statistics went with the project";
    EXPECT_EQ(fw::ownerOf(stat), &demarrage);
    EXPECT_TRUE(orvtest::runUntil([&] { return audessus(stat, demarrage); }, 20s)) << "under the start window";
    {
        Presses presses;
        clicX(pointX(stat.StaticText2.widget(), stat.StaticText2.widget()->rect().center()));
        ASSERT_TRUE(orvtest::runUntil([&] { return presses.nombre > 0; }, 20s));
        EXPECT_EQ(presses.derniere, stat.widget()->windowHandle())
            << "the click reached " << (presses.derniere ? presses.derniere->title().toStdString() : "nothing");
    }
    if (!gestionnaire()) return;  // with no manager the start window has no close but its Quitter
    // A click on the start window's band above its pages, where the statistics window does not lie.
    const QRect surStat = cadre(stat).isEmpty() ? rectangleX(QString::number(idX(stat))) : cadre(stat);
    QPoint fond = pointX(demarrage.content(), QPoint(8, 8));
    if (surStat.contains(fond)) fond = pointX(demarrage.content(), QPoint(demarrage.Width() - 8, 8));
    ASSERT_FALSE(surStat.contains(fond));
    clicX(fond);
    ASSERT_TRUE(orvtest::runUntil([&] { return aLeClavier(demarrage) && actifX() == idX(demarrage); }, 20s))
        << "the keyboard is on " << clavierSur();
    toucheX("alt+F4");
    EXPECT_TRUE(orvtest::runUntil([] { return !WinOpen::isOpen() && !WinStat::isOpen(); }, 20s))
        << "the run goes on with the statistics window";
}

// A note's window opened by its tool has the keyboard for its text; a click on the slide gives it back to the
// main window, with or without a window manager, as a click on the main window does after a palette: Ctrl+Z
// then undoes there (the note's creation), not in the note's text.
TEST_F(ClavierFenetres, APostItWindowGivesTheKeysBackAtAClickOnTheSlide)
{
    WinGen& g = WinGen::instance();
    App& a = app();
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    fw::DragItem outil;
    outil.setRawData(QStringLiteral("creationAnno"), "10");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, 120, 90), 0);
    ASSERT_TRUE(WinPostIt::isOpen());
    WinPostIt& note = WinPostIt::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return montreeX(note) && aLeClavier(note); }, 20s))
        << "the keyboard is on " << clavierSur();
    const int pas = a.historiquePosition;
    // A place of the slide that the note's window does not cover.
    const QRect surNote = cadre(note).isEmpty() ? rectangleX(QString::number(idX(note))) : cadre(note);
    QPoint ici = pointX(g.cPlan.widget(), QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30));
    if (surNote.contains(ici)) ici = pointX(g.cPlan.widget(), QPoint(30, g.cPlan.Height() - 30));
    ASSERT_FALSE(surNote.contains(ici));
    clicX(ici);
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    toucheX("ctrl+z");
    EXPECT_TRUE(orvtest::runUntil([&] { return a.historiquePosition == pas - 1; }, 20s))
        << "Ctrl+Z undid nothing; the keyboard is on " << clavierSur();
}

// The MusicXML window opened over the statistics window stays over it: a click on the main window gives the
// main window the keyboard and leaves the two as they came, the MusicXML window's choices and « Importer » in
// view; the statistics window does not take the keyboard.
TEST_F(ClavierFenetres, TheMusicXMLWindowStaysOverTheStatisticsWindowAtAClickOnTheMainWindow)
{
    WinGen& g = WinGen::instance();
    fw::MenuHandlers::invoke(QStringLiteral("mStatistiques"));
    ASSERT_TRUE(orvtest::runUntil([] { return WinStat::isOpen() && montreeX(WinStat::instance()); }, 20s));
    WinStat& stat = WinStat::instance();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(partition_));
    fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
    ASSERT_TRUE(orvtest::runUntil([] { return WinMusicXML::isOpen() && montreeX(WinMusicXML::instance()); }, 20s));
    WinMusicXML& m = WinMusicXML::instance();
    // The statistics window under the MusicXML window's middle, as where it came over it.
    stat.setLeft(m.Left() + 40);
    stat.setTop(m.Top() + 40);
    const QPoint commun = pointX(m.content(), QPoint(m.Width() / 2, m.Height() / 2));
    ASSERT_TRUE(orvtest::runUntil([&] { return rectangleX(QString::number(idX(stat))).contains(commun); }, 20s));
    // Over it: in the manager's stacking, or bare the window the server shows there.
    const auto enHaut = [&] {
        return gestionnaire() ? audessus(m, stat) && audessus(m, g) : sousPointeurX(commun) == idX(m);
    };
    ASSERT_TRUE(orvtest::runUntil(enHaut, 20s)) << "the MusicXML window did not come over the statistics window";
    // A click on the main window where neither lies.
    const auto couvre = [](fw::Window& w, QPoint p) {
        return (cadre(w).isEmpty() ? rectangleX(QString::number(idX(w))) : cadre(w)).contains(p);
    };
    QPoint ici;
    for (QPoint local : {QPoint(30, 30), QPoint(g.cPlan.Width() - 30, 30), QPoint(30, g.cPlan.Height() - 30),
                         QPoint(g.cPlan.Width() - 30, g.cPlan.Height() - 30)})
        if (const QPoint p = pointX(g.cPlan.widget(), local); !couvre(m, p) && !couvre(stat, p)) {
            ici = p;
            break;
        }
    ASSERT_FALSE(ici.isNull()) << "no place of the slide is left free";
    clicX(ici);
    ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
    EXPECT_TRUE(orvtest::runPosted());
    EXPECT_TRUE(orvtest::runUntil(enHaut, 20s)) << "the statistics window came over the MusicXML window";
    EXPECT_FALSE(aLeClavier(stat)) << "the statistics window took the keyboard";
    m.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinMusicXML::isOpen(); }, 20s));
}

// A key held down through the X server, as the program receives it: its presses (the first and the server's
// repeats, in whichever window of the program they come to), its own release, and the times a state of the
// program turned on, sampled as each of its events comes (before the program handles it) and when asked.
class Tenue : public QObject {
public:
    Tenue(int touche, std::function<bool()> etat) : touche_(touche), etat_(std::move(etat))
    {
        dernier_ = etat_ && etat_();
        qApp->installEventFilter(this);
    }
    ~Tenue() override { qApp->removeEventFilter(this); }
    int presses = 0, repetitions = 0, allumages = 0;
    bool relachee = false;
    void echantillon()
    {
        if (!etat_) return;
        const bool e = etat_();
        if (e && !dernier_) ++allumages;
        dernier_ = e;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Once per event: as the window system hands it to a window, not again on its way to a widget.
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !o->isWindowType()) return false;
        echantillon();
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != touche_) return false;
        if (e->type() == QEvent::KeyPress) {
            ++presses;
            if (k->isAutoRepeat()) ++repetitions;
        } else if (!k->isAutoRepeat()) {
            relachee = true;
        }
        return false;
    }

private:
    int touche_;
    std::function<bool()> etat_;
    bool dernier_ = false;
};

// The project's sound long enough to play all through a held key.
class ToucheTenue : public ClavierFenetres {
protected:
    ToucheTenue() { secondes_ = 20.0; }
};

// Escape, Space and → held for many of the X server's repeats in the main window, in the statistics window
// (a palette whose keys but Escape are the main window's) and in the multimedia viewer (every key of it is the
// main window's): Escape (and Shift+Escape) opens the presentation once, which stays (in the statistics window
// it closes that window, and no presentation opens); Space starts playback once, which goes on; → moves the
// selection by 2 at each press, repeats included, and the run is one undo step once let go.
TEST_F(ToucheTenue, AHeldKeyTogglesOnceAndStepsAtEachRepeatInTheMainWindowAndItsPalettes)
{
    constexpr int kRepetitions = 20;
    WinGen& g = WinGen::instance();
    App& a = app();
    const Fenetre stat{"statistics window", menu("mStatistiques"), instanceDe<WinStat>(), true, false};
    const Fenetre visionneuse{"multimedia viewer", [] { WinMulti::instance().Show(); }, instanceDe<WinMulti>(), true,
                              false, Fenetre::Echap::Principale};
    enum class Effet { Presentation, Fermeture, Lecture, Pas };
    struct Cas {
        const char* touche;
        int qt;
        const Fenetre* fenetre;  // null: the main window
        Effet effet;
    };
    const Cas cas[] = {
        {"Escape", Qt::Key_Escape, nullptr, Effet::Presentation},
        {"Escape", Qt::Key_Escape, &stat, Effet::Fermeture},
        {"Escape", Qt::Key_Escape, &visionneuse, Effet::Presentation},
        // With a modifier held the toolkit marks none of the server's repeats.
        {"shift+Escape", Qt::Key_Escape, nullptr, Effet::Presentation},
        {"space", Qt::Key_Space, nullptr, Effet::Lecture},
        {"space", Qt::Key_Space, &stat, Effet::Lecture},
        {"space", Qt::Key_Space, &visionneuse, Effet::Lecture},
        {"Right", Qt::Key_Right, nullptr, Effet::Pas},
        {"Right", Qt::Key_Right, &stat, Effet::Pas},
        {"Right", Qt::Key_Right, &visionneuse, Effet::Pas},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.touche) + " in the " + (c.fenetre ? c.fenetre->nom : "main window"));
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        const int id = rectangle();
        ASSERT_GT(id, 0);
        const QString x = QStringLiteral("select x from d%1 where id=%2").arg(g.diapo).arg(id);
        const int x0 = orvtest::valeurDuProjet(x).toInt();
        const int pas = a.historiquePosition;
        fw::Window* w = nullptr;
        if (c.fenetre) {
            c.fenetre->ouvrir();
            ASSERT_NO_FATAL_FAILURE(prendreLeClavier(*c.fenetre, w));
        }
        std::function<bool()> etat;
        if (c.effet == Effet::Presentation || c.effet == Effet::Fermeture) etat = [&] { return g.PE; };
        if (c.effet == Effet::Lecture) etat = [&] { return g.lecture; };
        Tenue tenue(c.qt, etat);
        orvtest::x::executer("xdotool", {"keydown", QString::fromLatin1(c.touche)});
        const bool repetee = orvtest::runUntil([&] {
            tenue.echantillon();
            return tenue.repetitions >= kRepetitions;
        }, 30s);
        orvtest::x::executer("xdotool", {"keyup", QString::fromLatin1(c.touche)});
        ASSERT_TRUE(repetee) << "the server repeated the held key " << tenue.repetitions << " times";
        ASSERT_TRUE(orvtest::runUntil([&] { return tenue.relachee; }, 20s)) << "its release never came";
        ASSERT_TRUE(orvtest::runPosted());
        tenue.echantillon();
        switch (c.effet) {
        case Effet::Presentation:
            EXPECT_EQ(tenue.allumages, 1) << "the presentation opened that many times";
            EXPECT_TRUE(g.PE) << "the presentation did not stay";
            break;
        case Effet::Fermeture:
            EXPECT_TRUE(orvtest::runUntil([&] {
                fw::Window* ouverte = c.fenetre->ouverte();
                return !ouverte || !ouverte->Visible();
            })) << "Escape did not close it";
            EXPECT_EQ(tenue.allumages, 0) << "the presentation opened";
            EXPECT_FALSE(g.PE);
            break;
        case Effet::Lecture:
            EXPECT_EQ(tenue.allumages, 1) << "playback started that many times";
            EXPECT_TRUE(g.lecture) << "playback did not go on";
            break;
        case Effet::Pas:
            EXPECT_GT(tenue.presses, kRepetitions);
            // The run's undo step is taken at the key's last release: a busy program may still be reading the
            // server's repeats when a repeat's release, read apart from its press, came unmarked.
            EXPECT_TRUE(orvtest::runUntil([&] { return a.historiquePosition != pas; })) << "no undo step";
            ASSERT_TRUE(orvtest::runPosted());
            EXPECT_TRUE(orvtest::runUntil([&] { return orvtest::valeurDuProjet(x).toInt() == x0 + 2 * tenue.presses; }))
                << "moved by " << orvtest::valeurDuProjet(x).toInt() - x0 << " for " << tenue.presses << " presses";
            EXPECT_EQ(a.historiquePosition, pas + 1) << "the run of moves is not one undo step";
            break;
        }
        // Back as it was: the presentation left by its own Escape, playback paused, the window closed.
        if (g.PE) {
            ASSERT_TRUE(orvtest::runUntil([] {
                WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
                return pe && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
            }, 20s)) << "the keyboard is on " << clavierSur();
            toucheX("Escape");
            ASSERT_TRUE(orvtest::runUntil([&] { return !g.PE; }, 20s)) << "the presentation stayed";
        }
        if (g.lecture) objetsTemps::controleLecture(QStringLiteral("pause"));
        if (c.fenetre)
            if (fw::Window* ouverte = c.fenetre->ouverte(); ouverte && ouverte->Visible()) ouverte->Close();
    }
}

// Where the user presses a key of the table below: the window that must have the keyboard first.
enum class Ou { Principale, Stat, Visionneuse, Presentation };

// The keys of every window that act once per press (play and pause, stop, the presentation's opening and leaving,
// a palette's close) and one that steps (→), each pressed two and three times in a row and right after the same
// key in another window, through the X server: each press does what it does once, as the screen shows it. Where
// the keyboard goes between rows, the user gives it (a click on the palette's band, « Plein écran », the
// presentation's own Escape).
class PressesDansChaqueFenetre : public ToucheTenue {
protected:
    // Long enough that a stop is never the sound's end.
    PressesDansChaqueFenetre() { secondes_ = 120.0; }

    void parcourir()
    {
        WinGen& g = WinGen::instance();
        const Fenetre stat{"statistics window", menu("mStatistiques"), instanceDe<WinStat>(), true, false};
        const Fenetre visionneuse{"multimedia viewer", [] { WinMulti::instance().Show(); }, instanceDe<WinMulti>(),
                                  true, false, Fenetre::Echap::Principale};
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        const int id = rectangle();
        ASSERT_GT(id, 0);
        const QString x = QStringLiteral("select x from d%1 where id=%2").arg(g.diapo).arg(id);
        const auto xRect = [&] { return orvtest::valeurDuProjet(x).toInt(); };
        int x0 = xRect();
        const auto presentation = [] {
            WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
            return pe && pe->Visible() && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
        };
        const auto lecture = [&](bool enLecture) { return [&g, enLecture] { return g.lecture == enLecture; }; };
        const auto arret = [&] { return !g.lecture && tempsLecture() == 0.0; };
        const auto pas = [&] {
            x0 += 2;
            return [&, attendu = x0] { return xRect() == attendu; };
        };
        // The presentation on, or left and gone from the screen (its fade-out over).
        const auto pe = [&](bool ouverte) {
            return [&g, ouverte] {
                const WinPE* w = fw::ImplicitInstance<WinPE>::peek();
                return g.PE == ouverte && (ouverte || !w || !w->Visible());
            };
        };
        // The main window has the keyboard, as the toolkit and the window manager both say.
        const auto principale = [&] {
            return surGen() && (!gestionnaire() || actifX() == idX(g));
        };
        struct Appui {
            Ou ou;
            const char* touche;
            std::function<bool()> attendu;  // what the press shows once done
        };
        const auto passer = [&](const std::vector<Appui>& appuis) {
            for (const Appui& a : appuis) {
                SCOPED_TRACE(std::string(a.touche) + " in window " + std::to_string(int(a.ou)));
                toucheX(a.touche);
                ASSERT_TRUE(orvtest::runUntil(a.attendu, 20s)) << "the press did not do what it does";
                // Nothing more comes of it: what it did stays once its events are all handled.
                ASSERT_TRUE(orvtest::runPosted());
                ASSERT_TRUE(a.attendu()) << "the press acted more than once";
            }
        };
        ASSERT_NO_FATAL_FAILURE(passer({
            {Ou::Principale, "space", lecture(true)},
            {Ou::Principale, "space", lecture(false)},
            {Ou::Principale, "space", lecture(true)},
            {Ou::Principale, "ctrl+Return", arret},
            {Ou::Principale, "Right", pas()},
            {Ou::Principale, "Right", pas()},
            {Ou::Principale, "Right", pas()},
        }));
        // The palettes, after the same keys in the main window.
        fw::Window* w = nullptr;
        stat.ouvrir();
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(stat, w));
        ASSERT_NO_FATAL_FAILURE(passer({
            {Ou::Stat, "space", lecture(true)},
            {Ou::Stat, "space", lecture(false)},
            {Ou::Stat, "Right", pas()},
            {Ou::Stat, "Escape", [&] { return !stat.ouverte() || !stat.ouverte()->Visible(); }},
        }));
        ASSERT_TRUE(orvtest::runUntil(principale, 20s)) << "the keyboard is on " << clavierSur();
        visionneuse.ouvrir();
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(visionneuse, w));
        ASSERT_NO_FATAL_FAILURE(passer({
            {Ou::Visionneuse, "space", lecture(true)},
            {Ou::Visionneuse, "space", lecture(false)},
            {Ou::Visionneuse, "space", lecture(true)},
        }));
        w->Close();
        ASSERT_TRUE(orvtest::runUntil(principale, 20s)) << "the keyboard is on " << clavierSur();
        // The presentation by « Plein écran », after the main window's Space: its Space, Return and Escape.
        ASSERT_NO_FATAL_FAILURE(passer({{Ou::Principale, "space", lecture(false)}}));
        clicX(milieuX(g.palette.tbWinGen1.ToolItem15->itemWidget()));
        ASSERT_TRUE(orvtest::runUntil(presentation, 30s)) << "the keyboard is on " << clavierSur();
        ASSERT_NO_FATAL_FAILURE(passer({
            {Ou::Presentation, "space", lecture(true)},
            {Ou::Presentation, "space", lecture(false)},
            {Ou::Presentation, "space", lecture(true)},
            {Ou::Presentation, "Return", arret},
            {Ou::Presentation, "space", lecture(true)},
            {Ou::Presentation, "Return", arret},
            {Ou::Presentation, "Return", arret},
            {Ou::Presentation, "Escape", pe(false)},
        }));
        // Escape in the main window right after the presentation's own, two and three times over.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("opening " + std::to_string(i + 1));
            ASSERT_TRUE(orvtest::runUntil(principale, 20s)) << "the keyboard is on " << clavierSur();
            ASSERT_NO_FATAL_FAILURE(passer({{Ou::Principale, "Escape", pe(true)}}));
            ASSERT_TRUE(orvtest::runUntil(presentation, 30s)) << "the keyboard is on " << clavierSur();
            if (i == 1) ASSERT_NO_FATAL_FAILURE(passer({{Ou::Presentation, "space", lecture(true)}}));
            ASSERT_NO_FATAL_FAILURE(passer({{Ou::Presentation, "Escape", pe(false)}}));
        }
        ASSERT_TRUE(orvtest::runUntil(principale, 20s)) << "the keyboard is on " << clavierSur();
        ASSERT_NO_FATAL_FAILURE(passer({
            {Ou::Principale, "space", lecture(true)},
            {Ou::Principale, "space", lecture(false)},
        }));
    }
};

TEST_F(PressesDansChaqueFenetre, EachPressActsOnceInEveryWindowAfterTheSameKeyElsewhere)
{
    ASSERT_NO_FATAL_FAILURE(parcourir());
}

// The same beside every core kept busy: the program reads the server's events late, in batches.
TEST_F(PressesDansChaqueFenetre, EachPressActsOnceOnABusyMachine)
{
    const orvtest::MachineOccupee occupee;
    ASSERT_NO_FATAL_FAILURE(parcourir());
}

// Space held in a palette, let go there and the palette gone before the program read that release (the toolkit
// hands it to no window): in the presentation opened next, Space plays and pauses at each press.
TEST_F(PressesDansChaqueFenetre, AfterAKeyLetGoInAWindowThatWentEachPressActsInThePresentation)
{
    WinGen& g = WinGen::instance();
    const Fenetre stat{"statistics window", menu("mStatistiques"), instanceDe<WinStat>(), true, false};
    // A busy server may send a repeat's release on its own, which the toolkit hands on as the key's release: the
    // hold is then made again, from the sound stopped.
    bool perdue = false;
    for (int essai = 1; essai <= 3 && !perdue; ++essai) {
        SCOPED_TRACE("hold " + std::to_string(essai));
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        if (g.lecture) {
            toucheX("space");
            ASSERT_TRUE(orvtest::runUntil([&] { return !g.lecture; }, 20s)) << "the sound did not stop";
        }
        fw::Window* w = nullptr;
        stat.ouvrir();
        ASSERT_NO_FATAL_FAILURE(prendreLeClavier(stat, w));
        Tenue tenue(Qt::Key_Space, {});
        executer("xdotool", {"keydown", "space"});
        ASSERT_TRUE(orvtest::runUntil([&] { return tenue.repetitions >= 3; }, 30s)) << "no repeat came";
        ASSERT_TRUE(g.lecture) << "the held Space did not play";
        // Let go while the program reads nothing; the palette's close and its deletion come before the program
        // reads that release, as on a busy machine.
        tenue.relachee = false;
        executer("xdotool", {"keyup", "space"});
        w->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(instanceDe<WinStat>()()) << "the palette stayed";
        ASSERT_TRUE(orvtest::runPosted());
        perdue = !tenue.relachee;
    }
    ASSERT_TRUE(perdue) << "the release reached a window each time: the palette went too late";
    ASSERT_TRUE(orvtest::runUntil([&] { return surGen() && (!gestionnaire() || actifX() == idX(g)); }, 20s))
        << "the keyboard is on " << clavierSur();
    clicX(milieuX(g.palette.tbWinGen1.ToolItem15->itemWidget()));
    ASSERT_TRUE(orvtest::runUntil([] {
        WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
        return pe && pe->Visible() && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
    }, 30s)) << "the keyboard is on " << clavierSur();
    ASSERT_FALSE(g.lecture) << "the presentation opened playing";
    for (const bool joue : {true, false, true}) {
        SCOPED_TRACE(joue ? "to play" : "to pause");
        toucheX("space");
        ASSERT_TRUE(orvtest::runUntil([&] { return g.lecture == joue; }, 20s)) << "the press did nothing";
    }
    toucheX("Escape");
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.PE; }, 20s)) << "the presentation stayed";
}

}  // namespace
