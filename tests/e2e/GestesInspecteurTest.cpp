// The inspector's controls other than the typed fields while playback goes on into the next slide or a command
// makes a new object current, in the program run as main runs it, the mouse and the keys through the X server:
// the slide page's « Couleur de fond » with its colour picker up, its « Image » pop-up open, its « Contraste »
// slider held and its « Image » box pressed, the cursor page's and an annotation's transparency slider held, the
// cursor's date arrows held. Each value goes to the object the page showed as the
// gesture began and nothing to the other, read back from the base with sqlite3 once the program has quit; once
// the gesture ends the page shows the object made current. Then a slide's name typed in part, Ctrl+D, the rest
// typed: Ctrl+Z takes back the rest, then the new slide alone, then the first part. Then a command in the middle
// of a gesture and a key held as one: → held on « Contraste » and Space on « Image » across the next slide, one
// step each on the first slide; « Contraste » pressed, Ctrl+P, the release lost to the page setup, Escape; the
// cursor's date arrows held across Ctrl+Z; a name, then « Contraste » held across Ctrl+Z; the rectangle's
// transparency held across Delete; « Contraste » dragged across Ctrl+D; → held on the plan, moving the rectangle
// chosen there, across Delete. After each, Ctrl+Z and Ctrl+R walk the steps, the base read with sqlite3. Bare and
// under openbox (tests/CMakeLists.txt).

#include "EnfantProgramme.h"
#include "BaseAttendue.h"
#include "EnfantSousX.h"
#include "ImagesDeFond.h"
#include "TourDeTab.h"

#include "support/Enfants.h"
#include "support/ProjectFixtures.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Control.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/UpDownArrows.h"
#include "framework/ui/Gesture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QPageSetupDialog>
#include <QProcess>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace orvtest::x;

// Where the second slide starts, and where playback is started before it: time enough to open a dialog first.
constexpr double kDeuxieme = 6.0;
constexpr double kDepart = 3.0;

fs::path paquet() { return fs::path(qEnvironmentVariable("ORVTEST_DOSSIER").toStdString()) / "Gestes.orvalune"; }

QString valeur(const QString& sql) { return orvtest::valeurProjet(sql); }

// What the base must hold once the program has quit, told to the test on the standard output; the row stops at
// once where the base holds something else already.
bool attendre(const QString& sql, const QString& attendu)
{
    annoncerAttendu(sql, attendu);
    const QString lu = valeur(sql);
    if (lu != attendu) std::fprintf(stderr, "%s gives %s, not %s\n", qPrintable(sql), qPrintable(lu), qPrintable(attendu));
    return lu == attendu;
}

void xdotool(const QStringList& args) { QProcess::execute("xdotool", args); }
void pousserX(QPoint p) { xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "mousedown", "1"}); }
void bougerX(QPoint p) { xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}); }
void lacherX() { xdotool({"mouseup", "1"}); }

struct Projet {
    int diapo = 0, suivante = 0, curseur = 0, rectangle = 0;
};

// The project made from a tone through the start window, a second slide, two background pictures (the first on
// every slide, shown), a cursor and a rectangle on the first slide, the main window in front with the keyboard.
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
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    const double z = g.facteurZoom();
    if (fw::deliverDrop(g.cPlan, outil, int(std::ceil(100 * z)), int(std::ceil(80 * z))) < 0 || g.annoSelect <= 0)
        return echec(2, "no rectangle");
    p.rectangle = g.annoSelect;
    return 0;
}

// The slide page shown on the first slide, as a click on the plan's bare corner shows it, playback stopped at
// the start given.
int pageDiapo(WinGen& g, const Projet& p, double depart, const QString& ici)
{
    app().m->Time(depart);
    g.MdiapoEnCours();
    if (g.diapo != p.diapo) return echec(3, ici + ": not on the first slide");
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40)) ||
        !orvtest::runUntil([&] { return g.inspecteur.PagePanel1.Value() == 5 && g.pagesTemps.diapoAffichee == p.diapo; }, 20s))
        return echec(3, ici + ": the slide page is not shown on the first slide");
    return 0;
}

int jouer(WinGen& g, const QString& ici)
{
    if (!choisirX("Mlecture") || !orvtest::runUntil([&] { return g.lecture; }, 20s)) return echec(3, ici + ": Lecture did not play");
    return 0;
}

int arreter(WinGen& g, const QString& ici)
{
    if (!choisirX("Mstop") || !orvtest::runUntil([&] { return !g.lecture; }, 20s)) return echec(3, ici + ": playback did not stop");
    return 0;
}

bool passee(const WinGen& g, const Projet& p) { return g.diapo != p.diapo; }

// The command of `touches` typed, until the list of its objects has one more.
template <class Liste>
bool nouveauPar(const char* touches, const Liste& liste)
{
    const std::size_t avant = liste.size();
    toucheX(touches);
    return orvtest::runUntil([&] { return liste.size() == avant + 1; }, 20s);
}

// The cursor page shown on the cursor, as a click on it shows it.
int pageCurseur(WinGen& g, const Projet& p, const QString& ici)
{
    app().m->Time(1.0);
    g.MdiapoEnCours();
    g.curseurSelect = p.curseur;
    g.AffProprCurseur(p.curseur);
    if (g.inspecteur.PagePanel1.Value() != 8 || g.pagesTemps.curseurAffiche != p.curseur)
        return echec(3, ici + ": the cursor page is not shown");
    return 0;
}

// After the gesture the page shows the slide made current.
int apres(WinGen& g, const QString& ici)
{
    if (!orvtest::runUntil([&] { return !fw::Gesture::control() && g.pagesTemps.diapoAffichee == g.diapo; }, 20s))
        return echec(3, ici + ": the page does not show the slide made current");
    return 0;
}

// « Couleur de fond » clicked on the first slide's page while playback runs; the colour chosen in the picker
// once playback is on the second slide.
int couleurPendantLecture(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("colour well");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    const QString autre = valeur(QStringLiteral("select couleurFond from diapositives where id=%1").arg(p.suivante));
    if (const int code = jouer(g, ici)) return code;
    bool choisie = false, tot = false;
    const QColor vert(20, 180, 60);
    orvtest::quand([] { return dialogueMontre<QColorDialog>(true) != nullptr; },
                   [&] {
                       tot = passee(g, p);
                       // Playback on into the second slide while the picker is up, then the colour and Return.
                       orvtest::quand([&] { return passee(g, p); },
                                      [&] {
                                          if (auto* d = dialogueMontre<QColorDialog>(true)) d->setCurrentColor(vert);
                                          toucheX("Return");
                                          choisie = true;
                                      },
                                      30s);
                   },
                   30s);
    if (!clicSur(g.control(QStringLiteral("SmartColorWell4"))->widget()))
        return echec(3, ici + ": no well");
    if (!orvtest::runUntil([&] { return choisie && !dialogueMontre(); }, 60s)) return echec(3, ici + ": no colour chosen");
    if (tot) return echec(3, ici + ": playback passed into the next slide before the picker was up");
    if (const int code = apres(g, ici)) return code;
    if (const int code = arreter(g, ici)) return code;
    if (!attendre(QStringLiteral("select couleurFond from diapositives where id=%1").arg(p.diapo),
             fw::Color(vert.red(), vert.green(), vert.blue()).ToText()))
        return echec(4, ici + ": not on the object the gesture began on");
    if (!attendre(QStringLiteral("select couleurFond from diapositives where id=%1").arg(p.suivante), autre))
        return echec(4, ici + ": not on the object the gesture began on");
    return 0;
}

