// A reader's press is the user's, in the order made, and a click: the program run as main runs it, a reader on the
// accessibility bus (lecteur.py) pressing a box's button and a key typed through the X server at once, bare and
// under openbox, quiet and beside every core kept busy. The layer window's question before removing a layer that
// holds an annotation, « Supprimer » or « Annuler » pressed by the reader, Space, Return or a letter typed at once:
// the base read back with sqlite3 holds the layer exactly when « Annuler » was pressed, and the key reached the
// layer window, none the box. The database browser's refusal, its button pressed by the reader, the same keys
// typed at once: the command field has them after its command. Then the start window's Aide items pressed by the
// reader (each does what the mouse's click does: its window comes, or its document is opened), the
// toggle-only controls of the main window toggled by the reader (the command runs as at a click, read back), and
// the layer window's rows toggled by the reader (each chosen as a click chooses it, the chosen one kept).

#include "CalqueSupprimable.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "LecteurServi.h"
#include "NavigateurSousX.h"
#include "support/MachineOccupee.h"

#include "dialogs/WinDb.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinCalque.h"
#include "stores/CommandesOutils.h"
#include "startwindow/WinOpen.h"

#include "framework/ui/BevelButton.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

fs::path paquetEssai() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Lues.orvalune"; }

using Lecteur = orvtest::LecteurServi;

QString rectangle(const QWidget* fenetre)
{
    const QPoint coin = fenetre->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1,%2,%3,%4").arg(coin.x()).arg(coin.y()).arg(fenetre->width()).arg(fenetre->height());
}

// The reader's press of the box's button `b`, found by its name inside its parent's, in the box, and `touche` typed
// by the reader through the X server the moment its press is answered.
void presserBouton(Lecteur& lecteur, QAbstractButton* b, const QString& touche)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
    QAccessibleInterface* parent = i ? i->parent() : nullptr;
    lecteur.demander({QStringLiteral("press ") + rectangle(b->window()), parent ? parent->text(QAccessible::Name) : QString(),
                      i ? i->text(QAccessible::Name) : QString(), QString(), touche});
}

QAbstractButton* boutonNomme(QMessageBox* b, const QString& nom)
{
    for (QAbstractButton* c : b->buttons())
        if (c->text().remove(QLatin1Char('&')) == nom) return c;
    return nullptr;
}

// The key presses that reach one window of ours, and those that reach any window of a message box.
struct Frappes : QObject {
    QPointer<QWindow> fenetre;
    int ici = 0, boites = 0;
    explicit Frappes(QWindow* w) : fenetre(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWindowType()) return false;
        if (o == fenetre) ++ici;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(t) && t->windowHandle() == o) ++boites;
        return false;
    }
};

// The box `action` brings, up with the keyboard: its button `bouton` (« defaut »: its default one) pressed by the
// reader and the key `touche` typed through the X server at once. Whether the box came and went.
bool presserEtTaper(Lecteur& lecteur, const QString& bouton, const QString& touche, const std::function<void()>& action)
{
    auto fait = std::make_shared<bool>(false);
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [&lecteur, bouton, touche, fait] {
                       QMessageBox* b = dialogueMontre<QMessageBox>(true);
                       QAbstractButton* c = bouton == QLatin1String("defaut") ? static_cast<QAbstractButton*>(b->defaultButton()) : boutonNomme(b, bouton);
                       if (!c) c = b->buttons().value(0);
                       presserBouton(lecteur, c, touche);
                       *fait = true;
                   },
                   60s);
    const int avant = lecteur.dits(QStringLiteral("pressed"));
    action();
    return orvtest::runUntil([fait] { return *fait && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 60s) &&
           orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > avant || lecteur.dits(QStringLiteral("fault")) > 0; }, 60s);
}

