// What is chosen on a page belongs to that page: each kind of object chosen on the middle one of three slides (and
// an oval on the middle one of three sonogram pages), then the plan turned to another page by each road a user
// takes (Shift+→, Shift+←, playback crossing into the next page, Navigation's items by the mouse and, on the
// accessibility bus, by a reader, a press on the time line's ruler), then →, Delete and a digit with Return typed
// through the X server. The inspector has left the object's page as the new page comes, no box shows, and the
// base, read with sqlite3, holds every object as before. One program run for the whole table, bare and under
// openbox (tests/CMakeLists.txt).

#include "BaseAttendue.h"
#include "CadencePalette.h"
#include "EnfantProgramme.h"
#include "EnfantSousX.h"
#include "LecteurServi.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "mainwindow/scenario/PeintreScenario.h"
#include "mainwindow/objects/WinPostIt.h"
#include "model/dict.h"

#include "framework/media/Movie.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;
using orvtest::genPreteX;
using orvtest::q;

// The three slides' starts, and the sound's length: playback crosses from the second into the third.
constexpr double kB = 1.0, kC = 2.0, kDuree = 15.0;
// The sonogram's pages: three in the sound.
constexpr double kPageSona = 5.0;

fs::path base() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Pages.orvalune" / "base"; }

// What the base holds of the objects the table's keys could reach, as sqlite3 reads the file.
QString objets()
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {q(base()), QStringLiteral(".dump d% sonagramme fonctions postit multimedia curseur")});
    return p.waitForFinished(20000) ? QString::fromUtf8(p.readAllStandardOutput()) : QStringLiteral("<sqlite3>");
}

// The keys the program's windows had released, as the server handed them over.
class Relachees : public QObject {
public:
    Relachees() { qApp->installEventFilter(this); }
    ~Relachees() override { qApp->removeEventFilter(this); }
    int nombre = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease && qobject_cast<QWindow*>(o) && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            ++nombre;
        return false;
    }
};

// One key typed through the server, until the program has had its release.
bool taper(Relachees& r, const char* touche)
{
    const int avant = r.nombre;
    toucheX(touche);
    return orvtest::runUntil([&] { return r.nombre > avant; }, 20s);
}

// A box the program shows, answered with Return as the user would: its text kept for the row that brought it.
class Boites : public QObject {
public:
    Boites()
    {
        t_.setInterval(5);
        QObject::connect(&t_, &QTimer::timeout, this, [this] {
            auto* b = dialogueMontre<QMessageBox>(true);
            if (!b || vues_.count(b)) return;
            vues_.insert(b);
            textes << b->text() + QLatin1Char(' ') + b->informativeText();
            toucheX("Return");
        });
        t_.start();
    }
    QStringList textes;

private:
    QTimer t_;
    std::set<QObject*> vues_;
};

struct Objet {
    const char* nom;
    // The object chosen on the middle slide as a press on it chooses it: its page shown.
    std::function<bool(WinGen&)> choisir;
    const char* champ;  // a field of its page, given the keyboard before a road the mouse takes (null: none)
};

struct Route {
    const char* nom;
    bool clavier;  // the road is a key the plan takes
    std::function<bool(WinGen&)> prendre;
    int cible;     // 0: the next slide, 1: the previous one
};

WinGen& gen() { return WinGen::instance(); }

// The play head put at `t` and its slide, or its sonogram page, shown.
bool surDiapo(WinGen& g, double t)
{
    app().m->Time(t);
    g.MdiapoEnCours();
    if (app().sonnaAffichage) {
        g.calculSonagramme(-1.0, true);
    } else {
        g.redessincPlan = true;
        g.cPlan.Refresh();
    }
    return true;
}

// A click through the server on the plan at (x, y) in slide units, until `choisi` holds.
bool cliquerDans(WinGen& w, double x, double y, const std::function<bool()>& choisi)
{
    const double z = w.facteurZoom();
    return clicSur(w.cPlan.widget(), QPoint(int(std::lround(x * z)), int(std::lround(y * z)))) &&
           orvtest::runUntil(choisi, 20s);
}

