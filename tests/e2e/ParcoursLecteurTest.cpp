// An ordinary road of a user while a screen reader reads the windows over the accessibility bus: a project made
// from a 30-second tone through the start window, a rectangle dropped on its slide, Fichier ▸ Quitter; the
// package opened again as the program's argument, the rectangle put in the library and dragged from the
// floating library window onto the slide, undone, Fichier ▸ Quitter; opened again, a click on the slide, Space
// twice, the toolbar's « Curseur » three times (its hint window each time) with three clicks on the slide
// between the second and the third, Space, « c » three times, Space, then SIGTERM. Each part runs as main runs
// the program, in a child process of the test; the mouse and the keys go through the X server, and the reader
// walks the whole program over the bus after each step, as a reader answers the windows' changes. Every part
// ends with exit 0 (a crash or a sanitizer's report ends it otherwise), the project holds what the user did.
// Then each window the program makes and lets go, opened and closed ten times, the bus read between, the
// pictures' budget made small so that kept pictures go often. Run under scripts/with-x-server with a bus of its
// own (tests/CMakeLists.txt), quiet and with every core kept busy by the test itself.

#include "support/programme/CommeMain.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "FenetresDuProgramme.h"
#include "LecteurAccessible.h"
#include "ParcoursFixture.h"

#include "support/EcranX.h"
#include "support/Enfants.h"
#include "support/MachineOccupee.h"
#include "support/Souris.h"

#include "controls/Toolbars.h"
#include "library/WinBiblio.h"
#include "mainwindow/WinInfo.h"
#include "texts/tradWinInfo.h"

#include "framework/graphics/PictureBudget.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>

#include <csignal>
#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

// The reader's walk of the whole program after `etape`, by a reader that stays over the program as a screen
// reader does (the window `fenetre` alone when given): only its own failures count here (it did not end, it
// found no program or no such window on the bus), the names of the controls are other tests' concern.
bool lu(orvtest::lecteur::LecteurPermanent& lecteur, const QString& etape, QStringList& fautes,
        const QWidget* fenetre = nullptr)
{
    bool bien = true;
    for (const QString& f : lecteur.lire(etape, fenetre).fautes)
        if (!f.startsWith(etape + QStringLiteral(" (bus)")) || f.contains(QLatin1String(" no window at "))) {
            fautes << f;
            bien = false;
        }
    return bien;
}

// The pictures' budget the road and the windows' table run under: small, so that what is kept goes often.
constexpr std::size_t kBudgetReduit = std::size_t(8) << 20;

// What each part of the road starts with: the program as main runs it under the small budget, a reader that
// stays over it, the reader's failures.
struct Partie {
    Partie() { fw::PictureBudget::instance().setBound(kBudgetReduit); }
    const orvtest::EnfantProgramme programme;
    orvtest::lecteur::LecteurPermanent lecteur;
    QStringList fautes;
};

fs::path paquetDuParcours() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Lu.orvalune"; }

// Part one: the project made from a 30-second tone through the start window, a rectangle dropped on its
// slide from the palette, Fichier ▸ Quitter.
ORVTEST_ENFANT(parcoursCreation)
{
    Partie partie;
    auto& lecteur = partie.lecteur;
    auto& fautes = partie.fautes;
    orvtest::demarrerCommeMain();
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && montreeX(WinOpen::instance()); }, 30s)) return echec(2, "no start window");
    if (!lu(lecteur, "start window", fautes)) return echec(3, fautes.join(' '));
    const fs::path paquet = paquetDuParcours();
    const fs::path son = paquet.parent_path() / "ton30.wav";
    orvtest::ToneSpec ton;
    ton.seconds = 30.0;
    orvtest::writeWavTone(son, ton);
    WinOpen& w = WinOpen::instance();
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(paquet));
    if (!clicSur(w.BevelButton1.widget())) return echec(2, "no Nouveau projet");
    if (!orvtest::runUntil([&] { return w.PagePanel1.Value() == 3; }, 20s)) return echec(2, "no sound page");
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(son));
    if (!clicSur(w.BevelButton3.widget())) return echec(2, "no sound button");
    if (!orvtest::genPreteX()) return echec(2, "the main window did not come");
    if (!lu(lecteur, "main window", fautes)) return echec(3, fautes.join(' '));
    if (const int code = repondreQuestionSonagramme()) return code;
    WinGen& g = WinGen::instance();
    glisserX(milieuX(g.palette.BevelButton71.widget()), pointX(g.cPlan.widget(), QPoint(200, 150)));
    if (!orvtest::runUntil([&] { return g.annoSelect > 0; }, 20s)) return echec(2, "no rectangle");
    if (!lu(lecteur, "rectangle", fautes)) return echec(3, fautes.join(' '));
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

