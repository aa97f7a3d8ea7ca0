// A key held, then a press somewhere else, in the program run as main runs it, the mouse and the keys through the X
// server (the key by keydown and the server's own repeat): ← held on the rectangle's « Transparence », Up in its
// « x » or Space on its « Fond transparent », then a click on the other rectangle of the plan, on the time line, on
// the inspector's tab « Note », on the tool palette, in the Statistiques window; → held on the plan (its arrows' run
// moving the rectangle), then a click on the tool palette, in the Statistiques window, or playback crossing into
// the next slide; and with a reader on the accessibility bus, its press of Navigation ▸ Diapositive suivante or of
// the tab « Note » during a hold. The hold ends at the press (or the turn) as its own step (none for a hold that
// changed nothing: the box held by Space does not turn over): the base, read with sqlite3, changes no more through
// the repeats still coming, the object the click chose included, and no box comes; the click does what it does (the
// tab turns); the key's release takes no step; Ctrl+Z and Ctrl+R walk that one step. Bare and under openbox
// (tests/CMakeLists.txt).

#include "EnfantProgramme.h"
#include "BaseAttendue.h"
#include "EnfantSousX.h"
#include "ImagesDeFond.h"
#include "LecteurServi.h"
#include "TourDeTab.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "dialogs/WinStat.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include "framework/ui/DragDrop.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Gesture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

constexpr double kDeuxieme = 6.0;

fs::path paquet() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Tenues.orvalune"; }

QString lu(const QString& sql) { return orvtest::sqlite3(paquet() / "base", sql); }

void xdotool(const QStringList& args) { QProcess::execute("xdotool", args); }

struct Projet {
    int diapo = 0, suivante = 0, curseur = 0, rectangle = 0, autre = 0;
};

QPoint surPlan(WinGen& g, int x, int y)
{
    const double z = g.facteurZoom();
    return QPoint(int(std::ceil(x * z)) + 4, int(std::ceil(y * z)) + 4);
}

// The project from a tone, a second slide, a cursor and two rectangles on the first slide.
int preparer(Projet& p)
{
    if (const int code = deuxDiaposAvecImagesDeFond(paquet(), kDeuxieme)) return code;
    WinGen& g = WinGen::instance();
    p.diapo = dict::diapoListe.front();
    p.suivante = dict::diapoListe.back();
    app().m->Time(0.2);
    g.MdiapoEnCours();
    objetsTemps::addCurseur(0.2, 100, 100);
    p.curseur = dict::curseurListe.back();
    const double z = g.facteurZoom();
    for (int* id : {&p.rectangle, &p.autre}) {
        fw::DragItem outil;
        outil.setRawData("creationAnno", "2");
        const int x = id == &p.rectangle ? 100 : 260, y = id == &p.rectangle ? 80 : 200;
        if (fw::deliverDrop(g.cPlan, outil, int(std::ceil(x * z)), int(std::ceil(y * z))) < 0 || g.annoSelect <= 0)
            return echec(2, "no rectangle");
        *id = g.annoSelect;
    }
    if (p.rectangle == p.autre) return echec(2, "one rectangle");
    return 0;
}

// Every object a repeat could move, as sqlite3 reads them.
QString objets(const Projet& p)
{
    return lu(QStringLiteral("select id, x, y, transparence from d%1 order by id").arg(p.diapo)) + " | " +
           lu(QStringLiteral("select id, x, y, transparence from d%1 order by id").arg(p.suivante)) + " | " +
           lu(QStringLiteral("select id, x, y, transparence from curseur order by id"));
}

// The undo steps taken since `pas`, once no control is held: one for the hold (none for one that changed nothing).
int unPas(const QString& ici, int pas, int attendus = 1)
{
    if (!orvtest::runUntil([] { return !fw::Gesture::control(); }, 20s)) return echec(3, ici + ": the gesture did not end");
    orvtest::runPosted();
    if (app().historiquePosition != pas + attendus)
        return echec(4, ici + QStringLiteral(": %1 undo steps for the hold").arg(app().historiquePosition - pas));
    return 0;
}

