// The main window and the menus as a screen reader reads them: the main window with each page of its inspector
// and of its tool palette, every showing control named (its caption, the label beside it, what it does), none a
// filler, none telling another parent or a state the screen does not show; every item of the bars' menus tells
// its state (enabled or not) right whether or not its menu was ever opened, the same as the menu shows once it
// opens, at the start window, after a creation, a click on the slide and a key; the recent projects' menu, opened
// by a right click on the new-video button's picture or on its caption, is on the tree while it shows. The
// toolkit's accessibility tree, which its bridge sends to the desktop's bus, is read in the process; in the run
// given an accessibility bus of its own (ORVTEST_BUS, under the X server: tests/CMakeLists.txt), a reader of the
// bus (lecteur.py, on the desktop's reader library) reads the window and the menus there too, a process of its
// own.

#include "LecteurAccessible.h"
#include "ParcoursFixture.h"
#include "support/Souris.h"


#include "mainwindow/inspector/WinGenInspecteur.h"
#include "texts/tradControles.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinGen.h"

#include "framework/ui/Control.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/Window.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <map>

namespace {

using namespace orvtest;
using namespace orvtest::lecteur;

// Every item of the bar's menus as a reader finds it in the bar of `w`, opened or not: its menu's name, its
// own, and "off" where the reader is told it is disabled.
QStringList etatsMenus(fw::Window& w)
{
    QStringList l;
    QAccessibleInterface* barre = QAccessible::queryAccessibleInterface(app().menuBar().widgetFor(&w));
    if (!barre) return {QStringLiteral("no bar")};
    const std::function<void(QAccessibleInterface*, const QString&)> lire = [&](QAccessibleInterface* i, const QString& chemin) {
        for (int k = 0; k < i->childCount(); ++k) {
            QAccessibleInterface* c = i->child(k);
            if (!c || c->role() == QAccessible::Separator) continue;
            const QString ici = chemin + QStringLiteral(" > ") + c->text(QAccessible::Name);
            if (c->role() == QAccessible::MenuItem) l << ici + (c->state().disabled ? QStringLiteral(" off") : QString());
            lire(c, ici);
        }
    };
    lire(barre, QString());
    return l;
}

// What a reader finds of the menus now against what they show once the enabling pass of their opening has run.
void comparerAuxMenusOuverts(fw::Window& w, const char* quand)
{
    const QStringList lu = etatsMenus(w);
    const Lecture bus = lireParLeBus(QString::fromLatin1(quand));
    app().menuBar().runEnablingPass();
    const QStringList montre = etatsMenus(w);
    EXPECT_GT(montre.size(), 40) << quand;
    EXPECT_EQ(lu, montre) << quand;
    if (surLeBus()) {
        EXPECT_EQ(bus.menus, montre) << quand << " (bus)";
    }
}

class ControlesNommes : public Parcours {};

// The main window with each page of its inspector, as a reader finds it: every showing control named (its
// caption, the label beside it, what it does), no pop-up named by its value, no filler, no child telling another
// parent, each shown and enabled as on the screen; in the process and on the bus.
TEST_F(ControlesNommes, EveryShowingControlOfTheMainWindowAndItsInspectorsPagesIsNamedAndShowsAsOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Nomme.orvalune", ton()));
    ASSERT_TRUE(runPosted());
    WinGen& g = WinGen::instance();
    QWidget* fenetre = g.widget();
    const auto dansLaFenetre = [fenetre](QObject* o) {
        return o && o->isWidgetType() && static_cast<QWidget*>(o)->window() == fenetre;
    };
    // Each fault once, with the first page it showed on (those of the window's own controls show on every page).
    std::map<QString, int> fautes;
    const auto noter = [&](const QStringList& l, int page) {
        for (const QString& f : l) fautes.emplace(f, page);
    };
    fw::PagePanel& panneau = g.inspecteur.PagePanel1;
    int lus = 0;
    // Each page of the inspector with the palette's first page, then the palette's other pages of tools.
    struct Vue {
        int inspecteur, palette;
    };
    std::vector<Vue> vues;
    for (int page = 0; page < panneau.PageCount(); ++page) vues.push_back({page, 0});
    for (int page = 1; page < 4; ++page) vues.push_back({0, page});
    // What a reader hears for the fields a user meets first: the label beside each on screen, or what a button
    // showing a glyph does.
    struct Attendu {
        int page;
        const char* controle;
        QString nom;
    };
    const Attendu attendus[] = {
        {1, "EditField1", tradInspecteur::Tnom()},
        {1, "EditField42", tradInspecteur::Tdebut()},
        {1, "EditField43", tradInspecteur::Tfin()},
        {1, "BevelButton113", tradWinGen::TlecDebutLecture()},
        {5, "EditField3", tradInspecteur::Tnom()},
        {5, "EditField4", tradInspecteur::Tposition()},
        {5, "EditField13", QStringLiteral("x")},
        {5, "EditField14", QStringLiteral("y")},
        {5, "EditField12", tradInspecteur::TcommentaireS()},
        {6, "PopupMenu6", tradInspecteur::Tfct1()},
        {0, "SuperSlider10", tradWinGen::TlecNiveauTransparence()},
        {0, "SuperSlider3", tradControles::Ttempo()},
        {0, "BevelButton70", tradGeneral::Ttexte()},
    };
    for (const auto& [page, outils] : vues) {
        panneau.setValue(page);
        g.palette.PagePanel3.setValue(outils);
        ASSERT_TRUE(runPosted());
        for (const Attendu& a : attendus)
            if (a.page == page && outils == 0) {
                fw::Control* c = g.control(QString::fromLatin1(a.controle));
                ASSERT_TRUE(c && c->widget()) << a.controle;
                QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c->widget());
                ASSERT_TRUE(i) << a.controle;
                EXPECT_EQ(i->text(QAccessible::Name), a.nom) << a.controle;
            }
        int gardes = 0;
        noter(fautesDeLArbre(dansLaFenetre, &gardes), page);
        lus += gardes;
        if (surLeBus()) {
            // The reader's faults under the main window (a path from the window's name), and its own failure.
            const QString bus = QStringLiteral(" (bus)");
            const QString sous = QStringLiteral("/ ") + fenetre->windowTitle() + QStringLiteral(" /");
            QStringList l;
            for (const QString& f : lireParLeBus(QString()).fautes)
                if (!f.startsWith(bus) || f.mid(bus.size()).trimmed().startsWith(sous)) l << f;
            noter(l, page);
        }
    }
    g.palette.PagePanel3.setValue(0);
    EXPECT_GT(lus, 40 * int(vues.size())) << "the window's controls were not reached";
    QStringList liste;
    for (const auto& [f, page] : fautes) liste << QStringLiteral("inspector page %1%2").arg(page).arg(f);
    EXPECT_TRUE(liste.isEmpty()) << liste.size() << " faults:\n" << liste.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ControlesNommes, TheMenusItemsTellTheirStateBeforeAnyMenuOpens)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_TRUE(runPosted());
    comparerAuxMenusOuverts(WinOpen::instance(), "the start window");
    // The start window offers nothing to undo, no slide to insert, no animation to export.
    const QStringList depart = etatsMenus(WinOpen::instance());
    for (const QString& l : depart)
        if (l.contains(QStringLiteral("Annuler")) || l.contains(QStringLiteral("Exporter"))) {
            EXPECT_TRUE(l.endsWith(QStringLiteral(" off"))) << l.toStdString();
        }

    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Menus.orvalune", ton()));
    ASSERT_TRUE(runPosted());
    WinGen& g = WinGen::instance();
    comparerAuxMenusOuverts(g, "after a creation");
    // A click on the slide and a key typed there, as the window system gives them.
    cliquerSur(g.cPlan.widget(), QPoint(40, 40));
    ASSERT_TRUE(runPosted());
    comparerAuxMenusOuverts(g, "after a click on the slide");
    frapper(g.widget(), Qt::Key_M, QStringLiteral("m"), Qt::ControlModifier);
    ASSERT_TRUE(runPosted());
    comparerAuxMenusOuverts(g, "after a marker inserted by its key");
}