bool ouvrirLePaquet() { return orvtest::ouvrirPaquetX(paquetDuParcours()); }

// Part two: the rectangle put in the library, dragged from the floating library window onto the slide, the
// drop undone by Ctrl+Z; Fichier ▸ Quitter.
ORVTEST_ENFANT(parcoursBibliotheque)
{
    Partie partie;
    auto& lecteur = partie.lecteur;
    auto& fautes = partie.fautes;
    if (!ouvrirLePaquet()) return echec(2, "the package did not open");
    if (!lu(lecteur, "opened", fautes)) return echec(3, fautes.join(' '));
    WinGen& g = WinGen::instance();
    if (!choisirX("mBiblio") || !orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 14; }, 20s))
        return echec(2, "no library page");
    if (!lu(lecteur, "library page", fautes)) return echec(3, fautes.join(' '));
    // The rectangle chosen by a click on it, then stored.
    const int rectangle = orvtest::valeurProjet("select id from d1 where type='rectangle'").toInt();
    if (rectangle <= 0) return echec(2, "no rectangle in the project");
    if (!clicSur(g.cPlan.widget(), QPoint(200, 150))) return echec(2, "no slide");
    if (!orvtest::runUntil([&] { return g.annoSelect == rectangle; }, 20s)) return echec(2, "the rectangle is not chosen");
    if (!choisirX("mAjBiblio") || !orvtest::runUntil([] { return orvtest::valeurProjet("select count(*) from library") == "1"; }, 20s))
        return echec(2, "not stored in the library");
    if (!choisirX("mBiblio") || !orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 14; }, 20s))
        return echec(2, "no library page");
    if (!lu(lecteur, "stored", fautes)) return echec(3, fautes.join(' '));
    if (!clicSur(g.inspecteur.CheckBox46.widget())) return echec(2, "no Fenêtre flottante");
    if (!orvtest::runUntil([] { return WinBiblio::isOpen() && montreeX(WinBiblio::instance()) && !WinBiblio::instance().biblioAnnoSelect.empty(); }, 20s))
        return echec(2, "no floating library");
    if (!lu(lecteur, "floating library", fautes)) return echec(3, fautes.join(' '));
    WinBiblio& b = WinBiblio::instance();
    const QPoint cellule(b.biblioAnnoSelect[0][0] + 24, b.biblioAnnoSelect[0][1] + 24);
    const QString annotations = orvtest::valeurProjet("select count(*) from d1");
    glisserX(pointX(b.Canvas16.widget(), cellule), pointX(g.cPlan.widget(), QPoint(400, 300)));
    if (!orvtest::runUntil([&] { return orvtest::valeurProjet("select count(*) from d1").toInt() == annotations.toInt() + 1; }, 20s))
        return echec(2, "the drag pasted nothing");
    if (!lu(lecteur, "dropped", fautes)) return echec(3, fautes.join(' '));
    if (!orvtest::runUntil(clavierSurGen, 20s)) clicSur(g.widget(), QPoint(g.Width() / 2, 6));
    toucheX("ctrl+z");
    if (!orvtest::runUntil([&] { return orvtest::valeurProjet("select count(*) from d1") == annotations; }, 20s))
        return echec(2, "Ctrl+Z undid nothing");
    if (!lu(lecteur, "undone", fautes)) return echec(3, fautes.join(' '));
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