// The « Image » pop-up opened on the first slide's page while playback runs; « bleu » chosen once playback is on
// the second slide.
int imagePendantLecture(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("picture pop-up");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* m = dynamic_cast<fw::PopupMenu*>(g.control(QStringLiteral("PopupMenu4")));
    if (!m || !m->combo()) return echec(3, ici + ": no pop-up");
    QComboBox* c = m->combo();
    if (const int code = jouer(g, ici)) return code;
    if (!clicSur(c)) return echec(3, ici + ": the pop-up takes no click");
    if (!orvtest::runUntil([&] { return c->view()->isVisible() && c->view()->window()->windowHandle() &&
                                        c->view()->window()->windowHandle()->isExposed(); },
                           20s))
        return echec(3, ici + ": the pop-up did not open");
    if (passee(g, p)) return echec(3, ici + ": playback passed into the next slide before the pop-up was open");
    if (!orvtest::runUntil([&] { return passee(g, p); }, 30s)) return echec(3, ici + ": playback did not reach the next slide");
    const int rang = c->findText(QStringLiteral("bleu"));
    if (rang < 0 || !c->view()->isVisible()) return echec(3, ici + ": the pop-up closed or lost its rows");
    QAbstractItemView* v = c->view();
    clicX(pointX(v->viewport(), v->visualRect(v->model()->index(rang, 0)).center()));
    if (!orvtest::runUntil([&] { return !v->isVisible(); }, 20s)) return echec(3, ici + ": the pop-up stays open");
    if (const int code = apres(g, ici)) return code;
    if (const int code = arreter(g, ici)) return code;
    if (!attendre(QStringLiteral("select image from diapositives where id=%1").arg(p.diapo), QStringLiteral("2")))
        return echec(4, ici + ": not on the object the gesture began on");
    if (!attendre(QStringLiteral("select image from diapositives where id=%1").arg(p.suivante), QStringLiteral("1")))
        return echec(4, ici + ": not on the object the gesture began on");
    return 0;
}

// A slider pressed at a fifth of its track and dragged to the middle; `pendant` then makes another object current
// (playback on, Ctrl+D, Ctrl+U) while it is held; dragged on to four fifths and let go.
int curseurTenu(SuperSlider& s, const QString& ici, const std::function<bool()>& pendant, int& dernier)
{
    const auto point = [&s](double f) {
        return pointX(s.widget(), QPoint(int(s.thumbCentre(int(s.Minimum + f * (s.Maximum - s.Minimum)))), s.Height() / 2));
    };
    if (!orvtest::runUntil([&] { return s.widget()->isVisible() && s.isEffectivelyEnabled(); }, 20s))
        return echec(3, ici + ": the slider is not enabled");
    const int avant = s.value;
    pousserX(point(0.2));
    if (!orvtest::runUntil([&] { return s.thumbPressed() && s.value != avant; }, 20s)) return echec(3, ici + ": the slider was not pressed");
    bougerX(point(0.5));
    const int milieu = fw::toInt(s.Minimum + 0.5 * (s.Maximum - s.Minimum));
    orvtest::runUntil([&] { return std::abs(s.value - milieu) <= 2; }, 10s);
    if (!pendant()) {
        lacherX();
        return echec(3, ici + ": nothing was made current while the slider was held");
    }
    bougerX(point(0.8));
    const int loin = fw::toInt(s.Minimum + 0.8 * (s.Maximum - s.Minimum));
    const bool suivi = orvtest::runUntil([&] { return std::abs(s.value - loin) <= 2; }, 10s);
    dernier = s.value;
    lacherX();
    if (!suivi) return echec(3, ici + ": the slider did not follow the drag");
    if (!orvtest::runUntil([&] { return !s.thumbPressed(); }, 20s)) return echec(3, ici + ": the slider was not let go");
    return 0;
}

