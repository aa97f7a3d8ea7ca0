// The main window and the windows that serve it on a real window system, as the window manager shows them:
// the main window's frame opens inside the screen's free area (title bar included), every page of its inspector
// fits there or scrolls (the smallest screen's run), the floating palettes stay
// over the main window after a click on it (the next click meant for a palette reaches the palette), and the
// MusicXML import window stands over the main window (its transient-for) and the keyboard goes back there when
// it closes, the keys typed in any palette act on the main window and a palette shown by the program leaves it
// the keyboard. The mouse and the keys go through the X server (xdotool), the places and the stacking are read
// from it (xprop, xwininfo). Run under scripts/with-x-server, with and without --wm; what needs a window manager
// is skipped without one, what needs the X server is skipped elsewhere.

#include "support/BureauDeTest.h"
#include "support/EcranX.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "dialogs/WinDb.h"
#include "dialogs/WinFeedback.h"
#include "dialogs/WinLicence.h"
#include "dialogs/WinStat.h"
#include "library/WinCateBiblio.h"
#include "functions/palette/WinAddFonction.h"
#include "import/WinEspace.h"
#include "import/musicxml/WinMusicXML.h"
#include "library/WinBiblio.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/scenario/WinRapports.h"
#include "mainwindow/playback/WinVideo.h"
#include "texts/tradWinInfo.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/WindowOwner.h"

#include <QGuiApplication>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using namespace orvtest::x;

class FenetresSousGestionnaire : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        paquet_ = scratch() / "Fenetres.orvalune";
        ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet_));
        ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
        ASSERT_TRUE(orvtest::runUntil([] { return WinGen::instance().Opacity() >= 1.0; }, 20s));
    }

    // Skips the test unless it runs on an X server with xdotool (and, with `avecGestionnaire`, a window
    // manager on it).
    static bool passer(bool avecGestionnaire)
    {
        return !sousX() || !outil("xdotool") || !outil("xprop") || !outil("xwininfo") ||
               (avecGestionnaire && !gestionnaire());
    }

    // The function palette from the function tool dropped on the slide, the motion path window from its menu
    // item, the floating library from the library page's box. Call through ASSERT_NO_FATAL_FAILURE.
    static void ouvrirPalettes()
    {
        WinGen& g = WinGen::instance();
        fw::DragItem outilFonction;
        outilFonction.setRawData("fonction", "1");
        ASSERT_GE(fw::deliverDrop(g.cPlan, outilFonction, 150, 120), 0);
        fw::MenuHandlers::invoke(QStringLiteral("mOutilEspace"));
        app().menuBar().Child(QStringLiteral("mBiblio"))->choose();
        orvtest::cliquerSur(g.inspecteur.CheckBox46.widget(), QPoint(5, 5));
    }

    fs::path paquet_;
    orvtest::BureauDeTest bureau_;  // the report form opens its page in the browser
};