// Part three: a click on a bare place of the slide, Space, 1.5 s of playing, Space; the toolbar's « Curseur »
// three times with three clicks on the slide between the second and the third; Space, « c » three times,
// Space; then SIGTERM.
ORVTEST_ENFANT(parcoursCurseurs)
{
    Partie partie;
    auto& lecteur = partie.lecteur;
    auto& fautes = partie.fautes;
    if (!ouvrirLePaquet()) return echec(2, "the package did not open");
    WinGen& g = WinGen::instance();
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40))) return echec(2, "no slide");
    if (!orvtest::runUntil([&] { return g.annoSelect <= 0 && clavierSurGen(); }, 20s)) return echec(2, "the click chose something");
    if (!lu(lecteur, "bare click", fautes)) return echec(3, fautes.join(' '));
    toucheX("space");
    if (!orvtest::runUntil([&] { return g.lecture && WinGen::SoundPlayerPosition(-1) >= 1.5; }, 30s)) return echec(2, "Space did not play");
    toucheX("space");
    if (!orvtest::runUntil([&] { return !g.lecture; }, 20s)) return echec(2, "Space did not pause");
    if (!lu(lecteur, "played", fautes)) return echec(3, fautes.join(' '));
    const auto curseurs = [] { return orvtest::valeurProjet("select count(*) from curseur").toInt(); };
    const int avant = curseurs();
    const QString indications[] = {tradWinInfo::Tcurseur3(), tradWinInfo::Tcurseur1(), tradWinInfo::Tcurseur2()};
    for (int pas = 0; pas < 3; ++pas) {
        // The button is made again at each pass (its picture changes): its place is read anew.
        fw::ToolItem* bouton = g.palette.tbWinGen1.Item(tbWinGen::kPositionCurseur);
        if (!bouton || !clicSur(bouton->itemWidget())) return echec(2, "no Curseur button");
        if (!orvtest::runUntil([&] {
                return WinInfo::isOpen() && WinInfo::instance().Visible() && WinInfo::instance().StaticText1.Text() == indications[pas];
            }, 20s))
            return echec(2, QStringLiteral("no hint at pass %1").arg(pas + 1));
        if (!lu(lecteur, QStringLiteral("Curseur %1").arg(pas + 1), fautes)) return echec(3, fautes.join(' '));
        if (pas == 1)
            for (const QPoint place : {QPoint(150, 120), QPoint(250, 120), QPoint(350, 120)}) {
                const int lignes = g.palette.ListBox2.ListCount();
                if (!clicSur(g.cPlan.widget(), place)) return echec(2, "no slide");
                if (!orvtest::runUntil([&] { return g.palette.ListBox2.ListCount() == lignes + 1; }, 20s))
                    return echec(2, "a place was not marked");
            }
    }
    if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the hint kept the keyboard");
    toucheX("space");
    if (!orvtest::runUntil([&] { return g.lecture; }, 20s)) return echec(2, "Space did not play");
    for (int i = 1; i <= 3; ++i) {
        toucheX("c");
        if (!orvtest::runUntil([&] { return curseurs() >= avant + 1 + i; }, 20s)) return echec(2, QStringLiteral("c %1 made no cursor").arg(i));
    }
    toucheX("space");
    if (!orvtest::runUntil([&] { return !g.lecture; }, 20s)) return echec(2, "Space did not pause");
    if (!lu(lecteur, "cursors", fautes)) return echec(3, fautes.join(' '));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class ParcoursLecteur : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !orvtest::lecteur::surLeBus() || !outil("xdotool"))
            GTEST_SKIP() << "needs an X server, xdotool and an accessibility bus";
    }

    // A part of the road in a fresh program; what it said when it did not end well.
    void partie(const char* nom) { EXPECT_TRUE(orvtest::partieReussie(nom, scratch(), 240s)); }

    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Lu.orvalune" / "base", requete); }

    // The whole road.
    void route()
    {
        ASSERT_NO_FATAL_FAILURE(partie("parcoursCreation"));
        EXPECT_EQ(sql("select count(*) from d1 where type='rectangle'"), "1");
        ASSERT_NO_FATAL_FAILURE(partie("parcoursBibliotheque"));
        EXPECT_EQ(sql("select count(*) from d1"), "1") << "the drop was undone";
        EXPECT_EQ(sql("select count(*) from library"), "1");
        ASSERT_NO_FATAL_FAILURE(partie("parcoursCurseurs"));
        EXPECT_GE(sql("select count(*) from curseur").toInt(), 4);
        EXPECT_EQ(sql("pragma integrity_check"), "ok");
    }
};

