// What a screen reader says of each showing control, from one table (ControlesLus.tsv beside this file): its
// name (the label that names it, or the command it runs, never a read-out), its role (a drawn slider a slider, a
// switch a check box, a page tab a page tab, a drawn button a push button, a radio button a radio button) and its
// value or state (a slider's value and bounds, a switch's checked state, the chosen tab, a pop-up's chosen value),
// read in the process on the toolkit's tree and, in the run given an accessibility bus (ORVTEST_BUS), by the
// reader of the bus; and a drawn slider's value changes as a reader listening on the bus hears them.

#include "FenetresDuProgramme.h"
#include "LecteurAccessible.h"
#include "ParcoursFixture.h"
#include "support/EcranX.h"
#include "support/Souris.h"

#include "library/WinBiblio.h"
#include "mainwindow/inspector/WinGenInspecteur.h"
#include "mainwindow/scenario/WinRapports.h"
#include "texts/tradWinGen.h"

#include "controls/SuperSlider.h"

#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/PagePanel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <optional>
#include <set>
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
    else if (i->role() == QAccessible::ComboBox || i->role() == QAccessible::CheckBox)
        l << i->text(QAccessible::Value);
    else if (i->role() == QAccessible::List)
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* c = i->child(k); c && c->state().selected) l << c->text(QAccessible::Name);
    const QAccessible::State s = i->state();
    if (s.checked) l << QStringLiteral("checked");
    if (s.selected) l << QStringLiteral("selected");
    // A pop-up is always one that opens: said of the others alone.
    if (i->role() != QAccessible::ComboBox) {
        if (s.expandable) l << QStringLiteral("expandable");
        if (s.expanded) l << QStringLiteral("expanded");
    }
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
    case QAccessible::Tree: return QStringLiteral("tree");
    case QAccessible::Table: return QStringLiteral("table");
    case QAccessible::Grouping: return QStringLiteral("panel");
    case QAccessible::Canvas: return QStringLiteral("canvas");
    case QAccessible::Graphic: return QStringLiteral("image");
    case QAccessible::StaticText: return QStringLiteral("label");
    case QAccessible::SpinBox: return QStringLiteral("spin button");
    case QAccessible::ProgressBar: return QStringLiteral("progress bar");
    case QAccessible::ScrollBar: return QStringLiteral("scroll bar");
    case QAccessible::ToolBar: return QStringLiteral("tool bar");
    case QAccessible::MenuBar: return QStringLiteral("menu bar");
    case QAccessible::Link: return QStringLiteral("link");
    case QAccessible::Client: return QStringLiteral("filler");
    case QAccessible::Border: return QStringLiteral("frame");
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown: return QStringLiteral("push button");
    default: return QString::number(int(r));
    }
}

// One thing a reader meets in a window: the control it is (its name, with "(i)" for one of an array, and
// "/k" for its k-th part a reader reaches on its own; empty for the toolkit's own pieces), its place in the
// window, its role as the bus names it, its name, and its value and states ("12 0..100", a pop-up's choice,
// "checked", "selected").
struct Lu {
    QString cle;
    QRect place;
    QString role, nom, valeur;
    // On the bus, its size read in the screen's coordinates (the toolkit's bridge gives a size in a window's
    // coordinates grown by the window's place on the screen), and the size of the item the walk in the process
    // found there.
    QSize taille, tailleDansLeProcessus;
};

QString cleDe(const fw::Control& c)
{
    return c.Index() < 0 ? c.Name() : QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index());
}

// The key of the item of `o` named `nom`: its control's, its part's, else, for a piece of the toolkit's inside
// a control, the control's followed by " > " and its name; a button of the window's tool bar "barre > " and its
// name.
QString cleDe(QObject* o, const QString& nom)
{
    if (!o || !o->isWidgetType()) return {};
    auto* w = static_cast<QWidget*>(o);
    if (const fw::Control* c = fw::Control::fromWidget(w)) return cleDe(*c);
    const fw::Control* c = fw::Control::fromWidget(w->parentWidget());
    if (!c || c->accessiblePartName(w).isEmpty()) {
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
            if (const fw::Control* dans = fw::Control::fromWidget(p)) return cleDe(*dans) + QStringLiteral(" > ") + nom;
            if (qobject_cast<QToolBar*>(p)) return QStringLiteral("barre > ") + nom;
        }
        return {};
    }
    int k = 0;
    for (QObject* frere : w->parentWidget()->children()) {
        if (frere == o) break;
        if (frere->isWidgetType() && !c->accessiblePartName(static_cast<QWidget*>(frere)).isEmpty()) ++k;
    }
    return cleDe(*c) + QStringLiteral("/%1").arg(k);
}

// What a reader meets in `fenetre` walking the toolkit's tree in the process, as the reader of the bus walks it
// (what shows; the rows of lists and a pop-up's choices are data, not walked).
std::vector<Lu> lusDansLeProcessus(const QWidget* fenetre)
{
    std::vector<Lu> l;
    const QPoint origine = fenetre->mapToGlobal(QPoint(0, 0));
    std::set<QAccessibleInterface*> vus;
    // A button a control draws in itself (no widget's) is keyed by its control's key and its place: "/k".
    const std::function<void(QAccessibleInterface*, const QString&, int)> parcourir = [&](QAccessibleInterface* i,
                                                                                           const QString& cleParent,
                                                                                           int rang) {
        if (!i || !i->isValid() || !vus.insert(i).second || i->state().invisible) return;
        const QAccessible::Role r = i->role();
        const QString cle = i->object() || cleParent.isEmpty() ? cleDe(i->object(), i->text(QAccessible::Name))
                                                                : cleParent + QStringLiteral("/%1").arg(rang);
        if (i->object() != fenetre)
            l.push_back({cle, i->rect().translated(-origine),
                         r == QAccessible::EditableText && i->state().passwordEdit ? QStringLiteral("password text")
                                                                                  : roleSurLeBus(r),
                         i->text(QAccessible::Name), valeurEtEtats(i), {}, {}});
        if (r == QAccessible::List || r == QAccessible::Tree || r == QAccessible::Table || r == QAccessible::ComboBox ||
            r == QAccessible::MenuBar)
            return;
        for (int k = 0; k < i->childCount(); ++k) parcourir(i->child(k), cle, k);
    };
    parcourir(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(fenetre)), QString(), 0);
    return l;
}