TEST_F(FenetresSousGestionnaire, TheMainWindowsFrameOpensInsideTheScreensFreeArea)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server";
    WinGen& g = WinGen::instance();
    // The free area the manager announces; without one, the whole screen and the bare window.
    const bool avecGestionnaire = gestionnaire();
    QRect libre;
    if (avecGestionnaire) {
        const QList<qulonglong> zone = racine("_NET_WORKAREA");
        ASSERT_GE(zone.size(), 4);
        libre = QRect{int(zone[0]), int(zone[1]), int(zone[2]), int(zone[3])};
    } else {
        libre = rectangleX(QStringLiteral("-root"));
    }
    const auto leCadre = [&] {
        return avecGestionnaire ? cadre(g) : rectangleX(QString::number(idX(g)));
    };
    // Once the manager has drawn it, its title bar and borders lie on the screen: the window can be grabbed.
    QRect f;
    EXPECT_TRUE(orvtest::runUntil([&] { return libre.contains(f = leCadre()); }, 10s))
        << "frame " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height() << " outside "
        << libre.width() << "x" << libre.height();
    // The opening's size, as large as the screen leaves room for, the frame and the bars counted.
    const QRect ecran = rectangleX(QStringLiteral("-root"));
    const QRect voulu = WinGen::placementOuverture(ecran.width(), ecran.height());
    EXPECT_EQ(g.Width(), std::min(voulu.width(), libre.width() - (f.width() - g.Width())));
    EXPECT_EQ(g.Height(), std::min(voulu.height(), libre.height() - (f.height() - g.Height())));
    // The controls at the bottom (the time line's scroll bar and zoom, the tempo's button and slider) are on
    // the screen, also on the smallest one.
    for (fw::Control* c : std::initializer_list<fw::Control*>{&g.ScrollBar1, &g.zoomScenario, &g.palette.AquaButton48,
                                                             &g.palette.SuperSlider3}) {
        const QRect r(c->widget()->mapToGlobal(QPoint(0, 0)), c->widget()->size());
        EXPECT_TRUE(libre.contains(r)) << c->Name().toStdString() << " at " << r.y() << ".." << r.bottom()
                                       << " below " << libre.bottom();
    }
}