TEST_F(ParcoursLecteur, TheRoadReadAfterEachStepEndsWellOnAQuietMachine)
{
    route();
}

TEST_F(ParcoursLecteur, TheRoadReadAfterEachStepEndsWellOnABusyMachine)
{
    const orvtest::MachineOccupee occupee;
    route();
}

// Each window the program shows over a project, opened and closed ten times (ORVTEST_TOURS other times), the
// reader reading the window while it shows and the whole program once it went, with the pictures' budget small.
class FenetresLues : public orvtest::Parcours {
protected:
    void SetUp() override
    {
        orvtest::Parcours::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !orvtest::lecteur::surLeBus()) GTEST_SKIP() << "needs an X server and an accessibility bus";
        budget = fw::PictureBudget::instance().bound();
        fw::PictureBudget::instance().setBound(kBudgetReduit);
    }
    void TearDown() override
    {
        if (budget) fw::PictureBudget::instance().setBound(budget);
        orvtest::Parcours::TearDown();
    }
    std::size_t budget = 0;
};

TEST_F(FenetresLues, EachWindowOpenedAndClosedTenTimesWithTheBusReadBetween)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Fenetres.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    const int tours = qEnvironmentVariableIntValue("ORVTEST_TOURS") > 0 ? qEnvironmentVariableIntValue("ORVTEST_TOURS") : 10;
    const auto ancienne = commandes::ouvrirAdresse();
    commandes::ouvrirAdresse() = [](const QUrl&) { return true; };
    orvtest::lecteur::LecteurPermanent lecteur;
    QStringList fautes;
    for (const orvtest::fenetres::Fenetre& f : orvtest::fenetres::surUnProjet(scratch())) {
        const QString nom = QString::fromUtf8(f.nom);
        for (int tour = 1; tour <= tours && fautes.isEmpty(); ++tour) {
            const QString ici = QStringLiteral("%1, time %2").arg(nom).arg(tour);
            f.ouvrir();
            fw::Window* w = nullptr;
            if (!orvtest::runUntil([&] { return orvtest::fenetres::montree(w = f.ouverte()); }, 20s)) {
                fautes << ici + QStringLiteral(": not shown");
                break;
            }
            lu(lecteur, ici + QStringLiteral(" shown"), fautes, w->widget());
            // The manager's title bar, window list and switcher name it as the reader does.
            if (const QString titre = QAccessible::queryAccessibleInterface(w->widget())->text(QAccessible::Name);
                tour == 1 && titreX(*w) != titre)
                fautes << ici + QStringLiteral(": the window system's title is \"%1\", a reader hears \"%2\"").arg(titreX(*w), titre);
            w->Close();
            if (!orvtest::runUntil([&] { return !orvtest::fenetres::montree(f.ouverte()); }, 20s))
                fautes << ici + QStringLiteral(": not closed");
            lu(lecteur, ici + QStringLiteral(" closed"), fautes);
        }
    }
    commandes::ouvrirAdresse() = ancienne;
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