ORVTEST_ENFANT(selectionDeLaPage)
{
    const orvtest::EnfantProgramme programme;
    const bool lecteur = qEnvironmentVariableIsSet("ORVTEST_BUS");
    orvtest::creerDepuisLeDemarrage(base().parent_path(), kDuree);
    if (!genPreteX()) return echec(2, "the main window did not come");
    if (const int code = repondreQuestionSonagramme()) return code;
    WinGen& g = gen();
    fw::MenuItem* ajout = app().menuBar().Child(QStringLiteral("MdiapoAdd"));
    for (const double t : {kB, kC}) {
        app().m->Time(t);
        if (!ajout || !orvtest::runUntil([&] { return ajout->Enabled(); }, 10s)) return echec(2, "no Ajouter une diapositive");
        ajout->choose();
    }
    if (dict::diapoListe.size() != 3) return echec(2, "not three slides");
    const double z = g.facteurZoom();
    const auto deposer = [&](const char* type, const char* code, int x, int y) {
        fw::DragItem outil;
        outil.setRawData(type, code);
        return fw::deliverDrop(g.cPlan, outil, int(std::ceil(x * z)), int(std::ceil(y * z))) >= 0;
    };
    // A rectangle on the first and the last slide where the middle one's objects lie: a key must not reach it.
    for (const double t : {0.5, kC + 0.5}) {
        surDiapo(g, t);
        if (!deposer("creationAnno", "2", 100, 80) || g.annoSelect <= 0) return echec(2, "no rectangle beside");
    }
    // Made at the slide's start, each shown from there on.
    surDiapo(g, kB);
    const int milieu = g.diapo;
    struct Genre {
        const char* nom;
        const char* code;
    };
    const Genre genres[] = {{"texte", "1"},  {"rectangle", "2"}, {"ovale", "3"}, {"ligne", "4"},
                            {"liaison", "5"}, {"note", "8"},     {"bulle", "9"}};
    std::vector<Objet> table;
    int i = 0;
    for (const Genre& k : genres) {
        if (!deposer("creationAnno", k.code, 100 + 200 * (i % 4), 80 + 180 * (i / 4)) || g.annoSelect <= 0)
            return echec(2, QStringLiteral("no ") + QLatin1String(k.nom));
        ++i;
        const int id = g.annoSelect;
        table.push_back({k.nom,
                         [id](WinGen& w) {
                             const dict::Record* r = dict::aProprietes.find(id);
                             return r && cliquerDans(w, (r->real(4) + r->real(41)) / 2, (r->real(5) + r->real(43)) / 2,
                                                     [&] { return w.annoSelect == id && w.inspecteur.PagePanel1.Value() == 1; });
                         },
                         "EditField1"});
    }
    int fonction = 0;
    orvtest::cadenceDepuisLaPalette(int(std::ceil(300 * z)), int(std::ceil(500 * z)), fonction);
    if (fonction <= 0) return echec(2, "no cadence");
    table.push_back({"fonction",
                     [fonction](WinGen& w) {
                         const dict::Record* f = dict::fProprietes.find(fonction);
                         return f && cliquerDans(w, f->real(20), f->real(21),
                                                 [&] { return w.fonctionSelect == fonction && w.inspecteur.PagePanel1.Value() == 7; });
                     },
                     "EditField19"});
    if (!deposer("creationAnno", "10", 700, 500)) return echec(2, "no post-it");
    const int postit = orvtest::valeurProjet(QStringLiteral("select max(id) from postit")).toInt();
    if (postit <= 0) return echec(2, "no post-it");
    // Its window, which the new note opens, closed: the note stays chosen by its id alone.
    if (WinPostIt::isOpen()) WinPostIt::instance().Close();
    // The keyboard back on the main window, as the user's click on it gives it.
    g.widget()->activateWindow();
    if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(2, "the keyboard is on " + QString::fromStdString(clavierSur()));
    table.push_back({"post-it",
                     [postit](WinGen& w) {
                         // The keyboard given to the main window by a press on the plan's bare corner.
                         if (!clicSur(w.cPlan.widget(), QPoint(w.cPlan.Width() - 40, w.cPlan.Height() - 40)) ||
                             !orvtest::runUntil([&] { return w.inspecteur.PagePanel1.Value() == 5; }, 20s))
                             return false;
                         w.postitSelect[0] = postit;
                         w.cPlan.Refresh();
                         return true;
                     },
                     nullptr});
    if (g.diapo != milieu) return echec(2, "the objects were not all made on the middle slide");

    const auto choisir = [](const char* nom) { return [nom](WinGen&) { return choisirX(nom); }; };
    std::unique_ptr<orvtest::LecteurServi> servi;
    if (lecteur) servi = std::make_unique<orvtest::LecteurServi>();
    // The roads, with the time just before the next page's boundary (playback) and one inside the next page (the
    // ruler).
    const auto routesVers = [&](double frontiere, double suivante) {
        if (lecteur) {
            // The item's path by the names the reader reads, from the bar down.
            const auto lu = [&servi](const char* nom) {
                return [&servi, nom](WinGen&) {
                    QAction* a = app().menuBar().Child(QString::fromLatin1(nom))->action();
                    QStringList chemin;
                    for (QObject* o : a->associatedObjects())
                        if (auto* m = qobject_cast<QMenu*>(o)) {
                            chemin << QStringLiteral("menu ") + m->menuAction()->text().remove(QLatin1Char('&'));
                            break;
                        }
                    chemin << a->text().remove(QLatin1Char('&'));
                    const int avant = servi->dits(QStringLiteral("pressed"));
                    servi->demander(chemin);
                    return orvtest::runUntil([&] { return servi->dits(QStringLiteral("pressed")) > avant || !servi->fautes().isEmpty(); }, 30s) &&
                           servi->fautes().isEmpty();
                };
            };
            return std::vector<Route>{{"a reader's Navigation ▸ next", false, lu("MdiapoSuivante"), 0},
                                      {"a reader's Navigation ▸ previous", false, lu("MdiapoPrec"), 1}};
        }
        return std::vector<Route>{
            {"Maj+→", true, [](WinGen&) { toucheX("shift+Right"); return true; }, 0},
            {"Maj+←", true, [](WinGen&) { toucheX("shift+Left"); return true; }, 1},
            {"Navigation ▸ next", false, choisir("MdiapoSuivante"), 0},
            {"Navigation ▸ previous", false, choisir("MdiapoPrec"), 1},
            {"playback", false,
             [frontiere](WinGen& w) {
                 // Started just before the next page; paused once it has come.
                 app().m->Time(frontiere - 0.15);
                 const int diapo = w.diapo, page = w.SonagrammeEnCours;
                 return choisirX("Mlecture") &&
                        orvtest::runUntil([&] { return w.diapo != diapo || (app().sonnaAffichage && w.SonagrammeEnCours != page); }, 20s) &&
                        choisirX("Mlecture") && orvtest::runUntil([&] { return !w.lecture; }, 20s);
             },
             0},
            // (A press on a slide's bar picks that slide, which Delete then removes: the ruler moves the play head
            // alone.)
            {"the time line's ruler", false,
             [suivante](WinGen& w) {
                 const auto geo = scenario::Geometrie::calculer(w.cScenario.Width(), w.cScenario.Height(),
                                                                w.zoomScenario.value, w.ScrollBar1.Value(), app().dureeMax);
                 return clicSur(w.cScenario.widget(), QPoint(int(std::lround(geo.x(suivante))), 12));
             },
             0},
        };
    };

    Boites boites;
    Relachees relachees;
    // Each object chosen at `depart`, the plan turned by each road to the page `arrivee` gives for its way (0: the
    // next, 1: the previous) and the keys typed: 0, or what a row found wrong.
    const auto parcourir = [&](const std::vector<Route>& routes, const std::vector<Objet>& objetsChoisis, double depart,
                               const std::function<bool(int)>& arrivee) {
        const QString avant = objets();
        const int boitesAvant = int(fw::DialogService::history().size());
        for (const Route& r : routes)
            for (const Objet& o : objetsChoisis) {
                const QString ici = QString::fromUtf8(r.nom) + QStringLiteral(", ") + QLatin1String(o.nom);
                surDiapo(g, depart);
                if (!o.choisir(g)) return echec(3, ici + ": not chosen");
                const int page = g.inspecteur.PagePanel1.Value();
                // The keyboard where the click left it for a key of the plan, else on a field of the object's page.
                if (!r.clavier && o.champ) {
                    auto* champ = dynamic_cast<fw::EditField*>(g.control(QString::fromLatin1(o.champ)));
                    if (!champ || !clicSur(champ->widget()) || !orvtest::runUntil([&] { return champ->hasFocus(); }, 20s))
                        return echec(3, ici + ": its field has not the keyboard");
                }
                if (!orvtest::runUntil(clavierSurGen, 20s))
                    return echec(3, ici + ": the keyboard is on " + QString::fromStdString(clavierSur()));
                if (!r.prendre(g) || !orvtest::runUntil([&] { return arrivee(r.cible); }, 20s))
                    return echec(3, ici + QStringLiteral(": the plan did not turn (slide %1, page %2)").arg(g.diapo).arg(g.SonagrammeEnCours));
                // The page the object was chosen on has gone with it; the slide's page shows the slide reached.
                const int montree = g.inspecteur.PagePanel1.Value();
                if (montree == page && page != 5)
                    return echec(3, ici + QStringLiteral(": the inspector still shows page %1").arg(page));
                if (montree == 5) {
                    auto* nom = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField3")));
                    const QString attendu =
                        orvtest::sqlite3(base(), QStringLiteral("select nom from diapositives where id=%1").arg(g.diapo));
                    if (!nom || nom->Text() != attendu) return echec(3, ici + ": the slide's page shows " + (nom ? nom->Text() : QString()));
                }
                if (!orvtest::runUntil(clavierSurGen, 20s)) return echec(3, ici + ": the keyboard left the main window");
                for (const char* touche : {"Right", "Delete", "7", "Return"})
                    if (!taper(relachees, touche)) return echec(3, ici + ": " + QLatin1String(touche) + " did not come");
                if (!boites.textes.isEmpty()) return echec(3, ici + ": a box: " + boites.textes.join(QLatin1Char('|')));
                if (int(fw::DialogService::history().size()) != boitesAvant) return echec(3, ici + ": a dialog");
                if (objets() != avant) return echec(3, ici + ": the base changed");
            }
        return 0;
    };

    // The slides: from the middle one's start (« Diapositive précédente » from inside a slide goes to its start).
    if (const int code = parcourir(routesVers(kC, kC + 0.5), table, kB,
                                   [&](int sens) { return g.diapo == dict::diapoListe[sens == 0 ? 2 : 0]; }))
        return code;

    // The sonogram, in pages of 5 s: an oval chosen on the second page.
    app()._mEditSona_Action();
    if (!WinSona::isOpen()) return echec(2, "no sonogram window");
    WinSona::instance().StaticText29.setText(QString::number(int(kPageSona)));
    WinSona::instance().PushButton2.Action();
    if (!orvtest::runUntil([&] { return app().SonnaDisponible && !g.dessinSonaEnCours; }, 60s)) return echec(2, "no sonogram");
    app().m->Time(kPageSona + 1.0);
    g.montrerVue(WinGen::Vue::Sonagramme);
    if (!orvtest::runUntil([&] { return app().sonnaAffichage && g.SonagrammeEnCours == 2; }, 20s)) return echec(2, "no sonogram view");
    const auto echelle = [&] { return std::min(g.cSonagramme.Width() / 1024.0, g.cSonagramme.Height() / 768.0); };
    {
        fw::DragItem outil;
        outil.setRawData("creationAnno", "3");
        if (fw::deliverDrop(g.cSonagramme, outil, int(300 * echelle()), int(200 * echelle())) < 0 || g.annoSelect <= 0)
            return echec(2, "no oval on the sonogram");
    }
    const int ovale = g.annoSelect;
    const std::vector<Objet> sona = {
        {"sonogram oval",
         [ovale, echelle](WinGen& w) {
             const dict::Record* r = dict::aProprietes.find(ovale);
             if (!r || w.SonagrammeEnCours != 2) return false;
             const double e = echelle();
             const QPoint p(int(std::lround((r->real(4) + r->real(41)) / 2 * e)), int(std::lround((r->real(5) + r->real(43)) / 2 * e)));
             return clicSur(w.cSonagramme.widget(), p) &&
                    orvtest::runUntil([&] { return w.annoSelect == ovale && w.inspecteur.PagePanel1.Value() == 1; }, 20s);
         },
         "EditField1"}};
    if (const int code = parcourir(routesVers(2 * kPageSona, 2 * kPageSona + 2.5), sona, kPageSona + 1.0,
                                   [&](int sens) { return g.SonagrammeEnCours == (sens == 0 ? 3 : 1); }))
        return code;

    for (const int d : dict::diapoListe)
        annoncerAttendu(QStringLiteral("select count(*) from d%1").arg(d),
                        QString::number(d == milieu ? int(std::size(genres)) : 1));
    annoncerAttendu(QStringLiteral("select count(*) from fonctions"), QStringLiteral("1"));
    annoncerAttendu(QStringLiteral("select count(*) from postit"), QStringLiteral("1"));
    annoncerAttendu(QStringLiteral("select count(*) from sonagramme"), QStringLiteral("1"));
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

class SelectionDeLaPage : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(SelectionDeLaPage, WhatWasChosenOnTheSlideLeftTakesNoKeyAndNoBox)
{
    if (qEnvironmentVariableIsSet("ORVTEST_BUS")) GTEST_SKIP() << "the run without a reader";
    EXPECT_EQ(relireAttendus("selectionDeLaPage", scratch(), scratch() / "Pages.orvalune" / "base", 600s), 6)
        << "the three slides, the function, the post-it and the sonogram";
}

TEST_F(SelectionDeLaPage, PressesLuesOfNavigationLetTheSlidesChoiceGo)
{
    if (!qEnvironmentVariableIsSet("ORVTEST_BUS")) GTEST_SKIP() << "needs an accessibility bus of its own (ORVTEST_BUS)";
    EXPECT_EQ(relireAttendus("selectionDeLaPage", scratch(), scratch() / "Pages.orvalune" / "base", 600s), 6)
        << "the three slides, the function, the post-it and the sonogram";
}

}  // namespace
