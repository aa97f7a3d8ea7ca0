// The drag on the sonogram, while the button is held after a press the canvas kept: one branch chosen by what
// the press grabbed (free-hand stroke, selected annotation, function label or end, cursor box, post-it, media
// item, selection rectangle). Annotations, their points and cursors move as on the plan; here every move also
// keeps the object's time equal to the time under its new horizontal position. Only the model and the view
// change; the commit timers armed by the press or the drag write once the button is up.

#include "mainwindow/sonogram/SonaEdition.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PlanEdition.h"
#include "model/dict.h"
#include "sonogram/PageSonagramme.h"

#include "framework/core/Numbers.h"

namespace {

QString temps(double debut, double fin)
{
    return QStringLiteral(" | ") + WinGen::timeDoubleString(debut) + QStringLiteral(" - ") +
           WinGen::timeDoubleString(fin);
}

// The selected annotation: its body, corner or tail, or its points; then its times from its box, shown after
// the read-out, and the commit timer armed.
void glisserAnnotation(WinGen& w, const planEdition::Appui& p, dict::Record& r, int X, int Y)
{
    const int id = w.annoSelect;
    if (!w.polygoneClick && !w.bezierClick) {
        planEdition::deplacerAnno(w, p, id, r, X, Y);
    } else if (planEdition::deplacerPoints(w, p, id, r, X, Y)) {
        sonagramme::bornesPolygone(r, w.facteurZoom(), etat().SonnaTaillePage, w.cSonagramme.Width(),
                                   w.datesSonaEnCours[0]);
    } else {
        // Points held by Option: the pointer alone.
        w.palette.coordonnees.setText(fw::Str(X) + QLatin1Char('x') + fw::Str(Y));
    }
    r.setValue(8, fw::Variant(sonaEdition::temps(w, r.real(4))));
    r.setValue(9, fw::Variant(sonaEdition::temps(w, r.real(4) + r.real(6))));
    w.palette.coordonnees.setText(w.palette.coordonnees.Text() + temps(r.real(8), r.real(9)));
    w.cSonagramme.Refresh();
    w.cScenario.Refresh();
    commitsPlan::armerAnno(w);
}

// A function's label carries its start (at least 0.2 s before its end); its end handle carries its end (at
// least 0.2 s after its start), 2 units right of the pointer.
void glisserFonction(WinGen& w, dict::Record& f, int X, int Y)
{
    const auto& g = w.fonctionSelectNew;
    if (g[2] == 0) {
        const int u = X - g[0];
        if (sonaEdition::temps(w, u) + 0.2 < f.real(19)) {
            if (!w.alignement[1]) f.setValue(33, fw::Variant(u));
            if (!w.alignement[0]) f.setValue(34, fw::Variant(Y - g[1]));
            f.setValue(18, fw::Variant(sonaEdition::temps(w, f.real(33))));
        }
    } else {
        const double e = sonaEdition::temps(w, X + 2);
        if (f.real(18) + 0.2 < e) f.setValue(19, fw::Variant(e));
    }
    w.palette.coordonnees.setText(fw::Str(X - g[0]) + QLatin1Char('x') + fw::Str(Y - g[1]) +
                                  temps(f.real(18), f.real(19)));
    w.armerCommit(w.palette.tFonctionDeplaPlan, w.fonctionSelect);
    w.cSonagramme.Refresh();
    w.cScenario.Refresh();
}

// A post-it or a media item keeps its grab offset, and its date the time under its new left edge.
template <std::size_t N>
void glisserObjet(WinGen& w, const std::array<int, N>& sel, dict::IdStore<dict::Record>& store, int kx, int kDate,
                  int X, int Y)
{
    dict::Record* r = store.find(sel[0]);
    if (!r) return;
    r->setValue(kx, fw::Variant(X - sel[1]));
    r->setValue(kx + 1, fw::Variant(Y - sel[2]));
    r->setValue(kDate, fw::Variant(sonaEdition::temps(w, r->real(kx))));
    w.cSonagramme.Refresh();
}

}  // namespace

void WinGen::cSonagramme_MouseDrag(int x, int y)
{
    if (!etatExiste() || recherche_.recherche || etat().editionVerrouillee()) return;
    const double z = facteurZoom();
    const int X = fw::toInt(x / z), Y = fw::toInt(y / z);
    planEdition::Appui p{x, y};
    p.sona = true;
    const AppState& a = etat();

    if (dessinMainLibre) {
        planEdition::traitMainLibre(*this, p, X, Y);
        return;
    }
    if (!a.lockScenario[2] && annoSelect > 0 && polygoneEnCours < 1 && bezierEnCours < 1 && curseurRapide == 0) {
        if (dict::Record* r = dict::aProprietes.find(annoSelect)) glisserAnnotation(*this, p, *r, X, Y);
        return;
    }
    if (!a.lockScenario[1] && fonctionSelect > 0 && curseurRapide == 0) {
        if (dict::Record* f = dict::fProprietes.find(fonctionSelect)) glisserFonction(*this, *f, X, Y);
        return;
    }
    if (!a.lockScenario[3] && curseurSelect > 0 && curseurRapide < 3) return planEdition::deplacerCurseur(*this, p, X, Y);
    if (postitSelect[0] > 0) return glisserObjet(*this, postitSelect, dict::nProprietes, 3, 7, X, Y);
    if (multiSelect[0] > 0) return glisserObjet(*this, multiSelect, dict::multiProprietes, 2, 4, X, Y);
    if (outilsSelectionOk && curseurRapide == 0 && polygoneEnCours < 1) {
        outilsSelection[2] = X;
        outilsSelection[3] = Y;
        cSonagramme.Refresh();
    }
}