// The layer window's question (its remove half clicked on the rectangle's layer), ORVTEST_BOUTON pressed by the
// reader and ORVTEST_TOUCHE typed at once; then « Enregistrer » clicked if the window is still up. Exits 0 once the
// key reached the layer window and none the box, and the run ended; 2 when a step before failed, 3 when the box
// did not come or stayed, 5 when the key went elsewhere.
ORVTEST_ENFANT(presseLueSurLaQuestionDesCalques)
{
    const orvtest::EnfantProgramme programme;
    const QString bouton = qEnvironmentVariable("ORVTEST_BOUTON"), touche = qEnvironmentVariable("ORVTEST_TOUCHE");
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the project does not open");
    Lecteur lecteur;
    int ligne = -1;
    if (const QString faute = orvtest::calquesSurLeRectangleX(30s, ligne); !faute.isEmpty()) return echec(2, faute);
    WinCalque& calques = WinCalque::instance();
    Frappes frappes(calques.widget()->windowHandle());
    QWidget* moinsPlus = calques.AddRemoveButtons1.widget();
    if (!presserEtTaper(lecteur, bouton, touche,
                        [&] { clicSur(moinsPlus, QPoint(moinsPlus->width() * 3 / 4, moinsPlus->height() / 2)); }))
        return echec(3, "the question did not come, or stayed");
    if (!orvtest::runUntil([&] { return frappes.ici > 0 || frappes.boites > 0; }, 30s) || frappes.boites > 0)
        return echec(5, QStringLiteral("%1 key(s) in the layer window, %2 in the box, the keyboard on %3, the reader: %4")
                            .arg(frappes.ici).arg(frappes.boites)
                            .arg(QString::fromStdString(clavierSur()), lecteur.lignes.join(QLatin1Char(' '))));
    if (lecteur.dits(QStringLiteral("fault")) > 0) return echec(2, "the reader: " + lecteur.fautes());
    // Saved: Return there is « Enregistrer » already.
    if (WinCalque::isOpen() && calques.Visible()) clicSur(calques.PushButton1.widget());
    if (!orvtest::runUntil([] { return !WinCalque::isOpen() || !WinCalque::instance().Visible(); }, 30s))
        return echec(2, "the layer window stayed");
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The browser's refusal of a statement its rules refuse, its button (ORVTEST_BOUTON) pressed by the reader, the key
// ORVTEST_TOUCHE typed at once: the command field has it after the command. Exits 0 once it did and the run ended;
// 2 when a step before failed, 3 when the box did not come or stayed, 5 when the key went elsewhere.
ORVTEST_ENFANT(presseLueSurLeRefusDuNavigateur)
{
    const orvtest::EnfantProgramme programme;
    const QString bouton = qEnvironmentVariable("ORVTEST_BOUTON"), touche = qEnvironmentVariable("ORVTEST_TOUCHE");
    QPlainTextEdit* champ = navigateurOuvertX(paquetEssai());
    if (!champ) return 2;
    Lecteur lecteur;
    WinDb& w = WinDb::instance();
    if (!clicSur(champ->viewport()) ||
        !orvtest::runUntil([&] { return champ->hasFocus() && QGuiApplication::focusWindow() == w.widget()->windowHandle(); }, 30s))
        return echec(2, QStringLiteral("the field does not take the keyboard: ") + QString::fromStdString(clavierSur()));
    const QString commande = QStringLiteral("ATTACH DATABASE 'ailleurs.db' AS ailleurs");
    toucheX("ctrl+a");
    QProcess::execute("xdotool", {"type", "--delay", "15", commande});
    if (!orvtest::runUntil([&] { return w.EditField1.Text() == commande; }, 30s)) return echec(2, "the field holds " + w.EditField1.Text());
    Frappes frappes(w.widget()->windowHandle());
    if (!presserEtTaper(lecteur, bouton, touche, [&] { clicSur(w.PushButton1.widget()); }))
        return echec(3, "the refusal did not come, or stayed");
    const QString attendu = commande + (touche == QLatin1String("space") ? QStringLiteral(" ")
                                        : touche == QLatin1String("Return") ? QStringLiteral("\n")
                                                                            : touche);
    if (!orvtest::runUntil([&] { return w.EditField1.Text() == attendu; }, 30s) || frappes.boites > 0)
        return echec(5, QStringLiteral("the field holds « %1 », %2 key(s) in a box, the keyboard on %3, the reader: %4")
                            .arg(w.EditField1.Text()).arg(frappes.boites)
                            .arg(QString::fromStdString(clavierSur()), lecteur.lignes.join(QLatin1Char(' '))));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The reader's press of the menu item `nom` of the program's bar, by the names it reads from the bar down.
void presserMenu(Lecteur& lecteur, const char* nom)
{
    QAction* a = app().menuBar().Child(QString::fromLatin1(nom))->action();
    QStringList chemin;
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) {
            chemin << m->menuAction()->text().remove(QLatin1Char('&'));
            break;
        }
    chemin << a->text().remove(QLatin1Char('&'));
    chemin[0] = QStringLiteral("menu ") + chemin[0];
    lecteur.demander(chemin);
}

// On the start window (no project open), each of Aide ▸ « Raccourcis clavier », « Nouveautés de cette version »
// and « À propos d'Orvalune » pressed by the reader: its window comes (the document is opened for the release
// notes), as at the mouse's click. Exits 0 once each did and the run ended; 2 when a step before failed, 5 when an
// item did nothing.
ORVTEST_ENFANT(aideLueAuDemarrage)
{
    const orvtest::EnfantProgramme programme;
    QStringList ouverts;
    commandes::programmePourDocument() = [](const QString&) { return true; };
    commandes::ouvrirDocument() = [&ouverts](const QString& chemin) { ouverts << chemin; };
    orvtest::demarrerCommeMain();
    if (!orvtest::runUntil([] { return WinOpen::isOpen() && montreeX(WinOpen::instance()); }, 60s))
        return echec(2, "the start window did not come");
    Lecteur lecteur;
    const auto fenetresMontrees = [] {
        QList<QWidget*> l;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->windowType() != Qt::Popup && t->windowType() != Qt::ToolTip) l << t;
        return l;
    };
    for (const char* nom : {"Mraccourcis", "mNouveaute", "Mapropos"}) {
        const QList<QWidget*> avant = fenetresMontrees();
        const int ouvertsAvant = int(ouverts.size()), pressesAvant = lecteur.dits(QStringLiteral("pressed"));
        // Where the notes are not installed, the box that says so, as at the click, answered with Return.
        auto boite = std::make_shared<bool>(false);
        if (std::string_view(nom) == "mNouveaute")
            orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                           [boite] {
                               *boite = true;
                               toucheX("Return");
                           },
                           30s);
        presserMenu(lecteur, nom);
        QWidget* venue = nullptr;
        const bool fait = orvtest::runUntil(
            [&] {
                for (QWidget* t : fenetresMontrees())
                    if (!avant.contains(t) && !qobject_cast<QMessageBox*>(t)) venue = t;
                return venue || int(ouverts.size()) > ouvertsAvant || (*boite && !QApplication::activeModalWidget()) ||
                       (*boite && QApplication::activeModalWidget() == WinOpen::instance().widget());
            },
            30s);
        if (!fait)
            return echec(5, QStringLiteral("%1 pressed by the reader opened nothing; the reader: %2")
                                .arg(QString::fromLatin1(nom), lecteur.lignes.join(QLatin1Char(' '))));
        if (!orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > pressesAvant; }, 30s))
            return echec(2, QStringLiteral("the reader: ") + lecteur.lignes.join(QLatin1Char(' ')));
        if (venue) {
            if (fw::Window* f = fw::Window::fromWidget(venue)) f->Close();
            else venue->close();
            if (!orvtest::runUntil([&] { return !venue->isVisible(); }, 30s)) return echec(2, "its window stayed");
        }
    }
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The reader's press, through the action it is offered (the toggle), of the control `c`, found by its name inside
// its parent's, at its place in its window.
void presserControle(Lecteur& lecteur, fw::Control& c)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.widget());
    QAccessibleInterface* parent = i ? i->parent() : nullptr;
    QWidget* fenetre = c.widget()->window();
    const QRect place(c.widget()->mapTo(fenetre, QPoint(0, 0)), c.widget()->size());
    lecteur.demander({QStringLiteral("press ") + rectangle(fenetre), parent ? parent->text(QAccessible::Name) : QString(),
                      i ? i->text(QAccessible::Name) : QString(),
                      QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())});
}