// Ctrl+Z and Ctrl+R typed on the plan in turn, the base read back after each: `sql` gives `avant`, `tenu`, `avant`.
int parcourir(WinGen& g, const QString& ici, const QString& sql, const QString& avant, const QString& tenu)
{
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40))) return echec(3, ici + ": no plan");
    for (const auto& [touche, attendu] : {std::pair{"ctrl+z", avant}, std::pair{"ctrl+r", tenu}, std::pair{"ctrl+z", avant}}) {
        toucheX(touche);
        if (!orvtest::runUntil([&] { return lu(sql) == attendu; }, 20s))
            return echec(4, ici + QStringLiteral(" after %1: %2 gives %3, not %4").arg(QLatin1String(touche), sql, lu(sql), attendu));
    }
    return 0;
}

// The presses of `key` (its repeats included) that reach `w`.
struct Appuis : QObject {
    QPointer<QWidget> w;
    int key = 0, n = 0;
    Appuis(QWidget* cible, int k) : w(cible), key(k) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o == w && static_cast<QKeyEvent*>(e)->key() == key) ++n;
        return false;
    }
};

// A press somewhere else: what it presses, whether it did what the press does (once the hold's step is taken).
struct Appui {
    const char* ou;
    std::function<bool()> presser;
    std::function<bool()> fait;
};

// A bare place of the panel `c` (no control of its own there), in its coordinates: a press there presses nothing.
QPoint vide(fw::Control& c)
{
    QWidget* panneau = c.widget();
    for (int y = panneau->height() - 3; y > 0; y -= 5)
        for (int x = panneau->width() - 3; x > 0; x -= 5) {
            const QWidget* a = panneau->childAt(x, y);
            while (a && !fw::Control::fromWidget(a)) a = a->parentWidget();
            if (!a || fw::Control::fromWidget(a) == &c) return {x, y};
        }
    return {-1, -1};
}

bool clicVide(fw::Control& c)
{
    const QPoint p = vide(c);
    return p.x() >= 0 && clicSur(c.widget(), p);
}

// The Statistiques window, opened from its menu, and a click on its bare top left corner.
bool clicStatistiques()
{
    if (!WinStat::isOpen() || !WinStat::instance().Visible()) {
        if (!choisirX("mStatistiques") || !orvtest::runUntil([] { return WinStat::isOpen() && montreeX(WinStat::instance()); }, 20s))
            return false;
    }
    return clicSur(WinStat::instance().widget(), QPoint(4, 4));
}

void fermerStatistiques()
{
    if (WinStat::isOpen()) WinStat::instance().Close();
}

// The key `touche` held down through the server until `tenue` holds (its repeats seen): 0, or the failure said, the
// key let go.
int tenir(const QString& ici, const char* touche, const std::function<bool()>& tenue, const QString& vu)
{
    xdotool({"keydown", touche});
    if (orvtest::runUntil(tenue, 20s)) return 0;
    xdotool({"keyup", touche});
    return echec(3, ici + ": the key's repeats did not come (" + vu + ")");
}

// Held until `sql` has gone some steps from `avant`.
int tenir(const QString& ici, const char* touche, const QString& sql, const QString& avant)
{
    const auto loin = [&] { return std::abs(lu(sql).toInt() - avant.toInt()) >= 4; };
    return tenir(ici, touche, loin, QStringLiteral("%1, then %2").arg(avant, lu(sql)));
}

// After the press: the hold's step taken, then the base still through the repeats that come, the key let go.
int tenueFinie(const QString& ici, const Projet& p, int pas, bool presse, const char* touche, int pasAttendus = 1)
{
    // A box a repeat brings (a write to an object not shown) is answered, and told.
    auto boite = std::make_shared<QString>();
    orvtest::quand([] { return dialogueMontre<QMessageBox>(true) != nullptr; },
                   [boite] {
                       *boite = dialogueMontre<QMessageBox>(true)->text();
                       toucheX("Return");
                   },
                   25s);
    // (-1: the steps are counted by the caller, once the press has done what it does.)
    const bool pris = presse && (pasAttendus < 0 || orvtest::runUntil([&] { return app().historiquePosition == pas + pasAttendus; }, 20s));
    const QString apres = objets(p);
    // Held on past the server's repeats.
    const bool bouge = orvtest::runUntil([&] { return objets(p) != apres; }, 1500ms);
    xdotool({"keyup", touche});
    if (!presse) return echec(3, ici + ": no place to press");
    if (!boite->isEmpty()) return echec(4, ici + ": a repeat after the press brought « " + *boite + " »");
    if (bouge || objets(p) != apres)
        return echec(4, ici + QStringLiteral(": a repeat after the press moved an object (%1, then %2)").arg(apres, objets(p)));
    if (!pris)
        return echec(4, ici + QStringLiteral(": the press did not end the hold as its own step (%1 steps)").arg(app().historiquePosition - pas));
    return 0;
}