// Every page of the inspector fits in its panel, or scrolls: where the window is lower than the design (the
// smallest screen), the page's lowest control is brought inside the panel by the wheel turned over the panel's
// scroll bar, through the X server; nothing of the page shows outside the panel meanwhile.
TEST_F(FenetresSousGestionnaire, TheMainWindowsFrameShowsEveryInspectorPageWholeOrScrolled)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    WinGen& g = WinGen::instance();
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    const auto dansLaFenetre = [&](QWidget* w) { return QRect(w->mapTo(g.widget(), QPoint(0, 0)), w->size()); };
    const auto surLaPage = [&](const fw::Control* c) {
        for (const fw::Control* k = c; k; k = k->Parent())
            if (k->Parent() == &panneau) return k->PanelIndex() == panneau.Value();
        return false;
    };
    for (int page = 0; page < panneau.PageCount(); ++page) {
        SCOPED_TRACE(page);
        panneau.setValue(page);
        ASSERT_TRUE(orvtest::runPosted());
        const QRect cadrePanneau = dansLaFenetre(panneau.widget());
        fw::Control* plusBas = nullptr;
        for (int i = 0; i < g.ControlCount(); ++i)
            if (fw::Control* c = g.Control(i); surLaPage(c) && c->isShown() && c->widget() &&
                                               (!plusBas || c->Top() + c->Height() > plusBas->Top() + plusBas->Height()))
                plusBas = c;
        if (!plusBas) continue;
        const auto entier = [&] { return cadrePanneau.contains(dansLaFenetre(plusBas->widget())); };
        // A page that fits in the panel where it was laid out has nothing to scroll, and no bar takes its edge.
        if (plusBas->Top() + plusBas->Height() <= panneau.Top() + panneau.Height()) {
            EXPECT_EQ(panneau.scrollBar(), nullptr) << "a scroll bar beside a page that fits: " << plusBas->Name().toStdString();
        }
        if (!entier()) {
            QScrollBar* barre = panneau.scrollBar();
            ASSERT_TRUE(barre) << plusBas->Name().toStdString() << " is cut and the page does not scroll";
            const QPoint surBarre = milieuX(barre);
            for (int tour = 0; tour < 60 && !entier(); ++tour) {
                const int avant = barre->value();
                QProcess::execute("xdotool", {"mousemove", QString::number(surBarre.x()), QString::number(surBarre.y()),
                                              "click", "5"});
                ASSERT_TRUE(orvtest::runUntil([&] { return barre->value() != avant || barre->value() == barre->maximum(); }, 20s));
                if (barre->value() == barre->maximum() && !entier()) break;
            }
        }
        EXPECT_TRUE(entier()) << plusBas->Name().toStdString() << " stays cut";
        // What scrolled out of the panel takes no click there: the page is cut to the panel.
        for (int i = 0; i < g.ControlCount(); ++i)
            if (fw::Control* c = g.Control(i); surLaPage(c) && c->isShown() && c->widget()) {
                const QPoint centre = dansLaFenetre(c->widget()).center();
                if (cadrePanneau.contains(centre)) continue;
                QWidget* touche = g.widget()->childAt(centre);
                EXPECT_FALSE(touche && (touche == c->widget() || c->widget()->isAncestorOf(touche)))
                    << c->Name().toStdString() << " takes clicks outside the panel";
            }
        // Tab, typed through the server from the page's first stop, stops at each of its controls the keyboard
        // can reach, and the page scrolls so that the one taking it lies inside the panel.
        if (QScrollBar* barre = panneau.scrollBar()) {
            barre->setValue(0);
            fw::Control* premier = nullptr;
            for (int i = 0; i < g.ControlCount() && !premier; ++i)
                if (fw::Control* c = g.Control(i); surLaPage(c) && c->isShown() && c->widget() &&
                                                   (c->widget()->focusPolicy() & Qt::TabFocus) && c->widget()->isEnabled())
                    premier = c;
            if (!premier) continue;
            // The keys go where the window manager holds a window active: the main window, before they are typed.
            QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(idX(g))});
            ASSERT_TRUE(orvtest::runUntil([&] {
                return QApplication::activeWindow() == g.widget() && (!gestionnaire() || actifX() == idX(g));
            }));
            premier->SetFocus();
            ASSERT_TRUE(orvtest::runUntil([&] { return g.focusControl() == premier; }));
            const auto coupe = [&](const fw::Control* c) { return c->Top() + c->Height() > panneau.Top() + panneau.Height(); };
            std::set<std::string> coupes, atteints;
            for (int i = 0; i < g.ControlCount(); ++i)
                if (fw::Control* c = g.Control(i); surLaPage(c) && c->isShown() && c->widget() && coupe(c) &&
                                                   (c->widget()->focusPolicy() & Qt::TabFocus) && c->widget()->isEnabled())
                    coupes.insert(c->Name().toStdString());
            for (int tour = 0; tour < 200; ++tour) {
                QWidget* avant = QApplication::focusWidget();
                QProcess::execute("xdotool", {"key", "Tab"});
                if (!orvtest::runUntil([&] { return QApplication::focusWidget() != avant; }, 10s)) break;
                fw::Control* c = g.focusControl();
                if (c == premier) break;
                if (!c || !surLaPage(c)) continue;
                if (coupe(c)) atteints.insert(c->Name().toStdString());
                EXPECT_TRUE(cadrePanneau.contains(dansLaFenetre(c->widget())))
                    << c->Name().toStdString() << " took the keyboard out of the panel's sight";
            }
            EXPECT_EQ(atteints, coupes) << "the controls below the panel Tab reaches";
            barre->setValue(0);
        }
    }
    panneau.setValue(0);
}

