// What a screen reader says of each control, from one table: its name (the label that names it, or the command
// it runs, never a read-out), its role (a drawn slider a slider, a switch a check box, a page tab a page tab, a
// drawn button a push button, a radio button a radio button) and its value or state (a slider's value and
// bounds, a switch's checked state, the chosen tab, a pop-up's chosen value), read in the process on the
// toolkit's tree and, in the run given an accessibility bus (ORVTEST_BUS), by the reader of the bus.

#include "FenetresDuProgramme.h"
#include "LecteurAccessible.h"
#include "ParcoursFixture.h"

#include "mainwindow/inspector/WinGenInspecteur.h"
#include "texts/tradControles.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinPrefs.h"

#include "framework/ui/PagePanel.h"

#include <QAccessible>

#include <map>
#include <string>

namespace {

using namespace orvtest;
using namespace orvtest::lecteur;
using namespace orvtest::fenetres;

// What a reader says of `i` besides its name: a value ("12 0..100", a pop-up's choice) and its states.
QString valeurEtEtats(QAccessibleInterface* i)
{
    QStringList l;
    if (QAccessibleValueInterface* v = i->valueInterface())
        l << QStringLiteral("%1 %2..%3")
                 .arg(v->currentValue().toDouble())
                 .arg(v->minimumValue().toDouble())
                 .arg(v->maximumValue().toDouble());
    else if (i->role() == QAccessible::ComboBox)
        l << i->text(QAccessible::Value);
    else if (i->role() == QAccessible::List)
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* c = i->child(k); c && c->state().selected) l << c->text(QAccessible::Name);
    const QAccessible::State s = i->state();
    if (s.checked) l << QStringLiteral("checked");
    if (s.selected) l << QStringLiteral("selected");
    l.removeAll(QString());
    return l.join(QLatin1Char(' '));
}

// The bus's name of a role, as the reader prints it.
QString roleSurLeBus(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::PushButton: return QStringLiteral("push button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::PageTab: return QStringLiteral("page tab");
    case QAccessible::Slider: return QStringLiteral("slider");
    case QAccessible::ComboBox: return QStringLiteral("combo box");
    case QAccessible::EditableText: return QStringLiteral("text");
    case QAccessible::List: return QStringLiteral("list");
    case QAccessible::Grouping: return QStringLiteral("panel");
    default: return QString::number(int(r));
    }
}

// One control as a reader should find it: in `fenetre` ("start", "sona", "main", "palette") showing `page` (the
// start window's page, the inspector's page; -1 as it comes), with its name, role and value or states.
struct Ligne {
    const char* fenetre;
    int page;
    const char* controle;
    int index;
    QString nom;
    QAccessible::Role role;
    QString valeur;
};

// What the reader of the bus found of the control's widget `w`: its line among `items`, the one of its role whose
// place lies in the widget (a check box's place is its box's and caption's).
QString ditSurLeBus(const QStringList& items, const QWidget* w, QAccessible::Role role)
{
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    QStringList trouves, dedans, ailleurs;
    for (const QString& item : items) {
        const QStringList champs = item.split(QLatin1Char('\t'));
        const QStringList coin = champs.value(0).split(QLatin1Char(','));
        if (champs.size() < 5 || coin.size() < 2) continue;
        const QPoint p(coin[0].toInt(), coin[1].toInt());
        if (!r.contains(p)) continue;
        if (champs[1] != roleSurLeBus(role)) {
            ailleurs << champs.join(QLatin1Char('|'));
            continue;
        }
        // Its value, and of its states those the table tells.
        QStringList dit{champs[3]};
        for (const QString& etat : champs[4].split(QLatin1Char(' ')))
            if (etat == QLatin1String("checked") || etat == QLatin1String("selected")) dit << etat;
        dit.removeAll(QString());
        (p == r.topLeft() ? trouves : dedans) << champs[2] + QLatin1Char('|') + dit.join(QLatin1Char(' '));
    }
    if (trouves.isEmpty()) trouves = dedans;
    // Nothing of that role there: what is there instead.
    if (trouves.isEmpty() && !ailleurs.isEmpty()) return QStringLiteral("<") + ailleurs.join(QStringLiteral(" / ")) + QStringLiteral(">");
    return trouves.join(QStringLiteral(" / "));
}