// What the reader of the bus met, each item told by the control the walk in the process found at its corner in
// the window with its role (else at its corner), with its size on the screen.
std::vector<Lu> lusSurLeBus(const QStringList& items, const std::vector<Lu>& processus)
{
    std::vector<Lu> l;
    std::set<std::size_t> pris;
    for (const QString& item : items) {
        const QStringList champs = item.split(QLatin1Char('\t'));
        const QStringList coin = champs.value(0).split(QLatin1Char(','));
        if (champs.size() < 5 || coin.size() < 4) continue;
        Lu lu{QString(), QRect(coin[0].toInt(), coin[1].toInt(), coin[2].toInt(), coin[3].toInt()), champs[1],
              champs[2], champs[3], {}, {}};
        // The window itself, read first.
        static const QStringList fenetres{QStringLiteral("frame"), QStringLiteral("dialog"), QStringLiteral("window")};
        if (lu.place.topLeft() == QPoint(0, 0) && fenetres.contains(lu.role)) continue;
        QStringList etats{lu.valeur};
        for (const QString& etat : champs[4].split(QLatin1Char(' ')))
            if (etat == QLatin1String("checked") || etat == QLatin1String("selected") ||
                ((etat == QLatin1String("expandable") || etat == QLatin1String("expanded")) &&
                 lu.role != QLatin1String("combo box")))
                etats << etat;
        etats.removeAll(QString());
        lu.valeur = etats.join(QLatin1Char(' '));
        std::optional<std::size_t> trouve;
        for (int passe = 0; passe < 2 && !trouve; ++passe)
            for (std::size_t k = 0; k < processus.size() && !trouve; ++k)
                if (!pris.count(k) && processus[k].place.topLeft() == lu.place.topLeft() &&
                    (passe == 1 || processus[k].role == lu.role))
                    trouve = k;
        if (const QStringList t = champs.value(5).split(QLatin1Char(',')); t.size() == 2)
            lu.taille = QSize(t[0].toInt(), t[1].toInt());
        if (trouve) {
            pris.insert(*trouve);
            lu.cle = processus[*trouve].cle;
            lu.tailleDansLeProcessus = processus[*trouve].place.size();
        }
        l.push_back(lu);
    }
    return l;
}

// Whether `lu` is a control a reader must find in the table: any control of the program's but a label and a
// picture (their text is what they show); a thing of the reader's roles of controls that no control is.
bool aSaRangee(const Lu& lu)
{
    static const QStringList horsTable{QStringLiteral("label"), QStringLiteral("image"), QStringLiteral("scroll bar"),
                                       QStringLiteral("menu bar"), QStringLiteral("tool bar")};
    return !horsTable.contains(lu.role);
}

// A row of the table of what a reader hears (ControlesLus.tsv): the window ("start", "main", "sona", a
// palette's), the page (the start window's page, the inspector's page, "outils N" for the main window's
// palette of tools at its page N, "*" for every page the control shows on), the control (its key: cleDe), and
// what is heard: its name, its role, its value and states ("*": not compared).
struct Rangee {
    QString fenetre, page, controle, nom, role, valeur;
    mutable bool vue = false;
};

std::vector<Rangee> lireTable()
{
    std::vector<Rangee> t;
    QFile f(QStringLiteral(ORV_TABLE_LUS));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return t;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (ligne.trimmed().isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = ligne.split(QLatin1Char('\t'));
        t.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
    }
    return t;
}