TEST_F(FenetresSousGestionnaire, ThePalettesStayOverTheMainWindowAfterAClickOnIt)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    const bool avecGestionnaire = gestionnaire();
    WinGen& g = WinGen::instance();

    ASSERT_NO_FATAL_FAILURE(ouvrirPalettes());
    ASSERT_TRUE(orvtest::runUntil([] {
        return WinAddFonction::isOpen() && WinAddFonction::instance().Visible() && WinEspace::isOpen() &&
               WinEspace::instance().Visible() && WinBiblio::isOpen() && WinBiblio::instance().Visible();
    }));
    // The library, shown last, is on the screen and the main window keeps the keyboard: the window system is
    // done with the showing.
    ASSERT_TRUE(orvtest::runUntil([&] {
        QWindow* b = WinBiblio::instance().widget()->windowHandle();
        if (!b || !b->isExposed() || QApplication::activeWindow() != g.widget()) return false;
        const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
        return !avecGestionnaire || (!actif.isEmpty() && actif[0] == idX(g));
    }));
    struct Palette {
        const char* nom;
        fw::Window* fenetre;
    };
    const Palette palettes[] = {{"function palette", &WinAddFonction::instance()},
                                {"motion path window", &WinEspace::instance()},
                                {"floating library", &WinBiblio::instance()}};

    // A point of the main window that none of them covers: the slide's grey surround at its bottom right.
    const QPoint surGen = pointX(g.fondGris.widget(), QPoint(g.fondGris.Width() - 8, g.fondGris.Height() - 8));
    for (const Palette& p : palettes)
        ASSERT_FALSE(p.fenetre->widget()->frameGeometry().contains(surGen)) << p.nom;

    Presses presses;
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.nom);
        const int avant = presses.nombre;
        clicX(surGen);
        ASSERT_TRUE(orvtest::runUntil([&] { return presses.nombre > avant; }));
        ASSERT_EQ(presses.derniere, g.widget()->windowHandle()) << "the click on the main window reached it";
        if (avecGestionnaire) {
            // The manager made the main window active and stacked it: below every palette.
            ASSERT_TRUE(orvtest::runUntil([&] {
                const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
                return !actif.isEmpty() && actif[0] == idX(g);
            }));
            const QList<qulonglong> pile = racine("_NET_CLIENT_LIST_STACKING");  // bottom first
            const qsizetype gen = pile.indexOf(idX(g));
            ASSERT_GE(gen, 0);
            for (const Palette& q : palettes)
                EXPECT_GT(pile.indexOf(idX(*q.fenetre)), gen) << q.nom << " under the main window";
        }
        // The next click, on the palette's header band, reaches the palette.
        const int apres = presses.nombre;
        clicX(pointX(p.fenetre->widget(), QPoint(p.fenetre->Width() / 2 + 30, 6)));
        ASSERT_TRUE(orvtest::runUntil([&] { return presses.nombre > apres; }));
        EXPECT_EQ(presses.derniere, p.fenetre->widget()->windowHandle());
    }
}

TEST_F(FenetresSousGestionnaire, TheKeysGoBackToTheMainWindowWhenTheImportWindowCloses)
{
    const bool x = !passer(false);
    App& a = app();
    const fs::path partition = scratch() / "gamme.musicxml";
    std::ofstream(partition, std::ios::binary)
        << "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"/></part-list>"
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
           "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration></note>"
           "<note><pitch><step>G</step><octave>5</octave></pitch><duration>2</duration></note>"
           "</measure></part></score-partwise>\n";

    // The score chosen from the File menu, "Durée", then "Importer" clicked: the window closes once it is read.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(partition));
    fw::MenuHandlers::invoke(QStringLiteral("mImportMusicXML"));
    ASSERT_TRUE(WinMusicXML::isOpen());
    WinMusicXML& w = WinMusicXML::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == w.widget()->windowHandle(); }))
        << "the import window has the keyboard while it is up";
    w.RadioButton1.Push();
    const int pas = a.historiquePosition;
    // The main window's: it stands over it.
    EXPECT_EQ(fw::ownerOf(w), &WinGen::instance());
    if (x) {
        EXPECT_EQ(proprietaireX(w), idX(WinGen::instance()));
    }
    // Clicked where the X server shows it once it is mapped, stacked and framed (a window manager places it,
    // a busy one late: the toolkit may not know the place yet).
    ASSERT_TRUE(orvtest::runUntil([&] { return w.widget()->windowHandle()->isExposed() && (!x || montreeX(w)); }, 20s));
    if (x)
        clicX(milieuX(w.PushButton1.widget()));
    else
        orvtest::cliquerSur(w.PushButton1.widget());
    ASSERT_TRUE(orvtest::runUntil([] { return !WinMusicXML::isOpen(); }, 20s));
    ASSERT_TRUE(a.MusicXMLPresent);
    ASSERT_EQ(a.historiquePosition, pas + 1);

    // Ctrl+Z at once, on the keyboard: the import is undone.
    ASSERT_TRUE(orvtest::runUntil([] { return QGuiApplication::focusWindow() == WinGen::instance().widget()->windowHandle(); }))
        << "the keyboard is on "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "no window");
    if (x)
        QProcess::execute("xdotool", {"key", "ctrl+z"});
    else
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(orvtest::runUntil([&] { return a.historiquePosition == pas && !a.MusicXMLPresent; }))
        << a.historiquePosition << " against " << pas;
}

