// The press on the time line and the pointer's feedback over it. A press on the ruler moves the play position
// there (or grabs an edge of the time selection); a press on a track selects what lies under the pointer and
// arms the drag of what it grabbed. The press writes nothing; while something plays only the ruler reacts.

#include "mainwindow/scenario/EditionScenario.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/ui/MouseCursor.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace scenario {

Bande bande(int y)
{
    if (y < 25) return Bande::Regle;
    if (y > 25 && y < 50) return Bande::Marqueurs;
    if (y > 50 && y < 75) return Bande::Fonctions;
    if (y > 75 && y < 100) return Bande::Annotations;
    if (y > 100 && y < 125) return Bande::Curseurs;
    if (y > 125) return Bande::Diapos;
    return Bande::Aucune;
}

double arrondiDixieme(double t)
{
    // 12.3 x 10 is 123.00000000000001: without the margin a time on a tenth would move up one.
    return std::ceil(t * 10 - 1e-9) / 10;
}

int arrondiPixels(const Geometrie& g, int x)
{
    const double p = g.largeurZoom / (g.dureeMax / 0.1);
    if (!(p > 0) || !std::isfinite(p)) return x;
    return fw::toInt(std::ceil((x + g.decalage) / p) * p - g.decalage);
}

namespace {

// A boundary takes the pointer within 2 pixels of it, either side...
constexpr double kBordDiapo = 2.0;
// ...but only between two slides at least 10 pixels wide: each of a slide's two boundaries then takes at most 2
// of its pixels, and most of its bar is left for choosing it. Narrower slides are all bar; the user zooms in to
// drag their boundaries.
constexpr double kDiapoBordable = 10.0;

}  // namespace

std::size_t bordDiapo(const Geometrie& g, int X, const std::vector<double>& debuts)
{
    // The last element is the spare one after the last slide.
    const auto n = std::ptrdiff_t(debuts.size()) - 1;
    if (n < 2 || !g.placable()) return 0;
    // Only the starts on either side of the pointer's time can answer: any other start within 2 pixels has one
    // of those within 2 pixels of it, too near for a boundary.
    const auto apres = std::upper_bound(debuts.begin(), debuts.begin() + n, g.temps(X)) - debuts.begin();
    for (const std::ptrdiff_t k : {apres - 1, apres}) {
        if (k < 1 || k >= n) continue;
        const double x = g.x(debuts[std::size_t(k)]);
        if (!(x - kBordDiapo < X && X < x + kBordDiapo)) continue;
        const double suivant = k + 1 < n ? debuts[std::size_t(k + 1)] : g.dureeMax;
        if (std::min(x - g.x(debuts[std::size_t(k - 1)]), g.x(suivant) - x) >= kDiapoBordable) return std::size_t(k);
    }
    return 0;
}

Geometrie geometrie(const WinGen& w)
{
    return Geometrie::calculer(w.cScenario.Width(), w.cScenario.Height(), w.zoomScenario.value, w.ScrollBar1.Value(),
                               etatExiste() ? etat().dureeMax : 0.0);
}

Geometrie geometrieEntiere(const WinGen& w)
{
    Geometrie g = geometrie(w);
    g.decalage = std::trunc(g.decalage);
    return g;
}

}  // namespace scenario

using scenario::Bande;

namespace {

// Presses on the time line so far: an inspector page filled after a press's frame is not filled once another
// press came.
std::uint64_t appuis = 0;

}  // namespace

