// The lock and display switches of the time line's track heads (see EntetePistes.h), and their presses.

#include "mainwindow/scenario/EntetePistes.h"

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "mainwindow/WinGen.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"

#include "framework/db/Database.h"

namespace pistes {

namespace {

QString texteBool(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The setting's row, committed at once (a project without the row gets it, so that the next opening finds it),
// then read back: what the switch shows is what the base keeps (refused, as it was; rewritten, as rewritten).
QString ecrire(int ligne, const QString& valeur)
{
    AppState& a = etat();
    if (!a.dbProjet) return valeur;
    return projet::ecrireEtRelire(*a.dbProjet, ligne, valeur, QStringLiteral("(WinGen.pistes) info %1").arg(ligne));
}

bool basculer(int k, int ligne)
{
    bool& montre = etat().eyeScenario[std::size_t(k)];
    montre = projet::lectureDrapeau(ecrire(ligne, texteBool(!montre)));
    return montre;
}

}  // namespace

void basculerVerrou(int k)
{
    if (k < 0 || k > 4) return;
    bool& verrou = etat().lockScenario[std::size_t(k)];
    verrou = projet::lectureDrapeau(ecrire(64 + k, texteBool(!verrou)));
    WinGen& w = WinGen::instance();
    fw::Canvas* const verrous[] = {&w.Canvas2, &w.Canvas3, &w.Canvas4, &w.Canvas5, &w.Canvas6};
    verrous[k]->Refresh();
    w.cScenario.Refresh();
    w.positionCurseur();
}

void basculerMarqueurs()
{
    basculer(0, 69);
    WinGen& w = WinGen::instance();
    w.Canvas24.Refresh();
    w.cScenario.Refresh();
}

void basculerFonctions()
{
    AppState& a = etat();
    bool& montrees = a.eyeScenario[1];
    if (!montrees) {
        montrees = projet::lectureDrapeau(ecrire(15, texteBool(true)));
    } else if (a.eyeFct == 0) {
        a.eyeFct = 1;  // without labels; the row keeps "true"
    } else if (a.eyeFct == 1) {
        // Kept shown by the base: still without labels.
        montrees = projet::lectureDrapeau(ecrire(15, texteBool(false)));
        if (!montrees) a.eyeFct = 0;
    } else {
        return;
    }
    WinGen& w = WinGen::instance();
    // The slide shown again although it did not change, so that its functions follow.
    w.diapoFonction = true;
    w.MdiapoEnCours();
    w.Canvas25.Refresh();
    w.repeindreVue();
    w.cScenario.Refresh();
}

void basculerAnnotations()
{
    AppState& a = etat();
    if (a.eyeAnno < 0 || a.eyeAnno > 3) return;
    // As the opening reads the row.
    a.eyeAnno = projet::lectureEntier(ecrire(12, QString::number((a.eyeAnno + 1) % 4)));
    WinGen& w = WinGen::instance();
    dict::listeAnno(dict::soundPlayerPosition(-1), w.diapo, -1);
    w.Canvas26.Refresh();
    w.repeindreVue();
    w.cScenario.Refresh();
}

void basculerCurseurs()
{
    basculer(3, 14);
    WinGen& w = WinGen::instance();
    w.Canvas27.Refresh();
    w.redessincPlan = true;
    w.cPlan.Refresh();
    w.cScenario.Refresh();
}

void basculerImages()
{
    AppState& a = etat();
    const bool montrees = basculer(4, 10);
    WinGen& w = WinGen::instance();
    // Every slide's background is made again, under the new flag, when it is next shown: also those of a press
    // in the sonogram view, which would otherwise show the old state once the slides are back.
    cachesProjet().imageFond.clear();
    if (!a.sonnaAffichage) {
        if (!w.PE) w.cPlan.setBackdrop(montrees ? cachesProjet().imageFond[w.diapo] : nullptr);
        w.redessincPlan = true;
        w.cPlan.Refresh();
    } else if (montrees) {
        // The page at the play time set again as new, so that its picture is the backdrop once more.
        w.SonagrammeEnCours = -1;
        w.calculSonagramme(-1, false);
    } else {
        w.cSonagramme.setBackdrop(nullptr);
        w.cSonagramme.Refresh();
    }
    w.Canvas7.Refresh();
}

}  // namespace pistes

void WinGen::brancherEntetePistes()
{
    fw::Canvas* const verrous[] = {&Canvas2, &Canvas3, &Canvas4, &Canvas5, &Canvas6};
    for (int k = 0; k < 5; ++k)
        verrous[k]->MouseDown = [k](int, int) {
            pistes::basculerVerrou(k);
            return false;
        };
    const auto appui = [](void (*basculer)()) {
        return [basculer](int, int) {
            basculer();
            return false;
        };
    };
    Canvas24.MouseDown = appui(&pistes::basculerMarqueurs);
    Canvas25.MouseDown = appui(&pistes::basculerFonctions);
    Canvas26.MouseDown = appui(&pistes::basculerAnnotations);
    Canvas27.MouseDown = appui(&pistes::basculerCurseurs);
    Canvas7.MouseDown = appui(&pistes::basculerImages);
}