// Every palette the main window serves, made active by a click into it as the user does: Right, Delete, Ctrl+Z,
// Space and a menu shortcut typed there act on the main window, through the X server.
TEST_F(FenetresSousGestionnaire, TheKeysTypedInEveryPaletteActOnTheMainWindow)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    WinGen& g = WinGen::instance();
    App& a = app();

    ASSERT_NO_FATAL_FAILURE(ouvrirPalettes());
    fw::MenuHandlers::invoke(QStringLiteral("mStatistiques"));
    WinMulti::instance().Show();
    WinVideo::instance().Show();

    struct Palette {
        const char* nom;
        fw::Window* fenetre;
        QWidget* ou;  // where the click goes: a part of the window that takes no keyboard of its own
    };
    const auto entete = [](fw::Window& w) { return pointX(w.widget(), QPoint(w.Width() / 2 + 30, 6)); };
    const auto milieu = [](QWidget* w) { return pointX(w, w->rect().center()); };
    WinStat& stat = WinStat::instance();
    WinVideo& video = WinVideo::instance();
    const Palette palettes[] = {{"function palette", &WinAddFonction::instance(), nullptr},
                                {"motion path window", &WinEspace::instance(), nullptr},
                                {"floating library", &WinBiblio::instance(), nullptr},
                                {"multimedia window", &WinMulti::instance(), nullptr},
                                {"statistics window", &stat, stat.StaticText2.widget()},
                                {"video window", &video, video.MoviePlayer1.widget()}};
    for (const Palette& p : palettes)
        ASSERT_TRUE(orvtest::runUntil([&] { return p.fenetre->Visible(); })) << p.nom;
    // Shown by the program, none of them took the keyboard from the main window.
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == g.widget()->windowHandle(); }, 20s))
        << "the keyboard is on " << clavierSur();

    int marqueurs = orvtest::valeurDuProjet(QStringLiteral("select count(*) from marqueurs")).toInt();
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.nom);
        // A new rectangle, selected.
        fw::DragItem rectangle;
        rectangle.setRawData("creationAnno", "2");
        ASSERT_GE(fw::deliverDrop(g.cPlan, rectangle, 220, 160), 0);
        const int id = g.annoSelect;
        ASSERT_GT(id, 0);
        const QString table = QStringLiteral("d%1").arg(g.diapo);
        const auto x = [&] { return orvtest::valeurDuProjet(QStringLiteral("select x from %1 where id=%2").arg(table).arg(id)); };
        const auto nombre = [&] { return orvtest::valeurDuProjet(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)); };
        const QString x0 = x();

        // Brought to the front (they overlap), then clicked.
        QWindow* avant = QGuiApplication::focusWindow();
        p.fenetre->Show();
        orvtest::runPosted();
        EXPECT_EQ(QGuiApplication::focusWindow(), avant) << "shown again, it took the keyboard";
        clicX(p.ou ? milieu(p.ou) : entete(*p.fenetre));
        ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == p.fenetre->widget()->windowHandle(); }))
            << "the click gave it the keyboard; it is on " << clavierSur() << " "
            << p.fenetre->widget()->frameGeometry().x() << "," << p.fenetre->widget()->frameGeometry().y() << " "
            << p.fenetre->Width() << "x" << p.fenetre->Height();

        const int pas = a.historiquePosition;
        toucheX("Right");
        EXPECT_TRUE(orvtest::runUntil([&] { return x() == QString::number(x0.toInt() + 2) && a.historiquePosition == pas + 1; }))
            << "Right: x " << x().toStdString() << " from " << x0.toStdString();
        toucheX("Delete");
        EXPECT_TRUE(orvtest::runUntil([&] { return nombre() == "0"; })) << "Delete";
        toucheX("ctrl+z");
        EXPECT_TRUE(orvtest::runUntil([&] { return nombre() == "1"; })) << "Ctrl+Z";
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture && WinGen::SoundPlayerPosition(-1) > 0.05; })) << "Space plays";
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space pauses";
        toucheX("ctrl+m");
        EXPECT_TRUE(orvtest::runUntil([&] { return orvtest::valeurDuProjet(QStringLiteral("select count(*) from marqueurs")).toInt() == marqueurs + 1; }))
            << "Ctrl+M adds a marker";
        marqueurs = orvtest::valeurDuProjet(QStringLiteral("select count(*) from marqueurs")).toInt();
        EXPECT_EQ(QGuiApplication::focusWindow(), p.fenetre->widget()->windowHandle()) << "typed in the palette";
    }
}