// « Contraste » held on the first slide's page while playback passes into the second slide, or while Ctrl+D
// makes a new slide.
int contraste(WinGen& g, const Projet& p, bool lecture)
{
    const QString ici = lecture ? QStringLiteral("contrast slider and playback") : QStringLiteral("contrast slider and Ctrl+D");
    if (const int code = pageDiapo(g, p, lecture ? kDepart : 1.0, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!s) return echec(3, ici + ": no slider");
    if (lecture)
        if (const int code = jouer(g, ici)) return code;
    const int pas = app().historiquePosition;
    int dernier = 0, nouvelle = 0;
    QString autre;
    const auto pendant = [&] {
        if (lecture) {
            if (passee(g, p)) return false;
            autre = valeur(QStringLiteral("select contraste from diapositives where id=%1").arg(p.suivante));
            if (!orvtest::runUntil([&] { return passee(g, p); }, 30s)) return false;
            nouvelle = p.suivante;
        } else {
            if (!nouveauPar("ctrl+d", dict::diapoListe)) return false;
            nouvelle = g.diapo;
            autre = valeur(QStringLiteral("select contraste from diapositives where id=%1").arg(nouvelle));
        }
        // The page stays on the slide the press began on.
        return g.pagesTemps.diapoAffichee == p.diapo;
    };
    if (const int code = curseurTenu(*s, ici, pendant, dernier)) return code;
    if (const int code = apres(g, ici)) return code;
    if (lecture)
        if (const int code = arreter(g, ici)) return code;
    if (lecture && (!orvtest::runUntil([&] { return app().historiquePosition != pas; }, 20s) || app().historiquePosition != pas + 1))
        return echec(3, ici + QStringLiteral(": %1 undo steps for one drag").arg(app().historiquePosition - pas));
    if (!attendre(QStringLiteral("select contraste from diapositives where id=%1").arg(p.diapo), QString::number(dernier)))
        return echec(4, ici + ": not on the object the gesture began on");
    if (!attendre(QStringLiteral("select contraste from diapositives where id=%1").arg(nouvelle), autre))
        return echec(4, ici + ": not on the object the gesture began on");
    return 0;
}

// The cursor page's transparency held while Ctrl+U makes a new cursor.
int transparence(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("cursor slider and Ctrl+U");
    if (const int code = pageCurseur(g, p, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider9")));
    if (!s) return echec(3, ici + ": no slider");
    int dernier = 0, nouveau = 0;
    QString autre;
    const auto pendant = [&] {
        if (!nouveauPar("ctrl+u", dict::curseurListe)) return false;
        nouveau = dict::curseurListe.back();
        autre = valeur(QStringLiteral("select transparence from curseur where id=%1").arg(nouveau));
        return g.pagesTemps.curseurAffiche == p.curseur;
    };
    if (const int code = curseurTenu(*s, ici, pendant, dernier)) return code;
    if (!orvtest::runUntil([&] { return !fw::Gesture::control() && g.pagesTemps.curseurAffiche == nouveau; }, 20s))
        return echec(3, ici + ": the page does not show the new cursor");
    if (!attendre(QStringLiteral("select transparence from curseur where id=%1").arg(p.curseur), QString::number(dernier)))
        return echec(4, ici + ": not on the object the gesture began on");
    if (!attendre(QStringLiteral("select transparence from curseur where id=%1").arg(nouveau), autre))
        return echec(4, ici + ": not on the object the gesture began on");
    return 0;
}

// The rectangle on the first slide selected, the page of its « Transparence » (`s`) in front.
int pageTransparence(WinGen& g, const Projet& p, const QString& ici, SuperSlider*& s)
{
    app().m->Time(0.3);
    g.MdiapoEnCours();
    if (g.diapo != p.diapo) return echec(3, ici + ": not on the first slide");
    g.annoSelect = p.rectangle;
    g.AffproprAnnotations(p.rectangle);
    s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider7")));
    if (!s || g.manipulateursAnno.affichee.id != p.rectangle) return echec(3, ici + ": the annotation's pages are not filled");
    gen::setPagePanel1(s->PanelIndex());
    return 0;
}

// The rectangle's transparency held while Ctrl+D makes a new slide current, whose page the command asks for.
int transparenceAnnotation(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("annotation slider and Ctrl+D");
    SuperSlider* s = nullptr;
    if (const int code = pageTransparence(g, p, ici, s)) return code;
    int dernier = 0, nouvelle = 0;
    const auto pendant = [&] {
        if (!nouveauPar("ctrl+d", dict::diapoListe)) return false;
        nouvelle = g.diapo;
        // The page stays on the annotation while the slider is held.
        return g.inspecteur.PagePanel1.Value() == s->PanelIndex() && g.manipulateursAnno.affichee.id == p.rectangle;
    };
    if (const int code = curseurTenu(*s, ici, pendant, dernier)) return code;
    if (!orvtest::runUntil([&] { return !fw::Gesture::control() && g.pagesTemps.diapoAffichee == nouvelle &&
                                        g.inspecteur.PagePanel1.Value() == 5; },
                           20s))
        return echec(3, ici + ": the page does not show the new slide");
    if (!attendre(QStringLiteral("select transparence from d%1 where id=%2").arg(p.diapo).arg(p.rectangle),
                  QString::number(dernier)))
        return echec(4, ici + ": not on the annotation the gesture began on");
    return 0;
}

// The picture's box (« Image ») pressed on the first slide's page while playback runs, let go once playback is on
// the second slide.
int casePendantLecture(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("check box");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* c = dynamic_cast<fw::CheckBox*>(g.control(QStringLiteral("CheckBox18")));
    if (!c || !c->widget()->isVisible()) return echec(3, ici + ": no box");
    const QString colonne = QStringLiteral("select imageVisible from diapositives where id=%1");
    const QString autre = valeur(colonne.arg(p.suivante));
    const bool avant = c->Value();
    if (const int code = jouer(g, ici)) return code;
    pousserX(pointX(c->widget(), QPoint(8, c->Height() / 2)));
    if (!orvtest::runUntil([&] { return fw::Gesture::control() == c; }, 20s)) return echec(3, ici + ": the box was not pressed");
    if (passee(g, p)) return echec(3, ici + ": playback passed into the next slide before the press");
    const bool tenue = orvtest::runUntil([&] { return passee(g, p); }, 30s) && g.pagesTemps.diapoAffichee == p.diapo;
    lacherX();
    if (!tenue) return echec(3, ici + ": the page did not stay on the first slide while the box was held");
    if (!orvtest::runUntil([&] { return c->Value() != avant || g.pagesTemps.diapoAffichee != p.diapo; }, 20s))
        return echec(3, ici + ": the box did not change");
    if (const int code = apres(g, ici)) return code;
    if (const int code = arreter(g, ici)) return code;
    // The box turned over by the click, stored as the base keeps a truth (1 or 0), read with sqlite3 now: the box is
    // turned back after.
    const fs::path base = paquet() / "base";
    const QString ici1 = orvtest::sqlite3(base, colonne.arg(p.diapo)), ici2 = orvtest::sqlite3(base, colonne.arg(p.suivante));
    if (ici1 != (avant ? QStringLiteral("0") : QStringLiteral("1")) || ici2 != autre)
        return echec(4, ici + QStringLiteral(": the first slide holds %1, the second %2 (was %3)").arg(ici1, ici2, autre));
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    if (!clicSur(c->widget(), QPoint(8, c->Height() / 2)) ||
        !orvtest::runUntil([&] { return c->Value() == avant; }, 20s) ||
        orvtest::sqlite3(base, colonne.arg(p.diapo)) != (avant ? QStringLiteral("1") : QStringLiteral("0")))
        return echec(3, ici + ": the box was not turned back");
    return 0;
}

// The cursor page's date arrows held on its seconds while Ctrl+U makes a new cursor.
int flechesCurseur(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("cursor's date arrows and Ctrl+U");
    if (const int code = pageCurseur(g, p, ici)) return code;
    auto* champ = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField421")));
    auto* fleches = dynamic_cast<fw::UpDownArrows*>(g.control(QStringLiteral("UpDownArrows5")));
    if (!champ || !fleches) return echec(3, ici + ": no date field");
    // The seconds chosen, as a click on them chooses them.
    champ->setSelStart(3);
    champ->setSelLength(2);
    const QString date = QStringLiteral("select date from curseur where id=%1");
    const double avant = valeur(date.arg(p.curseur)).toDouble();
    pousserX(milieuX(fleches->upButton()));
    if (!orvtest::runUntil([&] { return valeur(date.arg(p.curseur)).toDouble() > avant; }, 20s)) {
        lacherX();
        return echec(3, ici + ": the arrow stepped nothing");
    }
    const bool fait = nouveauPar("ctrl+u", dict::curseurListe);
    const int nouveau = dict::curseurListe.back();
    const QString autre = valeur(date.arg(nouveau));
    const bool tenue = g.pagesTemps.curseurAffiche == p.curseur;
    // Stepped on while held.
    const double pendant = valeur(date.arg(p.curseur)).toDouble();
    const bool encore = orvtest::runUntil([&] { return valeur(date.arg(p.curseur)).toDouble() > pendant; }, 20s);
    lacherX();
    if (!fait) return echec(3, ici + ": no new cursor");
    if (!tenue || !encore) return echec(3, ici + ": the page did not stay on its cursor while the arrow was held");
    if (!orvtest::runUntil([&] { return !fw::Gesture::control() && g.pagesTemps.curseurAffiche == nouveau; }, 20s))
        return echec(3, ici + ": the page does not show the new cursor");
    // Read with sqlite3, as a number (its text of a real is not the program's).
    const QString lu = orvtest::sqlite3(paquet() / "base", date.arg(nouveau));
    if (lu.toDouble() != autre.toDouble()) return echec(4, ici + QStringLiteral(": the new cursor's date is %1, not %2").arg(lu, autre));
    return 0;
}

// « Ab » typed into the first slide's « Nom », Ctrl+D, « cd », Return: Ctrl+Z takes back « cd », then the new
// slide alone, then « Ab ».
int saisieEtCommande(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("typing and Ctrl+D");
    // Before the slide the Ctrl+D of the slider's row made.
    if (const int code = pageDiapo(g, p, 0.5, ici)) return code;
    auto* champ = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField3")));
    if (!champ || !clicSur(champ->widget()) || !orvtest::runUntil([&] { return champ->hasFocus(); }, 20s))
        return echec(3, ici + ": the field has not the keyboard");
    toucheX("End");
    const QString nom = QStringLiteral("select nom from diapositives where id=%1").arg(p.diapo);
    const QString compte = QStringLiteral("select count(*) from diapositives");
    const QString debut = valeur(nom), diapos = valeur(compte);
    QProcess::execute("xdotool", {"type", "--delay", "120", "Ab"});
    if (!orvtest::runUntil([&] { return valeur(nom) == debut + "Ab"; }, 20s)) return echec(3, ici + ": « Ab » not written");
    toucheX("ctrl+d");
    if (!orvtest::runUntil([&] { return valeur(compte).toInt() == diapos.toInt() + 1; }, 20s)) return echec(3, ici + ": no new slide");
    if (!orvtest::runUntil([&] { return champ->hasFocus(); }, 20s)) return echec(3, ici + ": the keyboard left the field");
    QProcess::execute("xdotool", {"type", "--delay", "120", "cd"});
    if (!orvtest::runUntil([&] { return valeur(nom) == debut + "Abcd"; }, 20s)) return echec(3, ici + ": « cd » not written to the first slide");
    toucheX("Return");
    if (!orvtest::runUntil([&] { return !fw::EditField::typingField(); }, 20s)) return echec(3, ici + ": Return ended nothing");
    // The keyboard on the plan: Ctrl+Z is the Edit menu's.
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40))) return echec(3, ici + ": no plan");
    const struct {
        QString nom, diapos;
    } etapes[] = {{debut + "Ab", QString::number(diapos.toInt() + 1)}, {debut + "Ab", diapos}, {debut, diapos}};
    for (const auto& e : etapes) {
        toucheX("ctrl+z");
        if (!orvtest::runUntil([&] { return valeur(nom) == e.nom && valeur(compte) == e.diapos; }, 20s))
            return echec(3, ici + QStringLiteral(": after Ctrl+Z the name is « %1 » with %2 slides, not « %3 » with %4")
                                      .arg(valeur(nom), valeur(compte), e.nom, e.diapos));
    }
    if (!attendre(nom, debut))
        return echec(4, ici + ": not on the object the gesture began on");
    return 0;
}