class ControlesLus : public Parcours {
protected:
    // Every control a reader meets in `w` (window `fenetre`, showing `page`), in the process and on the bus,
    // against its row of the table; those without a row noted in `sansRangee_`, as rows to add, and each one
    // heard wrong or without a row told once.
    void verifier(const char* fenetre, const QString& page, fw::Window& w)
    {
        // A window the manager has not placed yet moves and takes its frame while it is read, the walk in the
        // process and the reader's then finding it at two places: read once the X server shows it placed and the
        // program has heard of that place.
        if (x::sousX()) {
            ASSERT_TRUE(runUntil(
                [&] {
                    return x::montreeX(w) && x::rectangleX(QString::number(x::idX(w))).topLeft() ==
                                                 w.widget()->mapToGlobal(QPoint(0, 0));
                },
                120s))
                << fenetre << " never placed";
        }
        ASSERT_TRUE(runPosted());
        const QString f = QString::fromLatin1(fenetre);
        const std::vector<Lu> processus = lusDansLeProcessus(w.widget());
        ASSERT_FALSE(processus.empty()) << fenetre;
        std::vector<std::pair<QString, std::vector<Lu>>> lectures{{QStringLiteral("process"), processus}};
        if (surLeBus()) {
            const Lecture bus = lecteur_.lire(f + QLatin1Char(' ') + page, w.widget());
            EXPECT_TRUE(bus.fautes.isEmpty()) << bus.fautes.join(QLatin1Char('\n')).toStdString();
            lectures.push_back({QStringLiteral("bus"), lusSurLeBus(bus.items, processus)});
            EXPECT_FALSE(lectures.back().second.empty()) << fenetre << " on the bus";
        }
        for (const auto& [ou, lus] : lectures) {
            // No two controls a reader meets together share a name, whatever their roles, but those that do the
            // same (a group is the buttons it holds, named by what they change).
            std::map<QString, QStringList> parNom;
            for (const Lu& lu : lus)
                if (aSaRangee(lu) && !lu.cle.isEmpty() && lu.role != QLatin1String("panel")) parNom[lu.nom] << lu.cle;
            for (auto& [nom, cles] : parNom) {
                cles.removeDuplicates();
                cles.sort();
                if (cles.size() < 2 || fontLeMeme(cles)) continue;
                if (mauvais_.insert(f + QLatin1Char(' ') + nom + QStringLiteral(" shared ") + ou).second)
                    ADD_FAILURE() << fenetre << " page " << page.toStdString() << " (" << ou.toStdString() << "): "
                                  << cles.join(QStringLiteral(", ")).toStdString() << " are all read \""
                                  << nom.toStdString() << "\"";
            }
            for (const Lu& lu : lus) {
                if (!aSaRangee(lu)) continue;
                const QString dit = lu.nom + QLatin1Char('|') + lu.role + QLatin1Char('|') + lu.valeur;
                if (lu.cle.isEmpty()) {
                    // A piece of the toolkit's in no control (a window's own bar) is not the table's; a filler or
                    // a thing on the bus that the process has nowhere is a fault.
                    if (lu.role != QLatin1String("filler") && ou == QLatin1String("process")) continue;
                    ADD_FAILURE() << fenetre << " page " << page.toStdString() << " (" << ou.toStdString()
                                  << "): no control at " << lu.place.x() << "," << lu.place.y() << ": "
                                  << dit.toStdString();
                    continue;
                }
                const Rangee* r = nullptr;
                for (const QString& p : {page, QStringLiteral("*")})
                    for (const Rangee& rangee : table_)
                        if (!r && rangee.fenetre == f && rangee.page == p && rangee.controle == lu.cle) r = &rangee;
                if (!r) {
                    // Its row as the reader heard it, then where it lies and who read it.
                    const QString nouvelle = QStringList{f, page, lu.cle, lu.nom, lu.role, lu.valeur}.join(QLatin1Char('\t')) +
                                             QStringLiteral("\t@%1,%2,%3,%4 %5")
                                                 .arg(lu.place.x())
                                                 .arg(lu.place.y())
                                                 .arg(lu.place.width())
                                                 .arg(lu.place.height())
                                                 .arg(ou);
                    // Once, with the first page it shows on.
                    if (mauvais_.insert(f + QLatin1Char(' ') + lu.cle + QLatin1Char(' ') + ou).second) sansRangee_ << nouvelle;
                    continue;
                }
                r->vue = true;
                // Where it is: the reader of the bus reads it the size it is.
                if (ou == QLatin1String("bus") && lu.taille != lu.tailleDansLeProcessus &&
                    mauvais_.insert(f + QLatin1Char(' ') + lu.cle + QStringLiteral(" size")).second)
                    ADD_FAILURE() << fenetre << " page " << page.toStdString() << ": " << lu.cle.toStdString()
                                  << " read on the bus " << lu.taille.width() << "x" << lu.taille.height() << ", it is "
                                  << lu.tailleDansLeProcessus.width() << "x" << lu.tailleDansLeProcessus.height();
                const QString attendu = r->nom + QLatin1Char('|') + r->role + QLatin1Char('|') +
                                        (r->valeur == QLatin1String("*") ? lu.valeur : r->valeur);
                // Each control heard wrong told once, on the first page it shows so.
                if (dit == attendu || !mauvais_.insert(f + QLatin1Char(' ') + lu.cle + QLatin1Char(' ') + ou).second)
                    continue;
                EXPECT_EQ(dit.toStdString(), attendu.toStdString())
                    << fenetre << " page " << page.toStdString() << ": " << lu.cle.toStdString() << " ("
                    << ou.toStdString() << ", at " << lu.place.x() << "," << lu.place.y() << ")";
            }
        }
    }

    // A new project made through the start window, its sonogram question answered once it has the keyboard (gone
    // sooner, it leaves the keyboard to no window, and the window system takes it from whichever window the test
    // gave it to), the main window holding the keyboard the window system gives back.
    void surUnProjetNeuf(const char* nom, double secondes = 3.0)
    {
        ASSERT_NO_FATAL_FAILURE(demarrer());
        ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / nom, ton("ton.wav", secondes)));
        ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
        WinGen& g = WinGen::instance();
        ASSERT_TRUE(runUntil([&] { return QGuiApplication::focusWindow() == g.widget()->windowHandle(); }, 20s))
            << "the keyboard is on " << x::clavierSur();
    }

    // The window of the project's named `nom` (FenetresDuProgramme.h), opened and shown.
    fw::Window* ouvrir(const char* nom)
    {
        for (const Fenetre& f : surUnProjet(scratch())) {
            if (std::string(f.nom) != nom) continue;
            f.ouvrir();
            fw::Window* w = nullptr;
            if (!runUntil([&] { return montree(w = f.ouverte()); }, 20s)) return nullptr;
            return w;
        }
        return nullptr;
    }

    std::vector<Rangee> table_ = lireTable();
    QStringList sansRangee_;
    std::set<QString> mauvais_;
    LecteurPermanent lecteur_;
};