// The quick cursor's three passes as the user goes through them: the hint panel each pass shows leaves the
// keyboard on the main window (Space plays and pauses there), the places are clicked on the slide, and in the
// timing pass "c" gives each place its cursor, also once the user has clicked the hint panel.
TEST_F(FenetresSousGestionnaire, TheQuickCursorsPassesTakeSpaceAndCAsTheUserTypesThem)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    WinGen& g = WinGen::instance();
    const auto curseurs = [] { return orvtest::valeurDuProjet(QStringLiteral("select count(*) from curseur")).toInt(); };
    const auto clavierSurGen = [&] { return QGuiApplication::focusWindow() == g.widget()->windowHandle(); };
    ASSERT_TRUE(orvtest::runUntil(clavierSurGen, 20s)) << "the keyboard is on " << clavierSur();
    const auto lireEtArreter = [&] {
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return g.lecture && WinGen::SoundPlayerPosition(-1) > 0.05; })) << "Space plays";
        toucheX("space");
        EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space pauses";
    };
    const auto pas = [&](const QString& indication) {
        fw::MenuHandlers::invoke(QStringLiteral("mCurseurRapide"));
        ASSERT_TRUE(orvtest::runUntil([&] {
            return WinInfo::isOpen() && WinInfo::instance().Visible() && WinInfo::instance().StaticText1.Text() == indication;
        }));
    };

    // Pass 1: the first cursor; Space plays and pauses with the hint up.
    ASSERT_NO_FATAL_FAILURE(pas(tradWinInfo::Tcurseur3()));
    ASSERT_EQ(curseurs(), 1);
    lireEtArreter();
    EXPECT_TRUE(clavierSurGen()) << "the hint took the keyboard: " << clavierSur();

    // Pass 2: two places clicked on the slide.
    ASSERT_NO_FATAL_FAILURE(pas(tradWinInfo::Tcurseur1()));
    for (const QPoint place : {QPoint(200, 150), QPoint(320, 150)}) {
        const int lignes = g.palette.ListBox2.ListCount();
        clicX(pointX(g.cPlan.widget(), place));
        ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.ListBox2.ListCount() == lignes + 1; }));
    }
    EXPECT_TRUE(clavierSurGen()) << clavierSur();

    // Pass 3: played, "c" at each place; the second after a click on the hint panel.
    ASSERT_NO_FATAL_FAILURE(pas(tradWinInfo::Tcurseur2()));
    lireEtArreter();
    EXPECT_TRUE(clavierSurGen()) << "the hint took the keyboard: " << clavierSur();
    toucheX("space");
    ASSERT_TRUE(orvtest::runUntil([&] { return g.lecture; }));
    toucheX("c");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseurs() == 2; })) << curseurs();
    WinInfo& info = WinInfo::instance();
    clicX(pointX(info.widget(), QPoint(info.Width() / 2 + 30, 6)));
    ASSERT_TRUE(orvtest::runUntil([&] { return QGuiApplication::focusWindow() == info.widget()->windowHandle(); }))
        << clavierSur();
    toucheX("c");
    EXPECT_TRUE(orvtest::runUntil([&] { return curseurs() == 3 && g.curseurRapide == 0; })) << curseurs();
    toucheX("space");
    EXPECT_TRUE(orvtest::runUntil([&] { return !g.lecture; })) << "Space pauses";
}