// ---- A command in a gesture's middle, and a key held as a gesture.

// Read with sqlite3 from the base as the program left it after its last step.
QString lu(const QString& sql) { return orvtest::sqlite3(paquet() / "base", sql); }

// What the base holds after a key: each column asked, as sqlite3 reads it.
struct Etat {
    const char* touche;
    std::vector<std::pair<QString, QString>> valeurs;
};

// The keys typed in turn on the plan, the base read back with sqlite3 after each.
int parcourir(WinGen& g, const QString& ici, const std::vector<Etat>& etats)
{
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40))) return echec(3, ici + ": no plan");
    for (const Etat& e : etats) {
        toucheX(e.touche);
        const auto tenu = [&] {
            return std::all_of(e.valeurs.begin(), e.valeurs.end(), [](const auto& v) { return lu(v.first) == v.second; });
        };
        if (!orvtest::runUntil(tenu, 20s)) {
            QString vu;
            for (const auto& [sql, attendu] : e.valeurs) vu += QStringLiteral(" %1 gives %2, not %3;").arg(sql, lu(sql), attendu);
            return echec(4, ici + QStringLiteral(" after %1:").arg(QLatin1String(e.touche)) + vu);
        }
    }
    return 0;
}

QPoint surPiste(SuperSlider& s, double f)
{
    return pointX(s.widget(), QPoint(int(s.thumbCentre(int(s.Minimum + f * (s.Maximum - s.Minimum)))), s.Height() / 2));
}

// `s` pressed at `de` of its track and dragged to `a`, held: the base's `colonne` (read with sqlite3) has left
// `avant` for the slider's value, given in `tire`; on a failure the button is let go.
int tirer(SuperSlider& s, double de, double a, const QString& colonne, const QString& avant, const QString& ici, QString& tire)
{
    if (!orvtest::runUntil([&] { return s.widget()->isVisible() && s.isEffectivelyEnabled(); }, 20s))
        return echec(3, ici + ": the slider is not enabled");
    pousserX(surPiste(s, de));
    // The press moves the thumb to where it lands: the move's value is the one after it, not the press's (read
    // first on a busy machine).
    if (!orvtest::runUntil([&] { return s.thumbPressed(); }, 20s)) return echec(3, ici + ": the slider was not pressed");
    orvtest::runPosted();
    const int auPress = s.value;
    bougerX(surPiste(s, a));
    if (!orvtest::runUntil([&] { return s.thumbPressed() && s.value != auPress && lu(colonne) != avant && lu(colonne) == QString::number(s.value); }, 20s)) {
        lacherX();
        return echec(3, ici + QStringLiteral(": the drag wrote nothing (%1, then %2; the slider at %3)").arg(avant, lu(colonne)).arg(s.value));
    }
    tire = lu(colonne);
    return 0;
}

// The gesture over: no control held, the undo steps it took counted from `pas`.
int unPas(const QString& ici, int pas, int attendus)
{
    if (!orvtest::runUntil([] { return !fw::Gesture::control(); }, 20s)) return echec(3, ici + ": the gesture did not end");
    orvtest::runPosted();
    if (app().historiquePosition != pas + attendus)
        return echec(3, ici + QStringLiteral(": %1 undo steps, not %2").arg(app().historiquePosition - pas).arg(attendus));
    return 0;
}

