// The drag on the time line: the grabbed thing follows the pointer in memory only, its time snapped to a tenth
// of a second and shown in the read-out, and its commit timer is armed; the release writes it. The band is
// chosen anew at every event, so a pointer that leaves the grabbed thing's track leaves it where it was.
// While something plays nothing moves; with the project protected or locked only the ruler reacts, and a
// locked track refuses its own drags. A resized bar keeps its start before its end, and a slide's start stays
// between the end of the previous slide's annotations and the next slide's start.

#include "mainwindow/scenario/EditionScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/ui/Toolbar.h"

#include <algorithm>

using scenario::Bande;

namespace {

// The shortest bar a resize leaves, and the least distance between two slide starts: one tenth of a second.
constexpr double kPas = 0.1;
constexpr double kEps = 1e-9;

// A drag on a track ends a running toolbar search: the field emptied, its focus taken, the filter off.
void finirRecherche(WinGen& w)
{
    const bool filtre = w.recherche_.recherche;
    if (w.recherche_.vue.changerTexte && w.champRecherche() && !w.champRecherche()->Text().isEmpty())
        w.recherche_.vue.changerTexte(QString());
    w.SetFocus();
    w.recherche_.recherche = false;
    w.recherche = false;
    if (filtre && w.recherche_.vue.reconstruireFormes) w.recherche_.vue.reconstruireFormes();
}

}  // namespace