// ← held on the rectangle's « Transparence », then each press: one step on the rectangle, nothing after the press.
int curseurPuisAppui(WinGen& g, const Projet& p)
{
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider7")));
    auto* champX = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField10")));
    fw::Control* fond = g.control(QStringLiteral("CheckBox3"));
    if (!s || !champX || !fond) return echec(3, "no transparency slider, « x » field or « Fond transparent » box");
    const QString transparence = QStringLiteral("select transparence from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    const QString x = QStringLiteral("select x from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    // The tab « Note » of the slider's page.
    fw::Control* note = nullptr;
    const Appui appuis[] = {
        {"the other rectangle of the plan", [&] { return clicSur(g.cPlan.widget(), surPlan(g, 260, 200)); },
         [&] { return g.annoSelect == p.autre; }},
        {"the time line", [&] { return clicSur(g.cScenario.widget(), QPoint(6, g.cScenario.Height() - 12)); }, [] { return true; }},
        {"the tab « Note »",
         [&] {
             for (const char* nom : {"AquaButton17", "AquaButton22", "AquaButton27", "AquaButton32"})
                 if (fw::Control* c = g.control(QString::fromLatin1(nom)); c && c->widget()->isVisible()) note = c;
             return note && clicSur(note->widget());
         },
         [&] { return g.inspecteur.PagePanel1.Value() != s->PanelIndex(); }},
        {"the tool palette", [&] { return clicVide(g.palette.PagePanel3); }, [] { return true; }},
        {"the Statistiques window", clicStatistiques, [] { return true; }},
    };
    // The control held, its key and what it changes: the slider's track runs from its right end (← steps it up from
    // there), the field's Up steps the number it holds.
    const struct {
        const char* nom;
        fw::Control* controle;
        const char* touche;
        QString sql;
    } tenus[] = {{"← held on the transparency", s, "Left", transparence},
                 {"Up held in « x »", champX, "Up", x},
                 {"Space held on « Fond transparent »", fond, "space", QStringLiteral("select fondTransp from d%1 where id=%2").arg(p.diapo).arg(p.rectangle)}};
    for (const auto& t : tenus)
        for (const Appui& a : appuis) {
            const QString ici = QString::fromUtf8(t.nom) + QStringLiteral(", a click on ") + QString::fromUtf8(a.ou);
            app().m->Time(0.3);
            g.MdiapoEnCours();
            if (!clicSur(g.cPlan.widget(), surPlan(g, 100, 80)) ||
                !orvtest::runUntil([&] { return g.annoSelect == p.rectangle && !fw::Gesture::control(); }, 20s))
                return echec(3, ici + ": the click did not choose the rectangle");
            gen::setPagePanel1(s->PanelIndex());
            g.SetFocus();
            if (!tabJusqua(t.controle->widget())) return echec(3, ici + ": no Tab reaches the control");
            if (t.controle == s) {
                // Room on the track for the hold's steps.
                toucheX("Home");
                if (!orvtest::runUntil([&] { return lu(transparence) == QString::number(s->Minimum) && !fw::Gesture::control(); }, 20s))
                    return echec(3, ici + ": Home did not move the slider");
            }
            const QString avant = lu(t.sql);
            const int pas = app().historiquePosition;
            // The field lets Up through and changes nothing, the box turns over once: held once its repeats reach it.
            const bool curseur = t.controle == s, champ = t.controle == champX;
            Appuis appuisRecus(t.controle->widget(), champ ? Qt::Key_Up : Qt::Key_Space);
            if (const int e = curseur ? tenir(ici, t.touche, t.sql, avant)
                                      : tenir(ici, t.touche, [&] { return appuisRecus.n >= 4; }, t.nom))
                return e;
            const bool presse = a.presser();
            if (const int e = tenueFinie(ici, p, pas, presse, t.touche, curseur ? 1 : -1)) return e;
            if (!orvtest::runUntil(a.fait, 20s)) return echec(4, ici + ": the press did not do what it does");
            const QString tenu = lu(t.sql);
            // One step for what the hold changed, none where it changed nothing.
            if (const int e = unPas(ici, pas, tenu != avant ? 1 : 0)) return e;
            fermerStatistiques();
            if (champ && tenu != avant) return echec(4, ici + QStringLiteral(": x went %1 → %2").arg(avant, tenu));
            if (tenu == avant) continue;
            if (const int e = parcourir(g, ici, t.sql, avant, tenu)) return e;
        }
    return 0;
}

// → held on the plan, moving the rectangle chosen there, then each press or the turn into the next slide: the moves
// are one step, nothing moves after.
int flechesPuisAppui(WinGen& g, const Projet& p)
{
    const QString x = QStringLiteral("select x from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    const Appui appuis[] = {
        {"a click on the tool palette", [&] { return clicVide(g.palette.PagePanel3); }, [] { return true; }},
        {"a click in the Statistiques window", clicStatistiques, [] { return true; }},
        {"playback into the next slide",
         [&] { return orvtest::runUntil([&] { return g.diapo == p.suivante; }, 30s); }, [] { return true; }},
    };
    for (const Appui& a : appuis) {
        const QString ici = QStringLiteral("→ held on the plan, ") + QString::fromUtf8(a.ou);
        const bool lecture = &a == &appuis[2];
        app().m->Time(lecture ? kDeuxieme - 2.0 : 0.3);
        g.MdiapoEnCours();
        if (!clicSur(g.cPlan.widget(), surPlan(g, 100, 80)) ||
            !orvtest::runUntil([&] { return g.annoSelect == p.rectangle && !fw::Gesture::control(); }, 20s))
            return echec(3, ici + ": the click did not choose the rectangle");
        if (lecture && (!choisirX("Mlecture") || !orvtest::runUntil([&] { return g.lecture; }, 20s)))
            return echec(3, ici + ": Lecture did not play");
        const QString avant = lu(x);
        const int pas = app().historiquePosition;
        if (const int e = tenir(ici, "Right", x, avant)) return e;
        if (lecture && g.diapo != p.diapo) {
            xdotool({"keyup", "Right"});
            return echec(3, ici + ": playback left the slide before the moves");
        }
        const bool presse = a.presser();
        if (const int e = tenueFinie(ici, p, pas, presse, "Right")) return e;
        if (lecture && (!choisirX("Mstop") || !orvtest::runUntil([&] { return !g.lecture; }, 20s)))
            return echec(3, ici + ": playback did not stop");
        if (const int e = unPas(ici, pas)) return e;
        fermerStatistiques();
        const QString tenu = lu(x);
        if (lecture) {
            app().m->Time(0.3);
            g.MdiapoEnCours();
        }
        if (const int e = parcourir(g, ici, x, avant, tenu)) return e;
    }
    return 0;
}

// The reader's press of the main window's menu item `nom`, by the names it reads from the bar down; true once the
// reader tells it pressed.
bool presserMenuLu(orvtest::LecteurServi& lecteur, const char* nom)
{
    QAction* a = app().menuBar().Child(QString::fromLatin1(nom))->action();
    const auto sans = [](QString t) { return t.remove(QLatin1Char('&')); };
    QString menu;
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o)) {
            menu = sans(m->menuAction()->text());
            break;
        }
    const int avant = lecteur.dits(QStringLiteral("pressed"));
    lecteur.demander({QStringLiteral("menu ") + menu, sans(a->text())});
    return orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > avant || !lecteur.fautes().isEmpty(); }, 60s) &&
           lecteur.fautes().isEmpty();
}