// Every showing control of the start window, the main window at each page of its inspector and of its palette
// of tools, the sonogram question, the export window and each palette, as a reader finds it in the process and
// on the bus, is a row of the one table, and is heard as the row says: its name (the label that names it, or the
// command it runs, never a read-out), its role (a drawn slider a slider, a switch a check box, a page tab a page
// tab, a drawn button a push button, a radio button a radio button) and its value or state (a slider's value and
// bounds, a switch's checked state, the chosen tab, a pop-up's chosen value). The pages change between two
// readings: each reading finds what the page shows now.
TEST_F(ControlesLus, EveryShowingControlIsARowOfTheTableHeardWithItsNameRoleAndValueOrState)
{
    EXPECT_FALSE(table_.empty()) << ORV_TABLE_LUS;
    ASSERT_NO_FATAL_FAILURE(demarrer());
    WinOpen& o = WinOpen::instance();
    for (int page : {0, 3}) {
        o.PagePanel1.setValue(page);
        ASSERT_NO_FATAL_FAILURE(verifier("start", QString::number(page), o));
    }
    o.PagePanel1.setValue(0);
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Lus.orvalune", ton()));
    ASSERT_TRUE(runUntil([] { return WinSona::isOpen() && WinSona::instance().Visible(); }, 10s));
    ASSERT_NO_FATAL_FAILURE(verifier("sona", QStringLiteral("*"), WinSona::instance()));
    WinSona::instance().Close();
    ASSERT_TRUE(runUntil([] { return !montree(fw::ImplicitInstance<WinSona>::peek()); }, 10s));

    WinGen& g = WinGen::instance();
    fw::PagePanel& inspecteur = g.inspecteur.PagePanel1;
    for (int page = 0; page < inspecteur.PageCount(); ++page) {
        inspecteur.setValue(page);
        ASSERT_NO_FATAL_FAILURE(verifier("main", QString::number(page), g));
    }
    inspecteur.setValue(0);
    for (int page = 1; page < 4; ++page) {
        g.palette.PagePanel3.setValue(page);
        ASSERT_NO_FATAL_FAILURE(verifier("main", QStringLiteral("outils %1").arg(page), g));
    }
    g.palette.PagePanel3.setValue(0);
    static const std::map<std::string, const char*> lues{
        {"function palette", "palette"}, {"Espace", "espace"},         {"export window", "export"},
        {"hint panel", "indications"},   {"multimedia viewer", "multimedia"}, {"floating library", "bibliotheque"},
        {"post-it", "post-it"},          {"video window", "video"},     {"Statistiques", "statistiques"}};
    for (const Fenetre& f : surUnProjet(scratch())) {
        const auto quelle = lues.find(f.nom);
        if (quelle == lues.end()) continue;
        f.ouvrir();
        fw::Window* w = nullptr;
        ASSERT_TRUE(runUntil([&] { return montree(w = f.ouverte()); }, 20s)) << f.nom;
        ASSERT_NO_FATAL_FAILURE(verifier(quelle->second, QStringLiteral("*"), *w));
        w->Close();
        ASSERT_TRUE(runUntil([&] { return !montree(f.ouverte()); }, 20s)) << f.nom;
    }

    EXPECT_TRUE(sansRangee_.isEmpty()) << sansRangee_.size()
                                       << " showing controls have no row in the table; as the reader heard them:\n"
                                       << sansRangee_.join(QLatin1Char('\n')).toStdString();
    QStringList nonVues;
    for (const Rangee& r : table_)
        if (!r.vue) nonVues << QStringList{r.fenetre, r.page, r.controle}.join(QLatin1Char('\t'));
    EXPECT_TRUE(nonVues.isEmpty()) << "rows of no control shown there:\n" << nonVues.join(QLatin1Char('\n')).toStdString();
}

// A drawn slider tells a reader of the bus of each new value, whatever moved it: the program, a click on its
// track, its arrow key; a reader listening for value changes hears the value it then reads.
TEST_F(ControlesLus, ADrawnSliderTellsTheReaderOfEachNewValueFromTheProgramThePointerAndTheKeys)
{
    if (!surLeBus()) GTEST_SKIP() << "needs the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Valeurs.orvalune"));
    WinGen& g = WinGen::instance();
    SuperSlider* glissiere = &g.zoomDiapo;
    ASSERT_TRUE(glissiere->widget() && glissiere->widget()->isVisible() && glissiere->isEffectivelyEnabled());

    EcouteBus ecoute;
    ASSERT_TRUE(ecoute.ecoute()) << ecoute.dit();
    // The heard value of the slider, once it says `v`.
    const QString nom = tradWinGen::TlecZoomDiapo();
    const auto entendu = [&](int v) { return ecoute.entendu(QStringLiteral("value %1\t%2 0..100").arg(nom).arg(v)); };
    // The program learns that a reader listens as the bus tells it, a little after: moved by the program until
    // the first change is heard.
    bool ecoutee = false;
    for (int essai = 0; essai < 20 && !ecoutee; ++essai) {
        glissiere->SetValue(essai % 2 ? 61 : 60);
        ecoutee = entendu(glissiere->value);
    }
    ASSERT_TRUE(ecoutee) << ecoute.dit();

    // The program assigning its value and repainting it.
    glissiere->value = 35;
    glissiere->Refresh();
    EXPECT_TRUE(entendu(35)) << ecoute.dit();
    // A click on its track, far from the thumb.
    const int avant = glissiere->value;
    cliquerSur(glissiere->widget(), QPoint(glissiere->Width() - 3, glissiere->Height() / 2));
    ASSERT_TRUE(runPosted());
    EXPECT_NE(glissiere->value, avant);
    EXPECT_TRUE(entendu(glissiere->value)) << ecoute.dit();
    // Its arrow key, with the keyboard on it, in the window the window system has made active again (the keys
    // come to it only then: the question over it has just gone).
    glissiere->SetFocus();
    ASSERT_TRUE(runUntil([&] { return glissiere->hasFocus() && g.widget()->isActiveWindow(); }));
    const int apres = glissiere->value;
    touche(g.widget(), Qt::Key_Left);
    // The key may reach the control a turn of the loop after its press is handed over (a reader's queries in between).
    EXPECT_TRUE(runUntil([&] { return glissiere->value == apres - 1; }, 10s)) << glissiere->value;
    EXPECT_TRUE(entendu(apres - 1)) << ecoute.dit();
}

