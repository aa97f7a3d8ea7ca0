// The windows other than the main one as a screen reader reads them: the start window on each of its pages, every
// palette and every dialog, each opened as the user opens it and walked as a reader walks it, on each page of its
// tab and page panels. Each window has a title a reader says; every showing control is named (its caption, the
// label beside it, or what it does), no two of a window by one name unless they do the same, a pop-up by its
// label and never by its value; no bare container (a filler)
// is on the tree, nothing shows where the window draws nothing, and what shows is shown and enabled as on the
// screen. The toolkit's tree is walked in the process; in the run given an accessibility bus of its own
// (ORVTEST_BUS, under the X server: tests/CMakeLists.txt), the reader of the bus (lecteur.py) reads each window
// there too, on its tabs, as it shows them.

#include "LecteurAccessible.h"
#include "ParcoursFixture.h"

#include "FenetresDuProgramme.h"
#include "support/EcranX.h"

#include <QAccessible>
#include <fstream>

namespace {

using namespace orvtest;
using namespace orvtest::lecteur;
using namespace orvtest::fenetres;

// What a reader finds wrong in `w` (`ou` before each line): on the toolkit's tree from the window, and on the bus
// when `bus`; `page`: one of its pages, which may hold nothing.
QStringList fautesDe(fw::Window& w, const QString& ou, bool bus = true, bool page = false)
{
    QWidget* fenetre = w.widget();
    LectureArbre arbre;
    arbre.garder = [fenetre](QObject* o) { return o && o->isWidgetType() && static_cast<QWidget*>(o)->window() == fenetre; };
    arbre.parcourir(QAccessible::queryAccessibleInterface(fenetre), QString());
    QStringList f;
    for (const QString& l : arbre.fautes) f << ou + l;
    // The window's own name, what a reader says of it as it comes: its title.
    const QString titre = QAccessible::queryAccessibleInterface(fenetre)->text(QAccessible::Name);
    if (!page && titre.trimmed().isEmpty())
        f << ou + QStringLiteral(": no title");
    // The title bar, the window list and the switcher name it as a reader does: the window system has that title.
    if (!page && x::sousX() && x::titreX(w) != titre)
        f << ou + QStringLiteral(": the window system's title is \"%1\", a reader hears \"%2\"").arg(x::titreX(w), titre);
    if (!page && arbre.gardes < 2) f << ou + QStringLiteral(": its controls were not reached (%1)").arg(arbre.gardes);
    if (bus) f << lireParLeBus(ou, fenetre).fautes;
    return f;
}

class FenetresNommees : public Parcours {
protected:
    // Each window of `fenetres` opened, read, closed; the faults of all.
    QStringList lireChacune(const std::vector<Fenetre>& fenetres)
    {
        QStringList fautes;
        for (const Fenetre& f : fenetres) {
            f.ouvrir();
            fw::Window* w = nullptr;
            if (!runUntil([&] { return montree(w = f.ouverte()); }, 20s)) {
                fautes << QString::fromUtf8(f.nom) + QStringLiteral(": not shown");
                continue;
            }
            EXPECT_TRUE(runPosted());
            const QString nom = QString::fromUtf8(f.nom);
            fautes << fautesDe(*w, nom);
            // Each other page of its tab and page panels, as the user or the window shows it.
            for (int i = 0; i < w->ControlCount(); ++i) {
                fw::Control* c = w->Control(i);
                auto* onglets = dynamic_cast<fw::TabPanel*>(c);
                auto* pages = dynamic_cast<fw::PagePanel*>(c);
                if ((!onglets && !pages) || !c->isShown()) continue;
                const int avant = onglets ? onglets->Value() : pages->Value();
                const int n = onglets ? onglets->PanelCount() : pages->PageCount();
                for (int page = 0; page < n; ++page) {
                    if (page == avant) continue;
                    onglets ? onglets->setValue(page) : pages->setValue(page);
                    EXPECT_TRUE(runPosted());
                    fautes << fautesDe(*w, nom + QStringLiteral(" %1 page %2").arg(c->Name()).arg(page), onglets != nullptr, true);
                }
                onglets ? onglets->setValue(avant) : pages->setValue(avant);
            }
            w->Close();
            runUntil([&] { return !montree(f.ouverte()); }, 10s);
        }
        return fautes;
    }
};

// The start window on each page it shows, and the windows its menus open over it.
TEST_F(FenetresNommees, TheStartWindowOnEachPageAndItsWindowsNameEveryControl)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_TRUE(runPosted());
    WinOpen& o = WinOpen::instance();
    QStringList fautes;
    for (int page : {0, 3, 4, 5, 6}) {
        o.PagePanel1.setValue(page);
        ASSERT_TRUE(runPosted());
        fautes << fautesDe(o, QStringLiteral("start window page %1").arg(page));
    }
    o.PagePanel1.setValue(0);
    ASSERT_TRUE(runPosted());
    const auto ancienne = commandes::ouvrirAdresse();
    commandes::ouvrirAdresse() = [](const QUrl&) { return true; };
    fautes << lireChacune(
        {
            {"Préférences", parMenu("preferences"), instanceDe<WinPrefs>()},
            {"À propos", parMenu("Mapropos"), instanceDe<WinApropos>()},
            {"keyboard shortcuts", parMenu("Mraccourcis"), instanceDe<WinShortcut>()},
            {"Suivi des versions", parMenu("mSuivi"), instanceDe<WinVersion>()},
            {"report form", parMenu("mMail"), instanceDe<WinFeedback>()},
            {"splash", [] { WinInit::instance().Show(); }, instanceDe<WinInit>()},
        });
    commandes::ouvrirAdresse() = ancienne;
    EXPECT_TRUE(fautes.isEmpty()) << fautes.size() << " faults:\n" << fautes.join(QLatin1Char('\n')).toStdString();
}

// Every palette and dialog over a project.
TEST_F(FenetresNommees, EveryPaletteAndDialogOverAProjectNamesEveryControl)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Fenetres.orvalune", ton()));
    // The new project's sonogram question first goes (it is read in the table below).
    ASSERT_TRUE(runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 10s));
    WinSona::instance().Close();
    ASSERT_TRUE(runUntil([] { return !montree(fw::ImplicitInstance<WinSona>::peek()); }, 10s));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(WinGen::instance().widget())->text(QAccessible::Name).isEmpty())
        << "the main window's title";
    const std::vector<Fenetre> fenetres = fenetres::surUnProjet(scratch());
    const auto ancienne = commandes::ouvrirAdresse();
    commandes::ouvrirAdresse() = [](const QUrl&) { return true; };
    const QStringList fautes = lireChacune(fenetres);
    commandes::ouvrirAdresse() = ancienne;
    EXPECT_TRUE(fautes.isEmpty()) << fautes.size() << " faults:\n" << fautes.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