class ControlesLus : public Parcours {
protected:
    // The rows of `table` for `fenetre` at `page`, against the tree and the bus.
    void verifier(const std::vector<Ligne>& table, const char* fenetre, int page, fw::Window& w)
    {
        ASSERT_TRUE(runPosted());
        const Lecture bus = lireParLeBus(QString::fromLatin1(fenetre), w.widget());
        for (const Ligne& l : table) {
            if (qstrcmp(l.fenetre, fenetre) != 0 || l.page != page) continue;
            SCOPED_TRACE(QStringLiteral("%1 page %2: %3").arg(QString::fromLatin1(fenetre)).arg(page).arg(QString::fromLatin1(l.controle)).toStdString());
            fw::Control* c = l.index < 0 ? w.control(QString::fromLatin1(l.controle)) : w.control(QString::fromLatin1(l.controle), l.index);
            ASSERT_TRUE(c && c->widget() && c->widget()->isVisible());
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c->widget());
            ASSERT_TRUE(i);
            const QString attendu = l.nom + QLatin1Char('|') + roleSurLeBus(l.role) + QLatin1Char('|') + l.valeur;
            EXPECT_EQ((i->text(QAccessible::Name) + QLatin1Char('|') + roleSurLeBus(i->role()) + QLatin1Char('|') +
                       valeurEtEtats(i)).toStdString(),
                      attendu.toStdString());
            if (surLeBus()) {
                const QString dit = ditSurLeBus(bus.items, c->widget(), l.role);
                EXPECT_EQ(dit.toStdString(), (l.nom + QLatin1Char('|') + l.valeur).toStdString())
                    << "on the bus, at " << c->widget()->mapTo(c->widget()->window(), QPoint(0, 0)).x() << ","
                    << c->widget()->mapTo(c->widget()->window(), QPoint(0, 0)).y();
            }
        }
    }
};