// The name a reader reads of `c`.
QString nomLu(const fw::Control& c) { return QAccessible::queryAccessibleInterface(c.widget())->text(QAccessible::Name); }

// A disclosure triangle tells a reader of the bus of each flip, whatever made it (a click, the program), its
// state after it as it shows, and never of a value it has already.
TEST_F(ControlesLus, ADisclosureTriangleTellsTheBusOfEachFlipAndNoRepeat)
{
    if (!surLeBus()) GTEST_SKIP() << "needs the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Triangle.orvalune"));
    auto* b = dynamic_cast<WinBiblio*>(ouvrir("floating library"));
    ASSERT_TRUE(b);
    fw::DisclosureTriangle& t = b->DisclosureTriangle1;
    ASSERT_TRUE(t.Value());
    EcouteBus ecoute;
    ASSERT_TRUE(ecoute.ecoute()) << ecoute.dit();
    const auto dit = [&](bool ouvert) { return QStringLiteral("state %1\texpanded\t%2").arg(nomLu(t)).arg(ouvert ? 1 : 0); };
    // The program learns that a reader listens as the bus tells it, a little after: flipped by the program until
    // a flip is heard.
    bool entendu = false;
    for (int essai = 0; essai < 20 && !entendu; ++essai) {
        t.setValue(!t.Value());
        entendu = ecoute.entendu(dit(t.Value()));
    }
    ASSERT_TRUE(entendu) << ecoute.dit();
    if (!t.Value()) {
        t.setValue(true);
        ASSERT_TRUE(ecoute.entendu(dit(true))) << ecoute.dit();
    }
    ecoute.oublier();

    // A click closes it, the program opens it, twice (the second no flip), a click closes it: three flips heard,
    // in their order; what the reader reads of it then says it is closed.
    cliquerSur(t.button());
    ASSERT_TRUE(runUntil([&] { return !t.Value(); }));
    EXPECT_TRUE(ecoute.entendu(dit(false))) << ecoute.dit();
    t.setValue(true);
    t.setValue(true);
    EXPECT_TRUE(ecoute.entendu(dit(true))) << ecoute.dit();
    cliquerSur(t.button());
    ASSERT_TRUE(runUntil([&] { return !t.Value(); }));
    ASSERT_TRUE(runUntil([&] { return ecoute.fois(dit(false)) == 2; }, 5s)) << ecoute.dit();
    const QStringList etats = ecoute.lues().filter(QStringLiteral("\texpanded\t"));
    EXPECT_EQ(etats, (QStringList{dit(false), dit(true), dit(false)}));
    const Lecture lue = lecteur_.lire(QStringLiteral("bibliotheque"), b->widget());
    EXPECT_TRUE(lue.fautes.isEmpty()) << lue.fautes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lue.items.filter(QStringLiteral("\tpush button\t%1\t").arg(nomLu(t))).value(0).section(QLatin1Char('\t'), 4, 4),
              QStringLiteral("expandable"))
        << lue.items.join(QLatin1Char('\n')).toStdString();
}