// « Contraste » dragged, Ctrl+D in the middle, dragged on: the part before the command, the command and the part
// after are three steps, undone and redone in that order.
int glisserAutourDeCommande(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("contrast dragged across Ctrl+D");
    if (const int code = pageDiapo(g, p, 1.0, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!s) return echec(3, ici + ": no slider");
    const QString contraste = QStringLiteral("select contraste from diapositives where id=%1").arg(p.diapo);
    const QString compte = QStringLiteral("select count(*) from diapositives");
    const QString avant = lu(contraste), diapos = lu(compte), plus = QString::number(diapos.toInt() + 1);
    const int pas = app().historiquePosition;
    QString milieu;
    if (const int code = tirer(*s, 0.7, 0.6, contraste, avant, ici, milieu)) return code;
    const bool fait = nouveauPar("ctrl+d", dict::diapoListe);
    bougerX(surPiste(*s, 0.1));
    const bool suivi = orvtest::runUntil([&] { return lu(contraste) != milieu && lu(contraste) == QString::number(s->value); }, 20s);
    const QString fin = lu(contraste);
    lacherX();
    if (!fait || !suivi) return echec(3, ici + ": no new slide, or the drag stopped at the command");
    if (const int code = unPas(ici, pas, 3)) return code;
    return parcourir(g, ici,
                     {{"ctrl+z", {{contraste, milieu}, {compte, plus}}},
                      {"ctrl+z", {{contraste, milieu}, {compte, diapos}}},
                      {"ctrl+z", {{contraste, avant}, {compte, diapos}}},
                      {"ctrl+r", {{contraste, milieu}, {compte, diapos}}},
                      {"ctrl+r", {{contraste, milieu}, {compte, plus}}},
                      {"ctrl+r", {{contraste, fin}, {compte, plus}}}});
}

// « Contraste » dragged on the first slide's page while playback passes into the second slide, under a rule of the
// base that caps the contrast at 40: the first slide holds 40, the model too, and once the slider is let go the page
// shows the slide made current, its slider at that slide's contrast as the base holds it.
int contrasteRecrit(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("contrast dragged across playback, capped by the base");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!s) return echec(3, ici + ": no slider");
    const QString contraste = QStringLiteral("select contraste from diapositives where id=%1");
    lu("create trigger plafond after update of contraste on diapositives when new.contraste > 40 begin update "
       "diapositives set contraste=40 where id=new.id; end");
    if (const int code = jouer(g, ici)) return code;
    int dernier = 0;
    const auto pendant = [&] {
        if (!orvtest::runUntil([&] { return passee(g, p); }, 30s)) return false;
        return g.pagesTemps.diapoAffichee == p.diapo;
    };
    const int code = curseurTenu(*s, ici, pendant, dernier);
    // The page follows the plan while playback is still on the second slide (a stop would fill it anew).
    const auto suit = [&] { return !fw::Gesture::control() && g.pagesTemps.diapoAffichee == g.diapo; };
    orvtest::runUntil([&] { return suit() || !g.lecture || g.diapo == p.diapo; }, 20s);
    const bool suivie = suit() && g.diapo != p.diapo;
    const int montree = g.pagesTemps.diapoAffichee, plan = g.diapo;
    const int codeArret = g.lecture ? arreter(g, ici) : 0;
    lu("drop trigger plafond");
    if (code || codeArret) return code ? code : codeArret;
    if (!suivie) return echec(4, ici + QStringLiteral(": the page shows slide %1, the plan %2").arg(montree).arg(plan));
    if (lu(contraste.arg(p.diapo)) != QLatin1String("40"))
        return echec(4, ici + ": the first slide holds " + lu(contraste.arg(p.diapo)));
    if (dict::dProprietes[p.diapo].integer(16) != 40)
        return echec(4, ici + QStringLiteral(": the model holds %1").arg(dict::dProprietes[p.diapo].integer(16)));
    // Shown as the page of the slide on the plan, a moment later too.
    orvtest::runUntil([] { return false; }, 300ms);
    if (g.pagesTemps.diapoAffichee != g.diapo)
        return echec(4, ici + QStringLiteral(": the page shows slide %1, the plan %2").arg(g.pagesTemps.diapoAffichee).arg(g.diapo));
    if (QString::number(s->value) != lu(contraste.arg(g.diapo)))
        return echec(4, ici + QStringLiteral(": the slider at %1, the base %2").arg(s->value).arg(lu(contraste.arg(g.diapo))));
    return 0;
}

// The cursor's date arrows held, Ctrl+Z: what they stepped is a step, undone; they step no more while still held,
// and the release brings nothing back.
int flechesEtAnnulation(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("cursor's date arrows held across Ctrl+Z");
    // The keyboard on the plan, where Ctrl+Z is the Edit menu's.
    if (const int code = pageDiapo(g, p, 1.0, ici)) return code;
    if (const int code = pageCurseur(g, p, ici)) return code;
    auto* champ = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField421")));
    auto* fleches = dynamic_cast<fw::UpDownArrows*>(g.control(QStringLiteral("UpDownArrows5")));
    if (!champ || !fleches) return echec(3, ici + ": no date field");
    champ->setSelStart(3);
    champ->setSelLength(2);
    const QString date = QStringLiteral("select date from curseur where id=%1").arg(p.curseur);
    const QString avant = lu(date);
    const int pas = app().historiquePosition;
    pousserX(milieuX(fleches->upButton()));
    if (!orvtest::runUntil([&] { return lu(date).toDouble() > avant.toDouble() + 1.5; }, 20s)) {
        lacherX();
        return echec(3, ici + QStringLiteral(": the arrow did not step on from %1 (%2)").arg(avant, lu(date)));
    }
    toucheX("ctrl+z");
    const bool annule = orvtest::runUntil([&] { return lu(date) == avant; }, 20s);
    // Held on past a few of its repeats: nothing more reaches the cursor.
    const bool reste = !orvtest::runUntil([&] { return lu(date) != avant; }, 1500ms);
    lacherX();
    if (!annule) return echec(4, ici + QStringLiteral(": Ctrl+Z left the date at %1, not %2").arg(lu(date), avant));
    if (!reste) return echec(4, ici + QStringLiteral(": the arrow stepped on to %1 after Ctrl+Z").arg(lu(date)));
    if (const int code = unPas(ici, pas, 0)) return code;
    if (!orvtest::runUntil([] { return historique::retablirPossible(); }, 5s)) return echec(3, ici + ": nothing to redo");
    toucheX("ctrl+r");
    if (!orvtest::runUntil([&] { return lu(date) != avant; }, 20s)) return echec(4, ici + ": Ctrl+R brought nothing back");
    const QString tenue = lu(date);
    if (tenue.toDouble() <= avant.toDouble()) return echec(4, ici + ": Ctrl+R did not bring the arrows' step back");
    return parcourir(g, ici, {{"ctrl+z", {{date, avant}}}, {"ctrl+r", {{date, tenue}}}});
}