// The reader's press of the control `c`, found by its name inside its parent's at its place in its window; true
// once the reader tells it pressed.
bool presserLu(orvtest::LecteurServi& lecteur, fw::Control& c)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.widget());
    QAccessibleInterface* parent = i ? i->parent() : nullptr;
    const QPoint coin = c.widget()->window()->mapToGlobal(QPoint(0, 0));
    const QSize taille = c.widget()->window()->size();
    const QRect place(c.widget()->mapTo(c.widget()->window(), QPoint(0, 0)), c.widget()->size());
    const int avant = lecteur.dits(QStringLiteral("pressed"));
    lecteur.demander({QStringLiteral("press %1,%2,%3,%4").arg(coin.x()).arg(coin.y()).arg(taille.width()).arg(taille.height()),
                      parent ? parent->text(QAccessible::Name) : QString(), i ? i->text(QAccessible::Name) : QString(),
                      QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())});
    return orvtest::runUntil([&] { return lecteur.dits(QStringLiteral("pressed")) > avant || !lecteur.fautes().isEmpty(); }, 60s) &&
           lecteur.fautes().isEmpty();
}

// → held on the plan (the rectangle chosen there moving) while the reader presses Navigation ▸ Diapositive
// suivante, then ← held on the rectangle's « Transparence » while the reader presses the page's tab « Note »: the
// hold ends there as its own step, nothing moves after.
int luPendantLaTenue(WinGen& g, const Projet& p, orvtest::LecteurServi& lecteur)
{
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider7")));
    if (!s) return echec(3, "no transparency slider");
    const QString x = QStringLiteral("select x from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    const QString transparence = QStringLiteral("select transparence from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    for (const bool curseur : {false, true}) {
        const QString ici = curseur ? QStringLiteral("← held on the transparency, the reader's press of the tab « Note »")
                                    : QStringLiteral("→ held on the plan, the reader's Diapositive suivante");
        app().m->Time(0.3);
        g.MdiapoEnCours();
        if (!clicSur(g.cPlan.widget(), surPlan(g, 100, 80)) ||
            !orvtest::runUntil([&] { return g.annoSelect == p.rectangle && !fw::Gesture::control(); }, 20s))
            return echec(3, ici + ": the click did not choose the rectangle");
        if (curseur) {
            gen::setPagePanel1(s->PanelIndex());
            g.SetFocus();
            if (!tabJusqua(s->widget())) return echec(3, ici + ": no Tab reaches the slider");
            toucheX("Home");
            if (!orvtest::runUntil([&] { return lu(transparence) == QString::number(s->Minimum) && !fw::Gesture::control(); }, 20s))
                return echec(3, ici + ": Home did not move the slider");
        }
        const QString sql = curseur ? transparence : x;
        const char* touche = curseur ? "Left" : "Right";
        const QString avant = lu(sql);
        const int pas = app().historiquePosition;
        if (const int e = tenir(ici, touche, sql, avant)) return e;
        fw::Control* note = nullptr;
        for (const char* nom : {"AquaButton17", "AquaButton22", "AquaButton27", "AquaButton32"})
            if (fw::Control* c = g.control(QString::fromLatin1(nom)); c && c->widget()->isVisible()) note = c;
        const bool presse = curseur ? note && presserLu(lecteur, *note)
                                    : presserMenuLu(lecteur, "MdiapoSuivante") && orvtest::runUntil([&] { return g.diapo == p.suivante; }, 30s);
        if (const int e = tenueFinie(ici, p, pas, presse, touche)) return e;
        if (const int e = unPas(ici, pas)) return e;
        const QString tenu = lu(sql);
        app().m->Time(0.3);
        g.MdiapoEnCours();
        if (const int e = parcourir(g, ici, sql, avant, tenu)) return e;
    }
    return 0;
}

ORVTEST_ENFANT(tenueFinieParUnLecteur)
{
    const orvtest::EnfantProgramme programme;
    Projet p;
    if (const int code = preparer(p)) return code;
    WinGen& g = WinGen::instance();
    orvtest::LecteurServi lecteur;
    if (const int code = luPendantLaTenue(g, p, lecteur)) return code;
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

ORVTEST_ENFANT(tenueFinieParUnAppui)
{
    const orvtest::EnfantProgramme programme;
    Projet p;
    if (const int code = preparer(p)) return code;
    WinGen& g = WinGen::instance();
    for (const std::function<int()>& rangee : std::initializer_list<std::function<int()>>{
             [&] { return curseurPuisAppui(g, p); },
             [&] { return flechesPuisAppui(g, p); },
         })
        if (const int code = rangee()) return code;
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

class TenueFinieParUnAppui : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(TenueFinieParUnAppui, APressElsewhereEndsTheHeldKeyAsItsOwnStepAndItsRepeatsMoveNothing)
{
    EXPECT_EQ(relireAttendus("tenueFinieParUnAppui", scratch(), scratch() / "Tenues.orvalune" / "base", 300s), 0);
}

// Run with the reader's presses (the accessibility bus of its own: tests/CMakeLists.txt).
TEST_F(TenueFinieParUnAppui, PressesLuesOfAMenuItemOrATabEndTheHeldKeyAsItsOwnStep)
{
    if (!qEnvironmentVariableIsSet("ORVTEST_BUS")) GTEST_SKIP() << "needs an accessibility bus of its own (ORVTEST_BUS)";
    EXPECT_EQ(relireAttendus("tenueFinieParUnLecteur", scratch(), scratch() / "Tenues.orvalune" / "base", 300s), 0);
}

}  // namespace