// A drawn list tells a reader of the bus of a scroll, and of a new row chosen, the one it shows chosen (the
// navigation list's row in bold, where a click went) selected; the keyboard's outline moving is told as the focus,
// the row in bold staying the one a reader reads as chosen.
TEST_F(ControlesLus, ADrawnListTellsTheBusOfItsScrollItsChoiceAndItsOutline)
{
    if (!surLeBus()) GTEST_SKIP() << "needs the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Liste.orvalune"));
    WinGen& g = WinGen::instance();
    // Markers enough to scroll the list, written as the project stores them.
    fw::Database& db = *app().dbProjet;
    for (int k = 1; k <= 60; ++k)
        ASSERT_TRUE(db.SQLExecute(
            QStringLiteral("insert into marqueurs (id,nom,date) values (%1,'M%1',%2)").arg(k).arg(fw::Str(k * 0.04))));
    ASSERT_TRUE(db.Commit());
    fw::PagePanel& pages = g.inspecteur.PagePanel1;
    fw::Canvas& liste = g.Canvas34();
    for (int p = 0; p < pages.PageCount() && !liste.isShown(); ++p) pages.setValue(p);
    ASSERT_TRUE(liste.isShown());
    liste.Refresh();
    ASSERT_TRUE(runPosted());
    QAccessibleInterface* l = QAccessible::queryAccessibleInterface(liste.widget());
    ASSERT_EQ(l->role(), QAccessible::List);
    // The row in sight whose text begins with `debut`, and the one the list tells is chosen.
    const auto rangee = [&](const QString& debut) -> QAccessibleInterface* {
        for (int k = 0; k < l->childCount(); ++k)
            if (QAccessibleInterface* c = l->child(k); c && c->text(QAccessible::Name).startsWith(debut)) return c;
        return nullptr;
    };
    const auto choisie = [&]() -> QString {
        for (int k = 0; k < l->childCount(); ++k)
            if (QAccessibleInterface* c = l->child(k); c && c->state().selected) return c->text(QAccessible::Name);
        return {};
    };
    const auto cliquerRangee = [&](QAccessibleInterface* r) {
        ASSERT_TRUE(r);
        cliquerSur(liste.widget(), liste.widget()->mapFromGlobal(r->rect().center()));
        ASSERT_TRUE(runPosted());
    };
    EcouteBus ecoute;
    ASSERT_TRUE(ecoute.ecoute()) << ecoute.dit();
    const auto choix = [](const QString& r, bool oui) { return QStringLiteral("state %1\tselected\t%2").arg(r).arg(oui ? 1 : 0); };
    // A click on a category's header opens it, its header the one chosen. The program learns that a reader
    // listens as the bus tells it, a little after: the headers of the markers and the slides clicked in turn until
    // a choice is heard, then the markers' open.
    const QString marqueurs = tradWinGen::Trech7(), diapositives = tradWinGen::Trech3();
    bool entendu = false;
    for (int essai = 0; essai < 20 && !entendu; ++essai) {
        ASSERT_NO_FATAL_FAILURE(cliquerRangee(rangee(essai % 2 ? diapositives : marqueurs)));
        entendu = ecoute.entendu(choix(choisie(), true));
    }
    ASSERT_TRUE(entendu) << ecoute.dit();
    if (!choisie().startsWith(marqueurs)) {
        ASSERT_NO_FATAL_FAILURE(cliquerRangee(rangee(marqueurs)));
        ASSERT_TRUE(ecoute.entendu(choix(choisie(), true))) << ecoute.dit();
    }
    ASSERT_TRUE(choisie().startsWith(marqueurs)) << choisie().toStdString();
    ASSERT_TRUE(g.ScrollBar5().isShown()) << "60 markers overflow the list";

    // The wheel scrolls it: its rows change, told.
    ecoute.oublier();
    QAccessibleInterface* premiere = l->child(0);
    molette(g.widget(), liste.widget()->mapTo(g.widget(), QPoint(20, 40)), -2);
    ASSERT_TRUE(runUntil([&] { return g.ScrollBar5().Value() > 0; })) << "the wheel scrolled nothing";
    ASSERT_TRUE(runPosted());
    EXPECT_NE(l->child(0), premiere);
    EXPECT_TRUE(ecoute.entendu(QStringLiteral("children ") + nomLu(liste))) << ecoute.dit();

    // A click on a marker's row goes there: that row in bold is the chosen one, told; the header is no more.
    ecoute.oublier();
    QAccessibleInterface* m = rangee(QStringLiteral("M8 "));
    ASSERT_TRUE(m) << "the rows in sight after the scroll";
    const QString m8 = m->text(QAccessible::Name);
    ASSERT_NO_FATAL_FAILURE(cliquerRangee(m));
    EXPECT_EQ(choisie(), m8);
    EXPECT_TRUE(ecoute.entendu(choix(m8, true))) << ecoute.dit();

    // The keyboard's outline goes down a row: that row is focused, told; the row in bold is the chosen one still,
    // as the reader of the bus reads the list.
    liste.SetFocus();
    ASSERT_TRUE(runUntil([&] { return liste.hasFocus(); }));
    ecoute.oublier();
    touche(g.widget(), Qt::Key_Down);
    ASSERT_TRUE(runPosted());
    // The rows are told once the list has painted the outline's move.
    QAccessibleInterface* m9 = nullptr;
    EXPECT_TRUE(runUntil([&] { return (m9 = rangee(QStringLiteral("M9 "))) && m9->state().focused; }));
    ASSERT_TRUE(m9);
    EXPECT_FALSE(m9->state().selected);
    EXPECT_EQ(choisie(), m8);
    EXPECT_TRUE(ecoute.entendu(QStringLiteral("state %1\tfocused\t1").arg(m9->text(QAccessible::Name)))) << ecoute.dit();
    EXPECT_EQ(ecoute.lues().filter(QStringLiteral("\tselected\t1")), QStringList()) << "the choice did not move";
    const Lecture lue = lecteur_.lire(QStringLiteral("main"), g.widget());
    EXPECT_EQ(lue.items.filter(QStringLiteral("\tlist\t%1\t").arg(nomLu(liste))).value(0).section(QLatin1Char('\t'), 3, 3), m8)
        << lue.items.join(QLatin1Char('\n')).toStdString();
}

// A reader's press on each half of the « Ajouter / Supprimer » pair, through its action on the bus, does what a
// click on that half does: « Ajouter » adds a ratio to the window's list, « Supprimer » does nothing while no row
// is chosen, and removes the row chosen.
TEST_F(ControlesLus, AReadersPressOnEachHalfOfThePairDoesWhatAClickOnItDoes)
{
    if (!surLeBus()) GTEST_SKIP() << "needs the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Paire.orvalune"));
    auto* r = dynamic_cast<WinRapports*>(ouvrir("Rapports de durée"));
    ASSERT_TRUE(r);
    fw::ListBox& lignes = r->ListBox1;
    const QString paire = nomLu(r->AddRemoveButtons1);
    const int avant = lignes.ListCount();
    const auto presser = [&](const char* moitie) {
        const QStringList fautes = lecteur_.presser(r->widget(), paire, QString::fromUtf8(moitie));
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(runPosted());
    };
    presser("Ajouter");
    EXPECT_EQ(lignes.ListCount(), avant + 1);
    presser("Supprimer");
    EXPECT_EQ(lignes.ListCount(), avant + 1) << "no row chosen: nothing to remove";
    const int derniere = lignes.ListCount() - 1;
    auto* vue = qobject_cast<QAbstractItemView*>(lignes.widget());
    ASSERT_TRUE(vue);
    cliquerSur(vue->viewport(), lignes.cellRect(derniere, 0).center());
    ASSERT_TRUE(runUntil([&] { return lignes.ListIndex() == derniere; }));
    presser("Supprimer");
    EXPECT_EQ(lignes.ListCount(), avant);
}