// The main window's toggle-only controls, « Activer la sélection d'un extrait » and « Dessin main libre », pressed
// by the reader: each command runs as at a click (the excerpt's setting written in the base, read back with
// sqlite3; the free drawing chosen), the reader reads it checked, and a click through the X server then turns it
// off again. Exits 0 once each held and the run ended; 2 when a step before failed, 5 when a toggle did not act as
// a click.
ORVTEST_ENFANT(basculesLues)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the project does not open");
    Lecteur lecteur;
    WinGen& g = WinGen::instance();
    const auto reglage = [] { return orvtest::sqlite3(paquetEssai() / "base", QStringLiteral("select valeur from info where id = 85")); };
    struct Bascule {
        const char* quoi;
        fw::BevelButton& bouton;
        std::function<bool()> fait;
    };
    const Bascule bascules[] = {
        {"the excerpt's selection", g.BevelButton91, [&] { return g.BevelButton91.Value() && reglage() == QLatin1String("true"); }},
        {"the free drawing", g.palette.BevelButton118, [&] { return g.palette.BevelButton118.Value() && g.dessinMainLibre; }},
    };
    for (const Bascule& b : bascules) {
        if (!orvtest::runUntil([&] { return b.bouton.widget()->isVisible() && b.bouton.isEffectivelyEnabled(); }, 30s))
            return echec(2, QStringLiteral("%1: its control does not show").arg(QString::fromLatin1(b.quoi)));
        if (b.bouton.Value()) return echec(2, QStringLiteral("%1: on before").arg(QString::fromLatin1(b.quoi)));
        const int avant = lecteur.dits(QStringLiteral("pressed"));
        presserControle(lecteur, b.bouton);
        if (!orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > avant || lecteur.dits(QStringLiteral("fault")) > 0; }, 60s) ||
            lecteur.dits(QStringLiteral("fault")) > 0)
            return echec(2, QStringLiteral("%1: the reader: %2").arg(QString::fromLatin1(b.quoi), lecteur.lignes.join(QLatin1Char(' '))));
        if (!orvtest::runUntil(b.fait, 30s))
            return echec(5, QStringLiteral("%1 toggled by the reader: on %2, its command %3")
                                .arg(QString::fromLatin1(b.quoi))
                                .arg(b.bouton.Value())
                                .arg(b.fait() ? "ran" : "did not run"));
        if (!QAccessible::queryAccessibleInterface(b.bouton.widget())->state().checked)
            return echec(5, QStringLiteral("%1: the reader does not read it checked").arg(QString::fromLatin1(b.quoi)));
        if (!clicSur(b.bouton.widget()) || !orvtest::runUntil([&] { return !b.bouton.Value(); }, 30s))
            return echec(5, QStringLiteral("%1: the next click left it on").arg(QString::fromLatin1(b.quoi)));
    }
    if (!orvtest::runUntil([&] { return reglage() == QLatin1String("false") && !g.dessinMainLibre; }, 30s))
        return echec(5, QStringLiteral("after the clicks, the setting « %1 », the free drawing %2").arg(reglage()).arg(g.dessinMainLibre));
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