// The recent projects' menu, opened by a right click on the new-video button's picture or on its caption, is
// on the tree while it shows, its projects named in it.
TEST_F(ControlesNommes, TheRecentProjectsMenuOpensFromTheButtonAndItsCaptionAndIsOnTheTree)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Recent.orvalune", ton()));
    ASSERT_NO_FATAL_FAILURE(fermerParLaBarre());
    ASSERT_TRUE(runPosted());
    WinOpen& o = WinOpen::instance();
    fw::ContextualMenu::setTestMode(0);
    for (fw::Control* ou : {static_cast<fw::Control*>(&o.BevelButton18), static_cast<fw::Control*>(&o.StaticText26)}) {
        SCOPED_TRACE(ou->Name().toStdString());
        QStringList lu;
        bool ouvert = false;
        quand([] { return menuOuvert() != nullptr; },
              [&] {
                  ouvert = true;
                  QAccessibleInterface* racine = QAccessible::queryAccessibleInterface(qApp);
                  for (int k = 0; racine && k < racine->childCount(); ++k)
                      if (QAccessibleInterface* c = racine->child(k); c && c->role() == QAccessible::PopupMenu &&
                                                                     !c->state().invisible) {
                          if (c->parent() != racine) lu << QStringLiteral("<another parent>");
                          for (int j = 0; j < c->childCount(); ++j) lu << c->child(j)->text(QAccessible::Name);
                      }
                  if (surLeBus()) {
                      const Lecture bus = lireParLeBus(QStringLiteral("the recent projects"));
                      QStringList hors;  // the menus a reader finds outside the bar
                      for (const QString& m : bus.menus)
                          if (m.startsWith(QLatin1String(" <"))) hors << m;
                      EXPECT_EQ(hors, QStringList{QStringLiteral(" <menu> > Recent")}) << bus.menus.join(QLatin1Char('\n')).toStdString();
                  }
                  menuOuvert()->close();
              });
        QWidget* w = ou->widget();
        QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, orvtest::dansFenetre(w, QPoint(8, 8)));
        ASSERT_TRUE(runUntil([&] { return ouvert && !menuOuvert(); }, 10s));
        EXPECT_EQ(lu, QStringList{QStringLiteral("Recent")});
    }
    fw::ContextualMenu::setTestMode(-1);
}

}  // namespace