// The transport's buttons read as what they do, and a reader's press of each by the name it reads does it: the
// ▶ button is « Lecture », which plays (the counter runs), and reads « Pause » while it plays, which pauses (the
// counter holds where it was); the ■ button is « Stop », which stops and takes the head back to the start (the
// counter reads again what it read before the play). No two of the window's buttons share those names.
TEST_F(ControlesLus, TheTransportIsPressedByTheNameTheReaderReadsAndDoesWhatItSays)
{
    if (!surLeBus()) GTEST_SKIP() << "needs the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Transport.orvalune", 120.0));
    WinGen& g = WinGen::instance();
    QWidget* lecture = g.palette.Canvas14.widget();
    QWidget* stop = g.palette.Canvas13.widget();
    ASSERT_TRUE(lecture && stop && lecture->isVisible() && stop->isVisible());
    const fw::StaticText& compteur = g.palette.StaticText1;
    const QString auDebut = compteur.Text();
    const QString fenetre = QAccessible::queryAccessibleInterface(lecture)->parent()->text(QAccessible::Name);
    // The name the reader of the bus reads for a control, found by its place as the walk in the process finds it.
    const auto lu = [&](QWidget* bouton) {
        const Lecture l = lecteur_.lire(QStringLiteral("main"), g.widget());
        EXPECT_TRUE(l.fautes.isEmpty()) << l.fautes.join(QLatin1Char('\n')).toStdString();
        const QString cle = cleDe(*fw::Control::fromWidget(bouton));
        for (const Lu& x : lusSurLeBus(l.items, lusDansLeProcessus(g.widget())))
            if (x.cle == cle && x.role == QLatin1String("push button")) return x.nom;
        return QString();
    };
    const auto combien = [&](const QString& nom) {
        const Lecture l = lecteur_.lire(QStringLiteral("main"), g.widget());
        return l.items.filter(QRegularExpression(QStringLiteral("\t") + QRegularExpression::escape(nom) + QStringLiteral("\t"))).size();
    };
    const auto presser = [&](const char* nom) {
        const QStringList fautes = lecteur_.presser(g.widget(), fenetre, QString::fromUtf8(nom));
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
    };

    EXPECT_EQ(lu(lecture), QStringLiteral("Lecture"));
    EXPECT_EQ(lu(stop), QStringLiteral("Stop"));
    EXPECT_EQ(combien(QStringLiteral("Lecture")), 1);
    EXPECT_EQ(combien(QStringLiteral("Stop")), 1);

    presser("Lecture");
    ASSERT_TRUE(runUntil([&] { return compteur.Text() != auDebut; }, 30s)) << "the counter never ran";
    EXPECT_TRUE(g.lecture);
    EXPECT_EQ(lu(lecture), QStringLiteral("Pause"));
    EXPECT_EQ(combien(QStringLiteral("Lecture")), 0);

    presser("Pause");
    ASSERT_TRUE(runUntil([&] { return !g.lecture; }, 30s)) << "the pause did not pause";
    const QString enPause = compteur.Text();
    EXPECT_NE(enPause, auDebut) << "a pause keeps the place";
    EXPECT_EQ(lu(lecture), QStringLiteral("Lecture"));
    EXPECT_EQ(compteur.Text(), enPause) << "the counter held";

    presser("Lecture");
    ASSERT_TRUE(runUntil([&] { return g.lecture; }, 30s));
    presser("Stop");
    ASSERT_TRUE(runUntil([&] { return !g.lecture && compteur.Text() == auDebut; }, 30s))
        << "the counter reads " << compteur.Text().toStdString();
    EXPECT_EQ(WinGen::SoundPlayerPosition(-1), 0.0) << "the head back at the start";
    EXPECT_EQ(lu(lecture), QStringLiteral("Lecture"));
}