// The reader's toggle (the action it is offered) of the cell of `liste`'s row `ligne` in column `col`, found by its
// name inside the list's, at its place in its window.
void basculerCellule(Lecteur& lecteur, fw::ListBox& liste, int ligne, int col)
{
    QAccessibleInterface* l = QAccessible::queryAccessibleInterface(liste.widget());
    QWidget* zone = liste.tree()->viewport();
    const QRect r = liste.cellRect(ligne, col);
    const QRect place(zone->mapTo(zone->window(), r.topLeft()), r.size());
    lecteur.demander({QStringLiteral("press ") + rectangle(zone->window()), l ? l->text(QAccessible::Name) : QString(),
                      liste.Cell(ligne, col),
                      QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())});
}

// The clicks let go on a widget, from the mouse or a reader's press carried out.
struct Relaches : QObject {
    QPointer<QWidget> cible;
    int n = 0;
    explicit Relaches(QWidget* w) : cible(w) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == cible && e->type() == QEvent::MouseButtonRelease) ++n;
        return false;
    }
};

// The layer window's rows toggled by the reader: a row not chosen is chosen and made current as at a click (its
// « − » made usable, as the window does at a click); the chosen row toggled again stays chosen, as a click keeps
// it; another row toggled is chosen in its place; then the mouse's click through the X server on the first row
// chooses it as the reader's did. Exits 0 once each held and the run ended; 2 when a step before failed, 5 when a
// toggle did not act as a click.
ORVTEST_ENFANT(rangeesLues)
{
    const orvtest::EnfantProgramme programme;
    if (!orvtest::ouvrirPaquetX(paquetEssai())) return echec(2, "the project does not open");
    Lecteur lecteur;
    fw::MenuHandlers::invoke(QStringLiteral("mCalques"));
    WinCalque& calques = WinCalque::instance();
    if (!orvtest::runUntil([&] { return montreeX(calques) && QGuiApplication::focusWindow() == calques.widget()->windowHandle(); }, 30s))
        return echec(2, QStringLiteral("the layer window does not have the keyboard: ") + QString::fromStdString(clavierSur()));
    fw::ListBox& liste = calques.ListBox1;
    const QString calque = orvtest::valeurProjet(QStringLiteral("select calque from d1"));
    int ligne = -1;
    for (int r = 0; r < liste.ListCount(); ++r)
        if (liste.Cell(r, 1) == calque) ligne = r;
    if (ligne < 0 || liste.ListCount() < 2) return echec(2, "the rectangle's layer and another are not listed");
    const int autre = ligne == 0 ? 1 : 0;
    if (liste.ListIndex() != -1 || calques.AddRemoveButtons1.RemoveEnabled()) return echec(2, "a row is chosen at the opening");
    Relaches relaches(liste.tree()->viewport());
    const auto courante = [&] { return liste.tree()->currentIndex().isValid() ? liste.tree()->currentIndex().row() : -1; };
    struct Pas {
        const char* quoi;
        int rang;
    };
    const Pas pas[] = {{"a row not chosen", ligne}, {"the chosen row", ligne}, {"another row", autre}};
    for (const Pas& p : pas) {
        const int avant = lecteur.dits(QStringLiteral("pressed")), clics = relaches.n;
        basculerCellule(lecteur, liste, p.rang, 1);
        if (!orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > avant || lecteur.dits(QStringLiteral("fault")) > 0; }, 60s) ||
            lecteur.dits(QStringLiteral("fault")) > 0)
            return echec(2, QStringLiteral("%1: the reader: %2").arg(QString::fromLatin1(p.quoi), lecteur.lignes.join(QLatin1Char(' '))));
        const auto commeUnClic = [&] {
            return liste.ListIndex() == p.rang && courante() == p.rang && calques.AddRemoveButtons1.RemoveEnabled();
        };
        // Carried out: a click let go on the list, or the list changed (the chosen row kept is no change).
        orvtest::runUntil([&] { return relaches.n > clics || !commeUnClic(); }, 30s);
        if (!orvtest::runUntil(commeUnClic, 30s) || relaches.n == clics)
            return echec(5, QStringLiteral("%1 (row %2) toggled by the reader: row %3 chosen, row %4 current, « − » %5, %6")
                                .arg(QString::fromLatin1(p.quoi)).arg(p.rang).arg(liste.ListIndex()).arg(courante())
                                .arg(calques.AddRemoveButtons1.RemoveEnabled() ? "usable" : "not usable")
                                .arg(relaches.n > clics ? "a click on the list" : "no click on the list"));
    }
    if (!clicSur(liste.tree()->viewport(), liste.cellRect(ligne, 1).center()) ||
        !orvtest::runUntil([&] { return liste.ListIndex() == ligne && courante() == ligne; }, 30s))
        return echec(5, QStringLiteral("the mouse's click on row %1: row %2 chosen").arg(ligne).arg(liste.ListIndex()));
    if (WinCalque::isOpen() && calques.Visible()) clicSur(calques.PushButton2.widget());
    if (!orvtest::runUntil([] { return !WinCalque::isOpen() || !WinCalque::instance().Visible(); }, 30s))
        return echec(2, "the layer window stayed");
    return orvtest::jusquALaFin([] { std::raise(SIGTERM); });
}