TEST_F(ControlesLus, EachControlIsReadWithItsNameRoleAndValueOrState)
{
    using R = QAccessible::Role;
    const QString rien;
    const QString coche = QStringLiteral("checked"), choisi = QStringLiteral("selected");
    const std::vector<Ligne> table = {
        // The start window: its icon buttons named by the caption on their right, not by a label beyond them.
        {"start", 0, "BevelButton1", -1, QStringLiteral("Nouveau projet"), R::PushButton, rien},
        {"start", 0, "BevelButton18", -1, QStringLiteral("Nouveau projet vidéo"), R::PushButton, rien},
        {"start", 0, "BevelButton2", -1, QStringLiteral("Ouvrir un projet"), R::PushButton, rien},
        {"start", 0, "BevelButton11", -1, QStringLiteral("Importer un projet ML Annotation"), R::PushButton, rien},
        {"start", 0, "PlasticButtonClass1", -1, QStringLiteral("Quitter"), R::PushButton, rien},
        {"start", 3, "RadioButton1", -1, QStringLiteral("Importez un fichier son"), R::RadioButton, coche},
        {"start", 3, "RadioButton2", -1, QStringLiteral("Selectionnez un fichier son sans l'importer"), R::RadioButton, rien},
        // The sonogram question: the arrows beside the value named by the label of the row, not by the value.
        {"sona", -1, "PopupMenu3", -1, QStringLiteral("Qualité"), R::ComboBox, QStringLiteral("Qualité normale")},
        {"sona", -1, "UpDownArrows1", -1, tradWinPrefs::Tp44(), R::Grouping, rien},
        // The main window: the transport by the commands its buttons run, the tracks' switches, the sliders.
        {"main", 0, "Canvas13", -1, tradMenuWinGen::Tn1(), R::PushButton, rien},
        {"main", 0, "Canvas14", -1, tradMenu::TMenuStop(), R::PushButton, rien},
        {"main", 0, "Canvas24", -1, tradMenuWinGen::Taff6(), R::CheckBox, coche},
        {"main", 0, "Canvas2", -1, tradWinGen::TlecVerrouMarqueurs(), R::CheckBox, rien},
        {"main", 0, "Canvas7", -1, tradMenuWinGen::Taff14(), R::CheckBox, coche},
        {"main", 0, "zoomDiapo", -1, tradWinGen::TlecZoomDiapo(), R::Slider, QStringLiteral("50 0..100")},
        {"main", 0, "zoomScenario", -1, tradWinGen::TlecZoomScenario(), R::Slider, QStringLiteral("1 1..3")},
        {"main", 0, "SuperSlider10", -1, tradInspecteur::Ttransparence(), R::Slider, QStringLiteral("100 0..100")},
        {"main", 0, "SuperSlider2", -1, tradControles::Tvolume(), R::Slider, QStringLiteral("100 0..100")},
        {"main", 0, "SuperSlider3", -1, tradControles::Ttempo(), R::Slider, QStringLiteral("50 0..100")},
        {"main", 0, "AquaButton1", -1, tradInspecteur::Tdiapositive(), R::PageTab, choisi},
        {"main", 0, "AquaButton2", -1, tradWinGen::Tscenario(), R::PageTab, rien},
        {"main", 0, "AquaButton34", -1, QStringLiteral("Effacer"), R::PushButton, rien},
        // The annotation's page: its tabs by the page each shows, its sliders, its glyph buttons, its pop-ups.
        {"main", 1, "AquaButton14", -1, tradWinGen::Tannotation(), R::PageTab, choisi},
        {"main", 1, "AquaButton15", -1, tradGeneral::Ttexte(), R::PageTab, rien},
        {"main", 1, "AquaButton16", -1, tradGeneral::Tligne(), R::PageTab, rien},
        {"main", 1, "AquaButton17", -1, tradWinExportData::Te36(), R::PageTab, rien},
        {"main", 1, "AquaButton18", -1, tradWinGen::Tfonction(), R::PageTab, rien},
        {"main", 1, "SuperSlider6", -1, QStringLiteral("Taille bordure"), R::Slider, QStringLiteral("1 0..20")},
        {"main", 1, "SuperSlider5", -1, QStringLiteral("Arrondi"), R::Slider, QStringLiteral("0 0..100")},
        {"main", 1, "SuperSlider7", -1, tradInspecteur::Ttransparence(), R::Slider, QStringLiteral("0 0..100")},
        {"main", 1, "SuperSlider8", -1, QStringLiteral("Rotation"), R::Slider, QStringLiteral("0 0..100")},
        {"main", 1, "BevelButton56", -1, tradWinGen::TlecDebutRepere(), R::PushButton, rien},
        {"main", 1, "BevelButton107", -1, tradWinGen::TlecFinRepere(), R::PushButton, rien},
        {"main", 1, "BevelButton57", -1, tradWinGen::TlecEtendue(), R::PushButton, rien},
        {"main", 1, "PopupMenu1", -1, QStringLiteral("Calque"), R::ComboBox, QStringLiteral("Calque n°1")},
        {"main", 1, "PopupMenu8", -1, tradWinGen::TlecPositionNom(), R::ComboBox, QStringLiteral("Haut")},
        // The slide's page and the marker's.
        {"main", 5, "SuperSlider13", -1, QStringLiteral("Contraste"), R::Slider, QStringLiteral("0 0..100")},
        {"main", 6, "EditField23", -1, tradInspecteur::Tmark3(), R::EditableText, rien},
        {"main", 6, "PopupMenu6", -1, tradInspecteur::Tfct1(), R::ComboBox, QStringLiteral("Marqueur simple")},
        // The function palette: its list of kinds, its levels.
        {"palette", -1, "menuFonction1", -1, tradInspecteur::TfonctionType(), R::List, QStringLiteral("Structures")},
        {"palette", -1, "S1", 0, QStringLiteral("1"), R::RadioButton, coche},
        {"palette", -1, "S1", 1, QStringLiteral("2"), R::RadioButton, rien},
        // The export window's pictures page.
        {"export", -1, "PopupMenu5", -1, QStringLiteral("Format"), R::ComboBox, QStringLiteral("JPEG")},
        {"export", -1, "PopupMenu4", -1, QStringLiteral("Taille"), R::ComboBox, QStringLiteral("800 x 600 px")},
        // Espace's backdrop.
        {"espace", -1, "FWPopup1", -1, QStringLiteral("Fond"), R::ComboBox, QStringLiteral("Neutre")},
    };

    ASSERT_NO_FATAL_FAILURE(demarrer());
    WinOpen& o = WinOpen::instance();
    for (int page : {0, 3}) {
        o.PagePanel1.setValue(page);
        ASSERT_NO_FATAL_FAILURE(verifier(table, "start", page, o));
    }
    o.PagePanel1.setValue(0);
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Lus.orvalune", ton()));
    ASSERT_TRUE(runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 10s));
    ASSERT_NO_FATAL_FAILURE(verifier(table, "sona", -1, WinSona::instance()));
    WinSona::instance().Close();
    ASSERT_TRUE(runUntil([] { return !montree(fw::ImplicitInstance<WinSona>::peek()); }, 10s));

    WinGen& g = WinGen::instance();
    for (int page : {0, 1, 5, 6}) {
        g.inspecteur.PagePanel1.setValue(page);
        ASSERT_NO_FATAL_FAILURE(verifier(table, "main", page, g));
    }
    g.inspecteur.PagePanel1.setValue(0);
    for (const Fenetre& f : surUnProjet(scratch())) {
        static const std::map<std::string, const char*> lues{
            {"function palette", "palette"}, {"Espace", "espace"}, {"export window", "export"}};
        const auto quelle = lues.find(f.nom);
        if (quelle == lues.end()) continue;
        f.ouvrir();
        fw::Window* w = nullptr;
        ASSERT_TRUE(runUntil([&] { return montree(w = f.ouverte()); }, 20s)) << f.nom;
        ASSERT_NO_FATAL_FAILURE(verifier(table, quelle->second, -1, *w));
        w->Close();
        ASSERT_TRUE(runUntil([&] { return !montree(f.ouverte()); }, 20s)) << f.nom;
    }
}

}  // namespace