// Every message box, whatever road shows it (a message with no title of its own, one with a title, a message
// dialog with its explanation, one as a sheet over its window), gives the window system the title a reader
// hears: the reader of the bus, the walk in the process and xprop's _NET_WM_NAME read the same, never the
// program's name; a box with no title of its own is named by the message it shows. A reader finds no fault in it
// (a control or a panel without a name, two read alike). Each is answered by Return.
TEST_F(ControlesLus, EveryMessageBoxGivesTheWindowSystemTheTitleTheReaderHears)
{
    if (!x::sousX() || !surLeBus()) GTEST_SKIP() << "needs an X server and the accessibility bus";
    ASSERT_NO_FATAL_FAILURE(demarrer());
    WinOpen& o = WinOpen::instance();
    const QString message = QStringLiteral("Le fichier est introuvable.\nVérifiez son nom.");
    struct Boite {
        const char* quoi;
        std::function<void()> montrer;
        QString titre;  // what the box shows as its title, or its message on one line
    };
    const Boite boites[] = {
        {"a message with no title", [&] { fw::MsgBox(message, 1); }, QStringLiteral("Le fichier est introuvable. Vérifiez son nom.")},
        {"a message with a title", [&] { fw::MsgBox(message, 4, QStringLiteral("Fichier perdu")); }, QStringLiteral("Fichier perdu")},
        {"a message dialog",
         [&] {
             fw::MessageDialog d;
             d.Message = message;
             d.Explanation = QStringLiteral("Il a été déplacé.");
             d.ShowModal();
         },
         QStringLiteral("Le fichier est introuvable. Vérifiez son nom.")},
        {"a sheet",
         [&] {
             fw::MessageDialog d;
             d.Title = QStringLiteral("Fichier perdu");
             d.Message = message;
             d.CancelButton.Visible = true;
             d.ShowModalWithin(o);
         },
         QStringLiteral("Fichier perdu")},
    };
    for (const Boite& b : boites) {
        SCOPED_TRACE(b.quoi);
        QString processus, bus, systeme;
        QStringList fautes;
        bool vue = false;
        const auto montree = [] {
            auto* d = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return d && d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed() &&
                           QGuiApplication::focusWindow() == d->windowHandle()
                       ? d
                       : nullptr;
        };
        quand([&] { return montree() != nullptr; },
              [&] {
                  QMessageBox* d = montree();
                  vue = true;
                  processus = QAccessible::queryAccessibleInterface(d)->text(QAccessible::Name);
                  systeme = x::titreX(d);
                  // The window is the first item the reader reads of it; then each control, each with a name of
                  // its own, on the bus and on the toolkit's tree.
                  const Lecture l = lecteur_.lire(QString::fromLatin1(b.quoi), d);
                  bus = l.items.value(0).section(QLatin1Char('\t'), 2, 2);
                  fautes = l.fautes;
                  LectureArbre arbre;
                  arbre.garder = [d](QObject* o) { return o && o->isWidgetType() && static_cast<QWidget*>(o)->window() == d; };
                  arbre.parcourir(QAccessible::queryAccessibleInterface(d), QString());
                  fautes << arbre.fautes;
                  x::toucheX("Return");
              },
              30s);
        b.montrer();
        ASSERT_TRUE(runUntil([&] { return vue && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 30s));
        EXPECT_EQ(processus.toStdString(), b.titre.toStdString());
        EXPECT_EQ(bus.toStdString(), b.titre.toStdString());
        EXPECT_EQ(systeme.toStdString(), b.titre.toStdString());
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
    }
}

// The tracks' display switches of more faces than on and off read each face they show as a state of its own: a
// click on the annotations' switch goes through its four faces (hidden, then three ways of showing them) and the
// functions' through its three; a reader of the bus and the walk in the process hear a different state at each,
// unchecked for the hidden one alone, and the first again once the faces have gone round. A reader listening is
// told each new face.
TEST_F(ControlesLus, TheDisplaySwitchesReadEachOfTheirFacesAsAStateOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(surUnProjetNeuf("Faces.orvalune"));
    WinGen& g = WinGen::instance();
    std::optional<EcouteBus> ecoute;
    if (surLeBus()) {
        ecoute.emplace();
        ASSERT_TRUE(ecoute->ecoute()) << ecoute->dit();
    }
    for (const auto& [interrupteur, faces] : {std::pair{&g.Canvas26, 4}, std::pair{&g.Canvas25, 3}}) {
        SCOPED_TRACE(interrupteur->Name().toStdString());
        const QString cle = interrupteur->Name();
        // What the walk in the process and the reader of the bus hear of the switch now.
        const auto lus = [&] {
            QStringList l;
            const std::vector<Lu> processus = lusDansLeProcessus(g.widget());
            for (const Lu& lu : processus)
                if (lu.cle == cle) l << lu.role + QLatin1Char('|') + lu.valeur;
            if (surLeBus())
                for (const Lu& lu : lusSurLeBus(lecteur_.lire(QStringLiteral("main"), g.widget()).items, processus))
                    if (lu.cle == cle) l << lu.role + QLatin1Char('|') + lu.valeur;
            return l;
        };
        // The program learns that a reader listens as the bus tells it, a little after: the switch clicked until
        // a new face is heard (the faces then go round from wherever that left it).
        if (ecoute) {
            const QString dite = QStringLiteral("text %1\t").arg(nomLu(*interrupteur));
            bool entendue = false;
            for (int essai = 0; essai < 20 && !entendue; ++essai) {
                cliquerSur(interrupteur->widget());
                ASSERT_TRUE(runPosted());
                entendue = runUntil([&] { return !ecoute->lues().filter(dite).isEmpty(); }, 1s);
            }
            ASSERT_TRUE(entendue) << ecoute->dit();
            ecoute->oublier();
        }
        QStringList entendus;
        for (int k = 0; k <= faces; ++k) {
            const QStringList l = lus();
            ASSERT_EQ(l.size(), surLeBus() ? 2 : 1) << l.join(QLatin1Char('\n')).toStdString();
            if (l.size() == 2) EXPECT_EQ(l[0], l[1]) << "the bus hears what the process tells";
            entendus << l[0];
            // Told as it changed.
            if (ecoute && k > 0)
                EXPECT_TRUE(ecoute->entendu(QStringLiteral("text %1\t%2").arg(nomLu(*interrupteur), l[0].section(QLatin1Char('|'), 1).remove(QStringLiteral(" checked")))))
                    << ecoute->dit();
            cliquerSur(interrupteur->widget());
            ASSERT_TRUE(runPosted());
        }
        EXPECT_EQ(entendus.first(), entendus.last()) << "round again";
        entendus.removeLast();
        QStringList distincts = entendus;
        distincts.removeDuplicates();
        EXPECT_EQ(distincts.size(), faces) << entendus.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(entendus.filter(QStringLiteral(" checked")).size() + entendus.filter(QRegularExpression(QStringLiteral("\\|checked$"))).size(),
                  faces - 1)
            << "one face hides the track: " << entendus.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