void WinGen::cScenario_MouseDrag(int X, int Y)
{
    if (!etatExiste() || lecture) return;
    AppState& a = etat();
    const scenario::Geometrie geo = scenario::geometrie(*this);
    if (!a.chargement || !geo.placable()) return;
    const int W = geo.W;
    const auto T = [&](double x) { return scenario::arrondiDixieme(geo.temps(x)); };
    const auto etiquette = [&](const QString& nom, double v) {
        palette.coordonnees.setText(nom + QStringLiteral(" : ") + timeDoubleString(scenario::arrondiDixieme(v)));
    };
    const Bande b = scenario::bande(Y);

    if (b == Bande::Regle) {
        std::array<double, 3>& s = a.debutFin;
        const int d = X - audioeditDeplacement;
        if (audioEditClic == 1) {
            if (d >= 0) {
                s[0] = T(d);
                if (s[1] - 1.0 < s[0]) s[0] = s[1] - 1.0;
            } else {
                s[0] = 0;
            }
            etiquette(tradWinGen::TselDebut(), s[0]);
            palette.TdebutFin.Mode = 2;
            cScenario.Refresh();
        } else if (audioEditClic == 2) {
            if (d <= W) {
                // A tenth past the end of the sound is the end itself.
                s[1] = std::min(T(d), a.dureeMax);
                if (s[1] < s[0] + 1.0) s[1] = s[0] + 1.0;
            } else {
                s[1] = a.dureeMax;
            }
            etiquette(tradWinGen::TselFin(), s[1]);
            palette.TdebutFin.Mode = 2;
            cScenario.Refresh();
        } else {
            a.boucle[0] = T(X);
            const double t0 = std::min(a.boucle[0], a.boucle[1]), t1 = std::max(a.boucle[0], a.boucle[1]);
            if (t0 != t1)
                palette.coordonnees.setText(tradWinGen::Tboucle() + QStringLiteral(" : ") +
                                            timeDoubleString(scenario::arrondiDixieme(t0)) + QStringLiteral(" - ") +
                                            timeDoubleString(scenario::arrondiDixieme(t1)));
            cScenario.RefreshRect(0, 0, W, 25);
        }
        return;
    }

    // The tracks change the project: not while it is protected or locked.
    if (!a.protection.isEmpty() || a.editionVerrouillee()) return;

    switch (b) {
    case Bande::Marqueurs: {
        finirRecherche(*this);
        dict::Record* r = marqueurClic > 0 ? dict::mProprietes.find(marqueurClic) : nullptr;
        if (r && !a.lockScenario[0]) {
            const double t = T(X - marqueurDeplacement[1]);
            r->setValue(3, fw::Variant(t));
            palette.tMarqueurDepla.Mode = 2;
            etiquette(tradWinGen::Tmarqueur(), t);
        }
        cScenario.RefreshRect(0, 25, W, 125);
        break;
    }
    case Bande::Fonctions: {
        if (fonctionSelect <= 0 || a.lockScenario[1]) return;
        finirRecherche(*this);
        std::array<int, 5>& F = fonctionScenarioDrag;
        std::array<int, 4>& G = fonctionScenarioRedim;
        dict::Record* r = dict::fProprietes.find(fonctionSelect);
        if (r && F[0] > 0) {
            const int L = X - F[1];
            if (L > 0 && L + F[3] < W) {
                F[2] = scenario::arrondiPixels(geo, L);
                palette.tfonctionScenarioDepla.Mode = 2;
                r->setValue(18, fw::Variant(T(F[2])));
                r->setValue(19, fw::Variant(T(F[2] + F[3])));
                etiquette(tradWinGen::Tfonction(), T(F[2]));
            }
        } else if (r && G[0] > 0 && (G[1] == 1 || G[1] == 2) && 0 < X && X < W) {
            G[2] = scenario::arrondiPixels(geo, X);
            double t = T(G[2]);
            // The start stays before a placed end, the end after the start.
            if (G[1] == 1 && r->real(19) >= 0) t = std::min(t, r->real(19) - kPas);
            if (G[1] == 2) t = std::max(t, r->real(18) + kPas);
            palette.tfonctionScenarioRedim.Mode = 2;
            r->setValue(G[1] == 1 ? 18 : 19, fw::Variant(t));
            etiquette(tradWinGen::Tfonction(), t);
        }
        cScenario.RefreshRect(0, 50, W, 25);
        dict::listeFonctions(diapo);
        cPlan.Refresh();
        break;
    }
    case Bande::Annotations: {
        if (annoSelect <= 0 || a.lockScenario[2]) return;
        finirRecherche(*this);
        std::array<int, 5>& F = annoScenarioDrag;
        std::array<int, 4>& G = annoScenarioRedim;
        dict::Record* r = dict::aProprietes.find(annoSelect);
        const double d = debutDiapoEnCours;
        if (r && (F[0] > 0 || G[0] > 0)) {
            const int A = tailleDebutDiapo(diapo), B = tailleFinDiapo(diapo);
            if (F[0] > 0) {
                const int L = X - F[1];
                if (A <= L && L + F[3] < B) {
                    F[2] = scenario::arrondiPixels(geo, L);
                    palette.tannoScenarioDepla.Mode = 2;
                    r->setValue(8, fw::Variant(T(F[2]) - d));
                    r->setValue(9, fw::Variant(T(F[2] + F[3]) - d));
                    etiquette(tradWinGen::Tannotation(), T(F[2]));
                }
            } else if ((G[1] == 1 || G[1] == 2) && X < B && A <= X) {
                G[2] = scenario::arrondiPixels(geo, X);
                double t = T(G[2]) - d;
                if (G[1] == 1) t = std::min(t, r->real(9) - kPas);
                else t = std::max(t, r->real(8) + kPas);
                palette.tannoScenarioRedim.Mode = 2;
                r->setValue(G[1] == 1 ? 8 : 9, fw::Variant(t));
                etiquette(tradWinGen::Tannotation(), t + d);
            }
        }
        cScenario.RefreshRect(0, 75, W, 25);
        dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
        if (!a.sonnaAffichage) cPlan.Refresh();
        break;
    }
    case Bande::Curseurs: {
        if (curseurDeplacement[0] <= 0 || a.lockScenario[3]) return;
        finirRecherche(*this);
        dict::Record* r = dict::cProprietes.find(curseurSelect);
        if (r && 0 < X && X < W) {
            r->setValue(2, fw::Variant(T(X)));
            palette.tCurseurDepla.Mode = 2;
            cScenario.Refresh();
            cPlan.Refresh();
            etiquette(tradWinGen::Tcurseur(), T(X));
        }
        break;
    }
    case Bande::Diapos: {
        if (scenarioDiapoRedim[2] <= 0 || a.lockScenario[4]) return;
        finirRecherche(*this);
        palette.tEnrDiapoRedim.Mode = 2;
        const int n = fw::toInt(scenarioDiapoRedim[2]);
        dict::Record* r = dict::dProprietes.find(n);
        if (!r) break;
        const int P = positionFinAnnosDiapo(n);
        // The next slide's start, as the table held it at the press.
        double suivant = a.dureeMax;
        for (std::size_t i = 0; i + 1 < aDiapoDate.size(); ++i)
            if (aDiapoId[i] == n) {
                if (i + 2 < aDiapoDate.size()) suivant = aDiapoDate[i + 1];
                break;
            }
        const double t = T(X);
        if (P < X && 0 < X && X < W && t <= suivant - kPas + kEps) {
            r->setValue(6, fw::Variant(t));
            cScenario.RefreshRect(0, 125, W, 25);
            etiquette(tradWinGen::Tdiapositive(), t);
        }
        break;
    }
    default:
        break;
    }
}