class PressesLues : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
        if (!qEnvironmentVariableIsSet("ORVTEST_BUS")) GTEST_SKIP() << "needs an accessibility bus of its own (ORVTEST_BUS)";
    }
    ::testing::AssertionResult lancer(const char* enfant, const QString& bouton, const QString& touche, std::chrono::seconds attente)
    {
        const orvtest::FinEnfant fin = orvtest::lancerEnfant(
            enfant, {{"ORVTEST_DOSSIER", orvtest::q(scratch())}, {"ORVTEST_BOUTON", bouton}, {"ORVTEST_TOUCHE", touche}}, attente);
        if (fin.fini && !fin.crash && fin.code == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << enfant << (fin.crash ? " crashed" : fin.fini ? " exited " + std::to_string(fin.code) : " did not end")
                                             << "\n" << fin.erreurs.right(6000).toStdString();
    }
    QString sql(const QString& requete) const { return orvtest::sqlite3(scratch() / "Lues.orvalune" / "base", requete); }
};

struct Presse {
    const char* boite;
    const char* bouton;
    const char* touche;
    bool occupee;
};

class PressesLuesSurBoites : public PressesLues, public ::testing::WithParamInterface<Presse> {};

TEST_P(PressesLuesSurBoites, TheButtonPressedIsTheReadersAndTheKeyReachesTheWindowTheBoxLeaves)
{
    const Presse& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Lues.orvalune"));
    const QString calque = orvtest::valeurProjet(QStringLiteral("select calque from d1"));
    app().Quit(true);
    App::destroy();
    const QString calquesAvant = sql(QStringLiteral("select count(*) from calques"));
    const QString annotationsAvant = sql(QStringLiteral("select count(*) from d1 where calque = ") + calque);
    ASSERT_FALSE(calquesAvant.isEmpty());
    ASSERT_NE(annotationsAvant, QStringLiteral("0"));
    std::unique_ptr<orvtest::MachineOccupee> occupee;
    if (p.occupee) occupee = std::make_unique<orvtest::MachineOccupee>();
    const bool calques = std::string_view(p.boite) == "calque";
    EXPECT_TRUE(lancer(calques ? "presseLueSurLaQuestionDesCalques" : "presseLueSurLeRefusDuNavigateur",
                       QString::fromUtf8(p.bouton), QString::fromLatin1(p.touche), p.occupee ? 600s : 240s))
        << (occupee ? occupee->quoi().toStdString() : std::string());
    if (!calques) return;
    // The layer and its annotations are gone exactly when the reader pressed « Supprimer ».
    const bool supprime = std::string_view(p.bouton) == "Supprimer";
    EXPECT_EQ(sql(QStringLiteral("select count(*) from calques where id = ") + calque), supprime ? "0" : "1");
    EXPECT_EQ(sql(QStringLiteral("select count(*) from d1 where calque = ") + calque), supprime ? QStringLiteral("0") : annotationsAvant);
}