// A name typed and taken as a step, « Contraste » held, Ctrl+Z, let go: Ctrl+Z took back the drag; the release
// brings nothing back, and the next Ctrl+Z takes back the name.
int nomPuisGlisserPuisAnnuler(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("name, contrast held, Ctrl+Z");
    if (const int code = pageDiapo(g, p, 0.5, ici)) return code;
    auto* champ = dynamic_cast<fw::EditField*>(g.control(QStringLiteral("EditField3")));
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!champ || !s || !clicSur(champ->widget()) || !orvtest::runUntil([&] { return champ->hasFocus(); }, 20s))
        return echec(3, ici + ": the field has not the keyboard");
    toucheX("End");
    const QString nom = QStringLiteral("select nom from diapositives where id=%1").arg(p.diapo);
    const QString contraste = QStringLiteral("select contraste from diapositives where id=%1").arg(p.diapo);
    const QString debut = lu(nom), avant = lu(contraste);
    QProcess::execute("xdotool", {"type", "--delay", "120", "A1Q"});
    toucheX("Return");
    if (!orvtest::runUntil([&] { return lu(nom) == debut + "A1Q" && !fw::EditField::typingField(); }, 20s))
        return echec(3, ici + ": « A1Q » not written");
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40)) || g.pagesTemps.diapoAffichee != p.diapo)
        return echec(3, ici + ": the plan did not take the keyboard");
    const int pas = app().historiquePosition;
    QString tire;
    if (const int code = tirer(*s, 0.4, 0.9, contraste, avant, ici, tire)) return code;
    toucheX("ctrl+z");
    const bool annule = orvtest::runUntil([&] { return lu(contraste) == avant && lu(nom) == debut + "A1Q"; }, 20s);
    lacherX();
    if (!annule)
        return echec(4, ici + QStringLiteral(": after Ctrl+Z the contrast is %1 (%2 before the drag, %3 dragged), the name « %4 »")
                                  .arg(lu(contraste), avant, tire, lu(nom)) + QString::fromStdString(clavierSur()) + QStringLiteral(" pas %1 %2 %3").arg(pas).arg(app().historiquePosition).arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-"));
    if (const int code = unPas(ici, pas, 0)) return code;
    return parcourir(g, ici,
                     {{"ctrl+z", {{nom, debut}, {contraste, avant}}},
                      {"ctrl+r", {{nom, debut + "A1Q"}, {contraste, avant}}},
                      {"ctrl+r", {{nom, debut + "A1Q"}, {contraste, tire}}}});
}

// → held on « Contraste » while playback crosses into the second slide: the first slide steps, the second keeps
// its value, one step for the hold; then the page shows the second slide.
int toucheTenueSurContraste(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("→ held on the contrast");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!s) return echec(3, ici + ": no slider");
    g.SetFocus();
    if (!tabJusqua(s->widget())) return echec(3, ici + ": no Tab reaches the slider");
    const QString contraste = QStringLiteral("select contraste from diapositives where id=%1");
    // Room on the track for the hold's steps.
    toucheX("Home");
    if (!orvtest::runUntil([&] { return lu(contraste.arg(p.diapo)) == QString::number(s->Minimum); }, 20s))
        return echec(3, ici + ": Home did not move the slider");
    const QString avant = lu(contraste.arg(p.diapo)), autre = lu(contraste.arg(p.suivante));
    const int pas = app().historiquePosition;
    if (const int code = jouer(g, ici)) return code;
    if (QApplication::focusWidget() != s->widget() && !tabJusqua(s->widget()))
        return echec(3, ici + ": the keyboard left the slider");
    QProcess::execute("xdotool", {"keydown", "Right"});
    const bool tot = passee(g, p);
    const bool passe = orvtest::runUntil([&] { return passee(g, p); }, 30s);
    // Held on into the second slide a little.
    const QString auPassage = lu(contraste.arg(p.diapo));
    orvtest::runUntil([&] { return lu(contraste.arg(p.diapo)).toInt() > auPassage.toInt() + 3; }, 5s);
    const bool tenue = g.pagesTemps.diapoAffichee == p.diapo;
    QProcess::execute("xdotool", {"keyup", "Right"});
    if (tot || !passe) return echec(3, ici + ": playback did not cross into the second slide during the hold");
    if (!tenue) return echec(3, ici + ": the page left the first slide while the key was held");
    if (const int code = unPas(ici, pas, 1)) return code;
    if (const int code = apres(g, ici)) return code;
    if (const int code = arreter(g, ici)) return code;
    if (lu(contraste.arg(p.diapo)).toInt() <= avant.toInt()) return echec(4, ici + ": the first slide did not step");
    if (lu(contraste.arg(p.suivante)) != autre)
        return echec(4, ici + QStringLiteral(": the second slide went %1 → %2").arg(autre, lu(contraste.arg(p.suivante))));
    return 0;
}

// « Contraste » pressed, Ctrl+P: the page setup takes the release, Escape closes it; with no move of the pointer
// the page then follows playback into the second slide.
int pressionSansRelachement(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("contrast pressed, Ctrl+P, Escape");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* s = dynamic_cast<SuperSlider*>(g.control(QStringLiteral("SuperSlider13")));
    if (!s) return echec(3, ici + ": no slider");
    if (const int code = jouer(g, ici)) return code;
    pousserX(surPiste(*s, 0.5));
    if (!orvtest::runUntil([&] { return s->thumbPressed(); }, 20s)) {
        lacherX();
        return echec(3, ici + ": the slider was not pressed");
    }
    bool ferme = false;
    orvtest::quand([] { return dialogueMontre<QPageSetupDialog>(true) != nullptr; },
                   [&] {
                       lacherX();
                       orvtest::quand([&] { return passee(g, p); },
                                      [&] {
                                          toucheX("Escape");
                                          ferme = true;
                                      },
                                      30s);
                   },
                   30s);
    toucheX("ctrl+p");
    if (!orvtest::runUntil([&] { return ferme && !dialogueMontre(); }, 60s)) return echec(3, ici + ": the page setup did not come and go");
    // Within a moment, with no move: the old road waited for the pointer's next move.
    if (!orvtest::runUntil([&] { return !fw::Gesture::control() && g.pagesTemps.diapoAffichee == g.diapo; }, 3s))
        return echec(4, ici + ": the page stays on the first slide after playback moved on");
    return arreter(g, ici);
}