// The small windows over their window, with or without a window manager: the licence window and the library's
// category dialog hang over the main window (not at the screen's corner), the error report form stays over it
// when it comes to the front (a click on where both lie reaches the form), and the database browser, which has
// no close box without a window manager, closes by Escape, Ctrl+W and Alt+F4.
TEST_F(FenetresSousGestionnaire, TheSmallWindowsOpenOverTheirWindowAndTheBrowserClosesByItsKeys)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    WinGen& g = WinGen::instance();
    const QRect principale = g.widget()->frameGeometry();

    struct Feuille {
        const char* nom;
        std::function<fw::Window&()> ouvrir;
    };
    const Feuille feuilles[] = {
        {"licence window", [&]() -> fw::Window& {
             g.inspecteur.AquaButton46.Action();  // the information page's licence button
             return WinLicence::instance();
         }},
        {"category dialog", []() -> fw::Window& {
             WinCateBiblio::ouvrirAjout();
             return WinCateBiblio::instance();
         }},
    };
    for (const Feuille& f : feuilles) {
        SCOPED_TRACE(f.nom);
        fw::Window& w = f.ouvrir();
        ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible() && w.widget()->windowHandle()->isExposed(); }));
        const QRect r = w.widget()->frameGeometry();
        EXPECT_TRUE(principale.contains(r.center())) << "at " << r.x() << "," << r.y();
        w.Close();
        ASSERT_TRUE(orvtest::runPosted());
    }

    // The report form, from the Aide menu; then the main window to the front.
    fw::MenuHandlers::invoke(QStringLiteral("mMail"));
    ASSERT_TRUE(WinFeedback::isOpen());
    EXPECT_EQ(bureau_.adresses, QStringList{WinFeedback::formulaire()}) << "the form's page";
    WinFeedback& rapport = WinFeedback::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return rapport.Visible() && rapport.widget()->windowHandle()->isExposed(); }));
    g.Show();
    g.activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == g.widget(); }));
    const QRect forme = rapport.widget()->geometry();
    ASSERT_TRUE(principale.contains(forme.center()));
    // The form comes back over the main window once that one is in front: the window manager's stacking shows it
    // (a busy machine delays it).
    if (gestionnaire()) {
        EXPECT_TRUE(orvtest::runUntil([&] {
            const QList<qulonglong> pile = nombres(executer("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
            const qsizetype f = pile.indexOf(idX(rapport)), p = pile.indexOf(idX(g));
            return f >= 0 && p >= 0 && f > p;
        }, 20s)) << "the form did not come back over the main window";
    }
    // Where the X server has the form; with no manager, the program itself puts it back over the main window.
    const QPoint ici = pointX(rapport.widget(), rapport.widget()->rect().center() + QPoint(0, forme.height() / 4));
    if (!gestionnaire()) {
        EXPECT_TRUE(orvtest::runUntil([&] { return sousPointeurX(ici) == idX(rapport); }, 20s))
            << "the form did not come back over the main window";
    }
    Presses presses;
    clicX(ici);
    ASSERT_TRUE(orvtest::runUntil([&] { return presses.nombre > 0; }));
    EXPECT_EQ(presses.derniere, rapport.widget()->windowHandle())
        << "the form lies under " << (presses.derniere ? presses.derniere->title().toStdString() : "nothing");
    rapport.Close();
    ASSERT_TRUE(orvtest::runPosted());

    // The database browser, closed by each key.
    for (const char* touches : {"Escape", "ctrl+w", "alt+F4"}) {
        SCOPED_TRACE(touches);
        fw::MenuHandlers::invoke(QStringLiteral("mDebogue"));
        ASSERT_TRUE(WinDb::isOpen());
        WinDb& db = WinDb::instance();
        ASSERT_TRUE(orvtest::runUntil([&] {
            return db.Visible() && QGuiApplication::focusWindow() == db.widget()->windowHandle();
        })) << clavierSur();
        toucheX(touches);
        EXPECT_TRUE(orvtest::runUntil([] { return !WinDb::isOpen(); })) << "still open";
        if (WinDb::isOpen()) WinDb::instance().Close();
    }
}

// A sheet stays over the palettes of its window: a click on a palette while the sheet is up does not bring the
// palette over it, and the sheet's "Fermer" is there for the next click.
TEST_F(FenetresSousGestionnaire, ASheetStaysOverThePalettesAClickOnThemRaises)
{
    if (passer(false)) GTEST_SKIP() << "needs an X server and xdotool";
    const bool avecGestionnaire = gestionnaire();
    ASSERT_NO_FATAL_FAILURE(ouvrirPalettes());
    ASSERT_TRUE(orvtest::runUntil([] {
        return WinAddFonction::isOpen() && WinAddFonction::instance().Visible() && WinEspace::isOpen() &&
               WinEspace::instance().Visible() && WinBiblio::isOpen() && WinBiblio::instance().Visible();
    }));
    app().menuBar().Child(QStringLiteral("mRapport"))->choose();
    ASSERT_TRUE(WinRapports::isOpen());
    WinRapports& feuille = WinRapports::instance();
    ASSERT_TRUE(orvtest::runUntil([&] {
        return feuille.Visible() && feuille.widget()->windowHandle()->isExposed() &&
               QGuiApplication::focusWindow() == feuille.widget()->windowHandle();
    })) << clavierSur();
    const QRect fermer(feuille.PushButton2.widget()->mapToGlobal(QPoint(0, 0)), feuille.PushButton2.widget()->size());

    struct Palette {
        const char* nom;
        fw::Window* fenetre;
    };
    for (const Palette& p : {Palette{"function palette", &WinAddFonction::instance()},
                             Palette{"motion path window", &WinEspace::instance()},
                             Palette{"floating library", &WinBiblio::instance()}}) {
        SCOPED_TRACE(p.nom);
        clicX(pointX(p.fenetre->widget(), QPoint(p.fenetre->Width() / 2 + 30, 6)));
        // The sheet has the keyboard again and lies over the palette (the Fermer click below tells that the
        // click on the palette was dealt with by then).
        ASSERT_TRUE(orvtest::runUntil([&] {
            if (QGuiApplication::focusWindow() != feuille.widget()->windowHandle()) return false;
            const QList<qulonglong> actif = racine("_NET_ACTIVE_WINDOW");
            return !avecGestionnaire || (!actif.isEmpty() && actif[0] == idX(feuille));
        })) << "the keyboard on " << clavierSur();
        if (avecGestionnaire) {
            const QList<qulonglong> pile = racine("_NET_CLIENT_LIST_STACKING");  // bottom first
            EXPECT_GT(pile.indexOf(idX(feuille)), pile.indexOf(idX(*p.fenetre))) << "the palette over the sheet";
        }
    }
    // "Fermer" takes the click: the sheet closes.
    clicX(fermer.center());
    EXPECT_TRUE(orvtest::runUntil([] { return !WinRapports::isOpen() || !WinRapports::instance().Visible(); }));
}

}  // namespace
