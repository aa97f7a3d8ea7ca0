// The keys of every window the main window opens, typed through the X server (xdotool) as the user types them,
// bare and under openbox (scripts/with-x-server): Escape closes each palette, sheet, dialog and help window
// (never the main window's full-screen presentation), except where its window says otherwise: the export and
// shortcuts windows ignore it, the video window and the multimedia viewer hand it to the main window; Return presses the default button where it closes; Alt+F4
// under openbox closes that window, not the main one; after a click on a check box of the window, Space toggles
// nothing, a palette's Space plays the main window and a dialog's Ctrl+Z undoes nothing there. After each close
// the main window is active again and stays stacked. A click on a check box of the main window's inspector
// leaves Space and the arrows to the main window.

#include "support/BureauDeTest.h"
#include "support/ProjectFixtures.h"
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
#include "export/WinExporter.h"
#include "functions/palette/WinAddFonction.h"
#include "import/WinEspace.h"
#include "import/musicxml/WinMusicXML.h"
#include "library/WinBiblio.h"
#include "library/WinCateBiblio.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinCalque.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/playback/WinVideo.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/sonogram/WinSona.h"
#include "render/WinPE.h"

#include "framework/ui/CheckBox.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool sousX() { return qgetenv("QT_QPA_PLATFORM") == "xcb"; }
bool outil(const char* nom) { return !QStandardPaths::findExecutable(QString::fromLatin1(nom)).isEmpty(); }

QString executer(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(10000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool gestionnaire() { return executer("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }

// The window ids of a root window property ("... window id # 0x1, 0x2").
QList<qulonglong> racine(const char* propriete)
{
    const QString sortie = executer("xprop", {"-root", propriete});
    QList<qulonglong> n;
    for (const QString& v : sortie.mid(sortie.indexOf('#') + 1).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong x = v.trimmed().toULongLong(&ok, 0);
        if (ok) n.push_back(x);
    }
    return n;
}

qulonglong idX(fw::Window& w) { return qulonglong(w.widget()->winId()); }

void clicX(QPoint p)
{
    QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

void toucheX(const char* touches) { QProcess::execute("xdotool", {"key", QString::fromLatin1(touches)}); }

std::string clavierSur()
{
    QWindow* f = QGuiApplication::focusWindow();
    return f ? f->title().toStdString() : "no window";
}

QString valeur(const QString& sql)
{
    auto rs = app().dbProjet->SQLSelect(sql);
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
}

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

class ClavierFenetres : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("xprop")) GTEST_SKIP() << "needs an X server and xdotool";
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Clavier.orvalune"));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 20s));
        partition_ = scratch() / "gamme.musicxml";
        std::ofstream(partition_, std::ios::binary)
            << "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"/></part-list>"
               "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
               "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration></note>"
               "</measure></part></score-partwise>\n";
    }

    // A new rectangle, selected: the undo step a Ctrl+Z would take back.
    static int rectangle()
    {
        WinGen& g = WinGen::instance();
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        EXPECT_GE(fw::deliverDrop(g.cPlan, outil, 220, 160), 0);
        return g.annoSelect;
    }

    static bool surGen()
    {
        return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle();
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
            clicX(w->widget()->mapToGlobal(QPoint(w->Width() / 2 + 30, 6)));
        ASSERT_TRUE(orvtest::runUntil(aLeClavier)) << "the keyboard is on " << clavierSur();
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
        EXPECT_TRUE(WinGen::isOpen() && g.Visible()) << "the main window went";
        EXPECT_FALSE(g.PE) << "the full-screen presentation opened";
        EXPECT_TRUE(orvtest::runUntil(surGen)) << "the keyboard is on " << clavierSur();
        if (gestionnaire()) {
            EXPECT_TRUE(orvtest::runUntil([&] {
                const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
                return !actif.isEmpty() && actif[0] == idX(g);
            })) << "the main window is not active";
            EXPECT_GE(racine("_NET_CLIENT_LIST_STACKING").indexOf(idX(g)), 0);
        }
    }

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
    for (const Fenetre& f : fenetres) {
        SCOPED_TRACE(f.nom);
        ASSERT_TRUE(orvtest::runUntil(surGen, 20s)) << "the keyboard is on " << clavierSur();
        const int id = rectangle();
        ASSERT_GT(id, 0);
        const QString table = QStringLiteral("d%1").arg(g.diapo);
        const auto present = [&] { return valeur(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)); };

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
            clicX(boite->widget()->mapToGlobal(QPoint(7, boite->Height() / 2)));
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
        toucheX("Escape");
        if (f.echap == Fenetre::Echap::Principale) {
            // The main window's Escape: the presentation, closed by its own Escape; the window stays.
            ASSERT_TRUE(orvtest::runUntil([&] { return g.PE; }, 20s)) << "Escape did not reach the main window";
            ASSERT_TRUE(orvtest::runUntil([] {
                WinPE* pe = fw::ImplicitInstance<WinPE>::peek();
                return pe && QGuiApplication::focusWindow() == pe->widget()->windowHandle();
            }, 20s)) << "the keyboard is on " << clavierSur();
            toucheX("Escape");
            ASSERT_TRUE(orvtest::runUntil([&] { return !g.PE; }, 20s)) << "the presentation stayed";
            ASSERT_TRUE(f.ouverte() && f.ouverte()->Visible()) << "Escape closed it";
            f.ouverte()->Close();
        } else if (f.echap == Fenetre::Echap::Rien) {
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

        // Return, where the default button closes the window.
        if (f.retourFerme) {
            f.ouvrir();
            ASSERT_NO_FATAL_FAILURE(prendreLeClavier(f, w));
            toucheX("Return");
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        }
        // Alt+F4, the window manager's: that window closes, the main window stays.
        if (avecGestionnaire) {
            f.ouvrir();
            ASSERT_NO_FATAL_FAILURE(prendreLeClavier(f, w));
            toucheX("alt+F4");
            ASSERT_NO_FATAL_FAILURE(apresFermeture(f));
        }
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
    const auto x = [&] { return valeur(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id)).toInt(); };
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
        clicX(b->widget()->mapToGlobal(QPoint(7, b->Height() / 2)));
        ASSERT_TRUE(orvtest::runUntil([&] { return b->Value() != avant; }, 20s)) << "the click toggled nothing";
        EXPECT_FALSE(b->widget()->hasFocus()) << "the click gave the box the keyboard";
        if (g.annoSelect != id) break;  // the box changed what is selected
        const int x0 = x();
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

}  // namespace