// The rectangle's « Transparence » held, Delete: the drag is a step, then the delete; Ctrl+Z brings the rectangle
// back with the dragged value, then the value before the drag.
int glisserPuisSupprimer(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("annotation slider held across Delete");
    SuperSlider* s = nullptr;
    if (const int code = pageTransparence(g, p, ici, s)) return code;
    // The keyboard on the window, whose Delete removes the selection.
    g.SetFocus();
    const QString transparence = QStringLiteral("select transparence from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    const QString compte = QStringLiteral("select count(*) from d%1 where id=%2").arg(p.diapo).arg(p.rectangle);
    const QString avant = lu(transparence);
    const int pas = app().historiquePosition;
    QString tire;
    if (const int code = tirer(*s, 0.3, 0.7, transparence, avant, ici, tire)) return code;
    toucheX("Delete");
    const bool supprime = orvtest::runUntil([&] { return lu(compte) == "0"; }, 20s);
    lacherX();
    if (!supprime) return echec(3, ici + ": Delete removed nothing");
    if (const int code = unPas(ici, pas, 2)) return code;
    return parcourir(g, ici,
                     {{"ctrl+z", {{compte, "1"}, {transparence, tire}}},
                      {"ctrl+z", {{compte, "1"}, {transparence, avant}}},
                      {"ctrl+r", {{compte, "1"}, {transparence, tire}}},
                      {"ctrl+r", {{compte, "0"}}}});
}

// Space held on the first slide's « Image » box while playback crosses into the second slide: the box turns over
// once, on the first slide, one step; the second slide keeps its own.
int espaceTenuSurLaCase(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("Space held on the picture's box");
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    auto* c = dynamic_cast<fw::CheckBox*>(g.control(QStringLiteral("CheckBox18")));
    if (!c) return echec(3, ici + ": no box");
    g.SetFocus();
    if (!tabJusqua(c->widget())) return echec(3, ici + ": no Tab reaches the box");
    const QString colonne = QStringLiteral("select imageVisible from diapositives where id=%1");
    const QString avant = lu(colonne.arg(p.diapo)), autre = lu(colonne.arg(p.suivante));
    const int pas = app().historiquePosition;
    if (const int code = jouer(g, ici)) return code;
    if (QApplication::focusWidget() != c->widget() && !tabJusqua(c->widget())) return echec(3, ici + ": the keyboard left the box");
    QProcess::execute("xdotool", {"keydown", "space"});
    const bool tot = passee(g, p);
    const bool passe = orvtest::runUntil([&] { return passee(g, p); }, 30s);
    // Held on past the server's first repeats.
    orvtest::runUntil([] { return false; }, 1s);
    const bool tenue = g.pagesTemps.diapoAffichee == p.diapo;
    QProcess::execute("xdotool", {"keyup", "space"});
    if (tot || !passe) return echec(3, ici + ": playback did not cross into the second slide during the hold");
    if (!tenue) return echec(3, ici + ": the page left the first slide while the key was held");
    if (const int code = unPas(ici, pas, 1)) return code;
    if (const int code = apres(g, ici)) return code;
    if (const int code = arreter(g, ici)) return code;
    // A truth the base keeps as 1 or 0, or as the text the project was made with.
    const auto vrai = [](const QString& v) { return v == "1" || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; };
    if (vrai(lu(colonne.arg(p.diapo))) == vrai(avant))
        return echec(4, ici + QStringLiteral(": the first slide's box went %1 → %2, turned over an even number of times")
                                  .arg(avant, lu(colonne.arg(p.diapo))));
    if (vrai(lu(colonne.arg(p.suivante))) != vrai(autre)) return echec(4, ici + ": the second slide's box turned over");
    // Turned back by a click: the contrast is worked only while the picture shows.
    if (const int code = pageDiapo(g, p, kDepart, ici)) return code;
    const QString tournee = lu(colonne.arg(p.diapo));
    if (!clicSur(c->widget(), QPoint(8, c->Height() / 2)) || !orvtest::runUntil([&] { return lu(colonne.arg(p.diapo)) != tournee; }, 20s))
        return echec(3, ici + ": the box was not turned back");
    return 0;
}

// The base as sqlite3 dumps it, but the rows of the slide's annotations table `table`.
QString resteDeLaBase(const QString& table)
{
    QStringList l = orvtest::sqlite3(paquet() / "base", QStringLiteral(".dump")).split('\n');
    l.removeIf([&](const QString& x) {
        return x.startsWith(QStringLiteral("INSERT INTO %1 ").arg(table)) || x.startsWith(QStringLiteral("INSERT INTO \"%1\" ").arg(table));
    });
    return l.join('\n');
}

// → held down through the server until the selection's x (read by `x`, `avant` before) has moved some steps: 0, or
// the failure said, the key let go.
int tenirDroite(const QString& ici, const QString& x, const QString& avant)
{
    xdotool({"keydown", "Right"});
    if (orvtest::runUntil([&] { return lu(x).toInt() >= avant.toInt() + 6; }, 20s)) return 0;
    xdotool({"keyup", "Right"});
    return echec(3, ici + QStringLiteral(": → moved nothing (x %1, then %2)").arg(avant, lu(x)));
}

// The rectangle chosen on the plan by a click, → held (it moves at each repeat), Delete, held on, let go: the
// moves are a step, the delete its own, and no repeat after it moves anything else; Ctrl+Z brings the rectangle
// back where the moves left it, then where it was, Ctrl+R walks forth again and Ctrl+Z back.
int flechePlanPuisSupprimer(WinGen& g, const Projet& p)
{
    const QString ici = QStringLiteral("→ held on the plan across Delete");
    app().m->Time(1.0);
    g.MdiapoEnCours();
    if (g.diapo != p.diapo) return echec(3, ici + ": not on the first slide");
    const double z = g.facteurZoom();
    if (!clicSur(g.cPlan.widget(), QPoint(int(std::ceil(100 * z)) + 4, int(std::ceil(80 * z)) + 4)) ||
        !orvtest::runUntil([&] { return g.annoSelect == p.rectangle && !fw::Gesture::control(); }, 20s))
        return echec(3, ici + ": the click did not choose the rectangle");
    const QString table = QStringLiteral("d%1").arg(p.diapo);
    const QString x = QStringLiteral("select x from %1 where id=%2").arg(table).arg(p.rectangle);
    const QString compte = QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(p.rectangle);
    const QString avant = lu(x);
    const int pas = app().historiquePosition;
    if (const int e = tenirDroite(ici, x, avant)) return e;
    toucheX("Delete");
    const bool supprime = orvtest::runUntil([&] { return lu(compte) == "0"; }, 20s);
    const QString reste = resteDeLaBase(table);
    // Held on past the server's repeats.
    const bool bouge = orvtest::runUntil([&] { return resteDeLaBase(table) != reste; }, 1500ms);
    xdotool({"keyup", "Right"});
    if (!supprime) return echec(3, ici + ": Delete deleted nothing");
    if (bouge || resteDeLaBase(table) != reste) {
        const QStringList a = reste.split('\n'), b = resteDeLaBase(table).split('\n');
        QStringList d;
        for (const QString& l : b)
            if (!a.contains(l)) d << l;
        for (const QString& l : a)
            if (!b.contains(l)) d << "was " + l;
        return echec(4, ici + ": a repeat after Delete changed another object: " + d.join(" | "));
    }
    if (const int code = unPas(ici, pas, 2)) return code;
    if (!clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40))) return echec(3, ici + ": no plan");
    toucheX("ctrl+z");
    if (!orvtest::runUntil([&] { return lu(compte) == "1"; }, 20s)) return echec(4, ici + ": Ctrl+Z did not bring the rectangle back");
    const QString deplace = lu(x);
    if (deplace.toInt() <= avant.toInt())
        return echec(4, ici + QStringLiteral(": Ctrl+Z brought the rectangle back at %1, not where the moves left it").arg(deplace));
    return parcourir(g, ici,
                     {{"ctrl+z", {{compte, "1"}, {x, avant}}},
                      {"ctrl+r", {{compte, "1"}, {x, deplace}}},
                      {"ctrl+r", {{compte, "0"}}},
                      {"ctrl+z", {{compte, "1"}, {x, deplace}}},
                      {"ctrl+z", {{compte, "1"}, {x, avant}}}});
}