void WinGen::cScenario_MouseDown(int X, int Y)
{
    ++appuis;
    // A gesture whose commit has not run yet is written first: this press clears its drag state.
    validerDeplacementsScenario();
    suspendreDessinsFond();
    if (!etatExiste()) return;
    AppState& a = etat();
    bool rien = true;
    const scenario::Selection avant = scenario::selection(*this);

    curseurSelect = 0;
    curseurDeplacement[0] = 0;
    marqueur = 0;
    marqueurDeplacement[0] = -1;
    scenarioDiapoRedim[2] = 0;
    diapoClic = 0;
    marqueurClic = 0;
    annoScenarioDrag[0] = 0;
    annoScenarioRedim[0] = 0;
    fonctionScenarioDrag[0] = 0;
    fonctionScenarioRedim[0] = 0;
    audioEditClic = 0;
    outilsSelectionOk = false;
    SetFocus();

    const scenario::Geometrie geo = scenario::geometrie(*this);
    // `selectionSeule`: the press changed nothing the time line shows but what it draws as selected (a press on
    // the slides' track): only that is repainted, not every bar of every track.
    const auto fin = [&](bool selectionSeule = false) {
        if (rien && fonctionSelect == 0 && !a.graphique) gen::setPagePanel1(10);
        fw::Canvas& vue = a.graphique ? cGraphique : cPlan;
        vue.Refresh();
        // What is drawn as selected follows the new frame on screen, in a pass of its own: the frame does not
        // wait for it.
        if (!selectionSeule) cScenario.Refresh();
        else
            for (const QRect& r : scenario::zoneSelection(*this, avant, scenario::selection(*this)))
                cScenario.RefreshRectAfter(vue, r.x(), r.y(), r.width(), r.height());
        gen::selectionChangee();
    };
    if (!a.chargement || !geo.placable()) return fin();

    scenario::Edition& ed = *editionScenario_;
    const bool pistes = !lecture && !a.graphique && PagePanel4.Value() != 1;
    const Bande b = scenario::bande(Y);
    const double D = a.dureeMax, V = geo.largeurZoom;

    if (b == Bande::Regle) {
        finCurseur = false;
        annoSelect = 0;
        if (a.debutFinActive && !lecture) {
            const double tol = 15 * D / V, t = geo.temps(X);
            for (int bord = 0; bord < 2; ++bord) {
                const double borne = a.debutFin[std::size_t(bord)];
                const bool prise = bord == 0 ? (borne <= t && t <= borne + tol) : (borne - tol <= t && t <= borne);
                if (!prise) continue;
                audioEditClic = bord + 1;
                audioeditDeplacement = fw::toInt(std::ceil(X - geo.x(borne)));
                return fin();
            }
        }
        const double T = scenario::arrondiDixieme(geo.temps(X));
        // At T's unit, as the loop set here takes its bounds: a play from the loop's end starts at its start.
        playback::chercher(T);
        const double p = dict::soundPlayerPosition(-1);
        palette.StaticText1.setText(timeDoubleString(p));
        if (!PE && a.video && WinVideo::isOpen()) WinVideo::instance().setPosition(p);
        if (!lecture) a.boucle[0] = a.boucle[1] = T;
        MdiapoEnCours();
        MannoEnCours();
        calculSonagramme(-1, false);
        dict::curseurActuelSuivant(dict::soundPlayerPosition(-1));
        dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
        dict::listeFonctions(a.sonnaAffichage ? 0 : diapo);
        positionCurseur();
        if (a.sonnaAffichage) cSonagramme.Refresh();
        gen::setPagePanel1(0);
        return fin();
    }

    if (!pistes) return fin();

    if (b == Bande::Marqueurs && !dict::marqueurListe.empty()) {
        fonctionSelect = 0;
        annoSelect = 0;
        if (!a.eyeScenario[0]) return fin();
        const double t = geo.temps(X), t20 = geo.temps(X - 20);
        for (const int m : dict::marqueurListe) {
            const dict::Record* r = dict::mProprietes.find(m);
            if (!r || r->real(3) < t20 || r->real(3) > t) continue;
            const int id = r->integer(1);
            marqueur = marqueurClic = marqueurDeplacement[0] = id;
            marqueurDeplacement[1] = fw::toInt(std::ceil(X - geo.x(r->real(3))));
            ed.marqueurDate = r->real(3);
            AffProprMarqueurs(marqueur);
            if (a.lockScenario[0]) cScenario.RefreshRect(0, 25, geo.W, 125);
            rien = false;
            break;
        }
        return fin();
    }

    // A selected bar: its body moves it whole, an edge moves that end. Annotation times count from the current
    // slide's start.
    const auto barre = [&](dict::Record* r, int kDebut, int kFin, double d, std::array<int, 5>& deplace,
                           std::array<int, 4>& redim) {
        if (!r) return;
        const double tL = geo.temps(X - 2) - d, tR = geo.temps(X + 2) - d;
        const double debut = r->real(kDebut), finBarre = r->real(kFin);
        if (debut <= tL && tR <= finBarre) {
            deplace[0] = r->integer(1);
            const int gauche = fw::toInt(geo.x(debut + d));
            deplace[1] = fw::toInt(X - geo.x(debut + d));
            deplace[2] = gauche;
            deplace[3] = fw::toInt(geo.x(finBarre + d)) - gauche;
        } else if ((tL <= debut && debut <= tR) || (tL <= finBarre && finBarre <= tR)) {
            redim[0] = r->integer(1);
            redim[1] = tL <= debut && debut <= tR ? 1 : 2;
            redim[2] = X;
            deplace[0] = 0;
        } else {
            return;
        }
        rien = false;
    };

    if (b == Bande::Fonctions && !dict::fonctionListe.empty() && fonctionSelect > 0 && !a.sonnaAffichage) {
        annoSelect = 0;
        dict::Record* r = dict::fProprietes.find(fonctionSelect);
        if (r) {
            ed.fonctionDebut = r->real(18);
            ed.fonctionFin = r->real(19);
            ed.fonctionDiapo = r->integer(26);
        }
        barre(r, 18, 19, 0.0, fonctionScenarioDrag, fonctionScenarioRedim);
        return fin();
    }
    if (b == Bande::Annotations && !dict::annoListe.empty() && annoSelect > 0 && !a.sonnaAffichage) {
        fonctionSelect = 0;
        dict::Record* r = dict::aProprietes.find(annoSelect);
        if (r) {
            ed.annoDebut = r->real(8);
            ed.annoFin = r->real(9);
        }
        barre(r, 8, 9, debutDiapoEnCours, annoScenarioDrag, annoScenarioRedim);
        return fin();
    }
    if (b == Bande::Curseurs && !dict::curseurListe.empty()) {
        fonctionSelect = 0;
        annoSelect = 0;
        const double tL = geo.temps(X - 2), tR = geo.temps(X + 2), t4 = geo.temps(X - 4);
        for (const int c : dict::curseurListe) {
            const dict::Record* r = dict::cProprietes.find(c);
            if (!r || r->real(2) < tL || r->real(2) > tR) continue;
            curseurDeplacement[0] = curseurSelect = c;
            curseurDeplacement[1] = scenario::arrondiPixels(geo, X);
            ed.curseurDate = r->real(2);
            AffProprCurseur(c);
            rien = false;
            return fin();
        }
        ed.suivantsCurseurs.remplir(dict::curseurListe, dict::cProprietes, 2);
        for (const int c : dict::curseurListe) {
            const dict::Record* r = dict::cProprietes.find(c);
            if (!r || r->real(2) > t4 || t4 > ed.suivantsCurseurs.apres(r->real(2), D)) continue;
            curseurSelect = c;
            AffProprCurseur(c);
            rien = false;
            return fin();
        }
        return fin();
    }
    if (b == Bande::Diapos && !a.sonnaAffichage) {
        fonctionSelect = 0;
        annoSelect = 0;
        // Boundary or bar as the pointer showed it over this pixel, in the pointer's geometry.
        if (const std::size_t bord = scenario::bordDiapo(scenario::geometrieEntiere(*this), X, aDiapoDate)) {
            scenarioDiapoRedim[1] = X;
            scenarioDiapoRedim[2] = aDiapoId[bord];
            if (const dict::Record* r = dict::dProprietes.find(aDiapoId[bord])) ed.diapoDebut = r->real(6);
        } else {
            const double t = geo.temps(X);
            for (std::size_t i = 0; i + 1 < aDiapoDate.size() && aDiapoDate[i] <= t; ++i) diapoClic = aDiapoId[i];
            if (diapoClic > 0) {
                // The slide chosen becomes the current one: the plan, the zoom slider and the inspector then
                // show and edit the same slide.
                const int diapoAvant = diapo;
                allerADiapo(diapoClic);
                // A slide page showing when the slide changed was filled with it as the slide became current.
                // Otherwise the inspector shows the slide once its frame is on screen: filling and painting the
                // page (the first time after an opening, its fonts too) would hold that frame back.
                if (diapo == diapoAvant || inspecteur.PagePanel1.Value() != 5 || pagesTemps.diapoAffichee != diapoClic)
                    cPlan.afterShown([this, choisie = diapoClic, appui = appuis] {
                        if (etatExiste() && appui == appuis) AffProprDiapo(choisie);
                    });
            }
        }
        rien = false;
        return fin(true);
    }
    fin();
}