std::vector<Presse> presses()
{
    std::vector<Presse> l;
    for (const char* touche : {"space", "Return", "a"}) {
        for (const char* bouton : {"Annuler", "Supprimer"}) l.push_back({"calque", bouton, touche, false});
        l.push_back({"navigateur", "defaut", touche, false});
    }
    // Beside every core kept busy, where the reader's press and the key race the most.
    l.push_back({"calque", "Annuler", "space", true});
    l.push_back({"navigateur", "defaut", "a", true});
    return l;
}

INSTANTIATE_TEST_SUITE_P(Table, PressesLuesSurBoites, ::testing::ValuesIn(presses()),
                         [](const ::testing::TestParamInfo<Presse>& i) {
                             std::string n = std::string(i.param.boite) + "_" + i.param.bouton + "_" + i.param.touche;
                             if (i.param.occupee) n += "_Busy";
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(PressesLues, EachToggleOnlyControlToggledByTheReaderRunsItsCommandAsAClick)
{
    int rectangle = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAvecRectangle(scratch() / "Lues.orvalune", rectangle));
    app().Quit(true);
    App::destroy();
    EXPECT_TRUE(lancer("basculesLues", {}, {}, 240s));
}

TEST_F(PressesLues, EachRowOfTheLayerListToggledByTheReaderIsChosenAsAClickChoosesIt)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::projetACalqueSupprimable(scratch() / "Lues.orvalune"));
    app().Quit(true);
    App::destroy();
    EXPECT_TRUE(lancer("rangeesLues", {}, {}, 240s));
}

TEST_F(PressesLues, EachHelpItemOfTheStartWindowPressedByTheReaderOpensWhatItsClickOpens)
{
    EXPECT_TRUE(lancer("aideLueAuDemarrage", {}, {}, 240s));
}

}  // namespace