// A bare place of the inspector's page (no control of its own there), in the panel's coordinates.
QPoint videInspecteur(WinGen& g)
{
    QWidget* panneau = g.inspecteur.PagePanel1.widget();
    for (int y = panneau->height() - 6; y > 0; y -= 7)
        for (int x = panneau->width() - 6; x > 0; x -= 7) {
            const QWidget* a = panneau->childAt(x, y);
            while (a && !fw::Control::fromWidget(a)) a = a->parentWidget();
            if (!a || fw::Control::fromWidget(a) == &g.inspecteur.PagePanel1) return {x, y};
        }
    return {-1, -1};
}

// The rectangle chosen on the plan, → held (it moves at each repeat), a press elsewhere (another annotation, the
// plan's bare corner, the inspector's page), held on, let go: the moves are one step before the press, and no
// repeat after it moves anything, the object the click chose included; Ctrl+Z brings the rectangle back.
int flechePlanPuisClic(WinGen& g, const Projet& p)
{
    app().m->Time(1.0);
    g.MdiapoEnCours();
    if (g.diapo != p.diapo) return echec(3, "→ held then a click: not on the first slide");
    const double z = g.facteurZoom();
    const auto surPlan = [&](int x, int y) { return QPoint(int(std::ceil(x * z)) + 4, int(std::ceil(y * z)) + 4); };
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    if (fw::deliverDrop(g.cPlan, outil, int(std::ceil(260 * z)), int(std::ceil(200 * z))) < 0 || g.annoSelect <= 0 ||
        g.annoSelect == p.rectangle)
        return echec(3, "→ held then a click: no second rectangle");
    const QString table = QStringLiteral("d%1").arg(p.diapo);
    const QString x = QStringLiteral("select x from %1 where id=%2").arg(table).arg(p.rectangle);
    const QString lignes = QStringLiteral("select id, x, y from %1 order by id").arg(table);
    const struct {
        const char* ici;
        std::function<bool()> clic;
    } cas[] = {
        {"→ held on the plan, a click on another annotation", [&] { return clicSur(g.cPlan.widget(), surPlan(260, 200)); }},
        {"→ held on the plan, a click on its bare corner",
         [&] { return clicSur(g.cPlan.widget(), QPoint(g.cPlan.Width() - 40, g.cPlan.Height() - 40)); }},
        {"→ held on the plan, a click on the inspector",
         [&] {
             const QPoint vide = videInspecteur(g);
             return vide.x() >= 0 && clicSur(g.inspecteur.PagePanel1.widget(), vide);
         }},
    };
    for (const auto& c : cas) {
        const QString ici = QString::fromUtf8(c.ici);
        if (!clicSur(g.cPlan.widget(), surPlan(100, 80)) ||
            !orvtest::runUntil([&] { return g.annoSelect == p.rectangle && !fw::Gesture::control(); }, 20s))
            return echec(3, ici + ": the click did not choose the rectangle");
        const QString avant = lu(x);
        const int pas = app().historiquePosition;
        if (const int e = tenirDroite(ici, x, avant)) return e;
        const bool clique = c.clic();
        const bool pris = clique && orvtest::runUntil([&] { return app().historiquePosition == pas + 1; }, 20s);
        const QString apres = lu(lignes);
        // Held on past the server's repeats.
        const bool bouge = orvtest::runUntil([&] { return lu(lignes) != apres; }, 1500ms);
        xdotool({"keyup", "Right"});
        if (!clique) return echec(3, ici + ": no place to click");
        if (bouge || lu(lignes) != apres)
            return echec(4, ici + QStringLiteral(": a repeat after the click moved an object (%1, then %2)")
                                      .arg(QString(apres).replace('\n', ' '), lu(lignes).replace('\n', ' ')));
        if (!pris) return echec(4, ici + ": the click did not end the moves as their own step");
        if (const int code = unPas(ici, pas, 1)) return code;
        const QString deplace = lu(x);
        if (const int code = parcourir(g, ici, {{"ctrl+z", {{x, avant}}}, {"ctrl+r", {{x, deplace}}}, {"ctrl+z", {{x, avant}}}}))
            return code;
    }
    return 0;
}

ORVTEST_ENFANT(gestesEtCommandes)
{
    const orvtest::EnfantProgramme programme;
    Projet p;
    if (const int code = preparer(p)) return code;
    WinGen& g = WinGen::instance();
    for (const std::function<int()>& rangee : std::initializer_list<std::function<int()>>{
             [&] { return flechePlanPuisSupprimer(g, p); },
             [&] { return flechePlanPuisClic(g, p); },
             [&] { return flechesEtAnnulation(g, p); },
             [&] { return toucheTenueSurContraste(g, p); },
             [&] { return pressionSansRelachement(g, p); },
             [&] { return nomPuisGlisserPuisAnnuler(g, p); },
             [&] { return espaceTenuSurLaCase(g, p); },
             [&] { return glisserPuisSupprimer(g, p); },
             [&] { return glisserAutourDeCommande(g, p); },
         })
        if (const int code = rangee()) return code;
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

ORVTEST_ENFANT(gestesInspecteur)
{
    const orvtest::EnfantProgramme programme;
    Projet p;
    if (const int code = preparer(p)) return code;
    WinGen& g = WinGen::instance();
    for (const std::function<int()>& rangee : std::initializer_list<std::function<int()>>{
             [&] { return couleurPendantLecture(g, p); },
             [&] { return imagePendantLecture(g, p); },
             [&] { return contraste(g, p, true); },
             [&] { return contrasteRecrit(g, p); },
             [&] { return transparence(g, p); },
             [&] { return flechesCurseur(g, p); },
             [&] { return casePendantLecture(g, p); },
             [&] { return contraste(g, p, false); },
             [&] { return saisieEtCommande(g, p); },
             [&] { return transparenceAnnotation(g, p); },
         })
        if (const int code = rangee()) return code;
    return orvtest::jusquALaFin([] {
        if (!choisirX("FileQuit")) QCoreApplication::exit(5);
    });
}

class GestesInspecteur : public orvtest::ProgrammeTest {
protected:
    void SetUp() override
    {
        orvtest::ProgrammeTest::SetUp();
        if (HasFatalFailure()) return;
        if (!sousX() || !outil("xdotool") || !outil("sqlite3")) GTEST_SKIP() << "needs an X server, xdotool and sqlite3";
    }
};

TEST_F(GestesInspecteur, EachControlWritesTheObjectItsPageShowedAsTheGestureBegan)
{
    EXPECT_EQ(relireAttendus("gestesInspecteur", scratch(), scratch() / "Gestes.orvalune" / "base", 300s), 12)
        << "the value and the other object's for five rows, the typed name, the annotation's";
}

TEST_F(GestesInspecteur, ACommandInAGestureEndsItAsItsOwnStepAndAHeldKeyIsOneGesture)
{
    EXPECT_EQ(relireAttendus("gestesEtCommandes", scratch(), scratch() / "Gestes.orvalune" / "base", 300s), 0);
}

}  // namespace