void WinGen::cScenario_MouseUp(int, int)
{
    reprendreDessinsFond();
    // The gesture is over: it is written now rather than at the timers' next tick.
    validerDeplacementsScenario();
}

void WinGen::cScenario_MouseMove(int X, int Y)
{
    if (!etatExiste()) return;
    const AppState& a = etat();
    const scenario::Geometrie geo = scenario::geometrieEntiere(*this);
    std::shared_ptr<const fw::MouseCursor> forme;
    scenarioDiapoRedim[0] = 0;
    if (geo.placable()) {
        palette.coordonnees.setText(tradWinGen::Tscenario() + QStringLiteral(" : ") +
                                    timeDoubleString(geo.temps(X)));
        const double D = a.dureeMax, V = geo.largeurZoom;
        const Bande b = PagePanel4.Value() == 1 ? Bande::Aucune : scenario::bande(Y);
        const auto barre = [&](const dict::Record* r, int kDebut, int kFin, double d) {
            if (!r) return;
            const double tL = geo.temps(X - 2) - d, tR = geo.temps(X + 2) - d;
            const double debut = r->real(kDebut), fin = r->real(kFin);
            forme = fw::MouseCursor::standardArrow();
            if (debut <= tR && tL <= fin) forme = fw::MouseCursor::handOpen();
            if ((tL <= debut && debut <= tR) || (tL <= fin && fin <= tR)) forme = fw::MouseCursor::arrowEastWest();
        };
        switch (b) {
        case Bande::Marqueurs: {
            const double t = geo.temps(X), t20 = t - 20 * D / V;
            forme = fw::MouseCursor::standardArrow();
            for (const int m : dict::marqueurListe)
                if (const dict::Record* r = dict::mProprietes.find(m); r && t20 <= r->real(3) && r->real(3) <= t) {
                    forme = fw::MouseCursor::arrowEastWest();
                    break;
                }
            break;
        }
        case Bande::Fonctions:
            if (fonctionSelect > 0) barre(dict::fProprietes.find(fonctionSelect), 18, 19, 0.0);
            break;
        case Bande::Annotations:
            if (annoSelect > 0) barre(dict::aProprietes.find(annoSelect), 8, 9, debutDiapoEnCours);
            break;
        case Bande::Curseurs: {
            const double t4 = geo.temps(X - 4), tL = geo.temps(X - 2), tR = geo.temps(X + 2);
            scenario::Suivants& suivants = editionScenario_->suivantsCurseurs;
            suivants.remplir(dict::curseurListe, dict::cProprietes, 2);
            for (const int c : dict::curseurListe)
                if (const dict::Record* r = dict::cProprietes.find(c);
                    r && r->real(2) <= t4 && t4 < suivants.apres(r->real(2), D)) {
                    forme = fw::MouseCursor::fingerPointer();
                    break;
                }
            for (const int c : dict::curseurListe)
                if (const dict::Record* r = dict::cProprietes.find(c); r && tL <= r->real(2) && r->real(2) <= tR) {
                    forme = fw::MouseCursor::arrowEastWest();
                    break;
                }
            break;
        }
        case Bande::Diapos:
            if (const std::size_t bord = scenario::bordDiapo(geo, X, aDiapoDate)) {
                scenarioDiapoRedim[0] = aDiapoId[bord];
                forme = fw::MouseCursor::splitterEastWest();
            } else {
                forme = fw::MouseCursor::fingerPointer();
            }
            break;
        default:
            break;
        }
    }
    cScenario.setMouseCursor(forme ? forme : fw::MouseCursor::standardArrow());
    // The slide a press here would make current, its frame made ready while the pointer rests.
    int survolee = 0;
    if (const scenario::Geometrie g = scenario::geometrie(*this); g.placable() && !lecture && PagePanel4.Value() != 1) {
        const Bande bande = scenario::bande(Y);
        if (bande == Bande::Regle) survolee = playback::diapoAuTemps(*this, scenario::arrondiDixieme(g.temps(X)));
        else if (bande == Bande::Diapos && !a.sonnaAffichage && scenarioDiapoRedim[0] == 0)
            survolee = playback::diapoAuTemps(*this, g.temps(X));
    }
    playback::survolerDiapo(*this, survolee);
}

void WinGen::cScenario_MouseExit()
{
    palette.coordonnees.setText(QString());
    playback::survolerDiapo(*this, 0);
}

void WinGen::brancherEditionScenario()
{
    editionScenario_ = std::make_unique<scenario::Edition>();
    cScenario.MouseMove = [this](int x, int y) { cScenario_MouseMove(x, y); };
    cScenario.MouseExit = [this] { cScenario_MouseExit(); };
    WinGenPalette& p = palette;
    p.tEnrDiapoRedim.Action = [this] { tEnrDiapoRedim_Action(); };
    p.tMarqueurDepla.Action = [this] { tMarqueurDepla_Action(); };
    p.tCurseurDepla.Action = [this] { tCurseurDepla_Action(); };
    p.TdebutFin.Action = [this] { TdebutFin_Action(); };
    p.tannoScenarioDepla.Action = [this] { tannoScenarioDepla_Action(); };
    p.tannoScenarioRedim.Action = [this] { tannoScenarioRedim_Action(); };
    p.tfonctionScenarioDepla.Action = [this] { tfonctionScenarioDepla_Action(); };
    p.tfonctionScenarioRedim.Action = [this] { tfonctionScenarioRedim_Action(); };
}
