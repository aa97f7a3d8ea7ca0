// The function track: one thin bar per musical function whose span reaches into the window, dealt out over
// eight lanes in turn; the selected function drawn last over the whole band with its end handles. Also the bar
// and the selected item's overlay that the annotation track draws the same way.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

namespace scenario {

void barre(Cadre& c, double x1, double x2, double hauteur, double y, const fw::Color& couleur)
{
    // The rectangle shape of that width and height centred on the whole point, as one plain fill (thousands of
    // bars a pass): the rows it covers whole, and across, its ends rounded to the nearest pixel edge, never
    // thinner than a pixel.
    const double largeur = std::abs(x2 - x1);
    if (!(largeur > 0)) return;
    const int cx = px(x1 + (x2 - x1) / 2), cy = px(y);
    const int haut = int(std::ceil(cy - hauteur / 2)), bas = int(std::floor(cy + hauteur / 2));
    const int gauche = int(std::floor(cx - largeur / 2 + 0.5));
    const int droite = std::max(gauche + 1, int(std::floor(cx + largeur / 2 + 0.5)));
    c.g.ForeColor = couleur;
    c.g.FillRect(gauche, haut, droite - gauche, bas - haut);
}

void surimpression(Cadre& c, double y, double yTexte, bool dates, bool noms)
{
    const Surimpression& s = c.sel;
    barre(c, s.centre - s.largeur / 2, s.centre + s.largeur / 2, 21, y, s.couleur);
    const double gauche = s.centre - s.largeur / 2, droite = s.centre + s.largeur / 2;
    if (!etat().sonnaAffichage) {
        auto& p = c.m.poignee;
        if (!p) p = std::make_shared<fw::OvalShape>();
        p->Width = p->Height = 8;
        p->FillColor = dict::kPoigneeRepos;
        p->BorderColor = s.couleur;
        p->Fill = 100;
        p->Border = 100;
        p->BorderWidth = 2;
        c.g.DrawObject(*p, px(gauche), px(y));
        c.g.DrawObject(*p, px(droite), px(y));
    }
    if (dates) {
        c.texteSysteme(12, s.couleur);
        c.ecrireTemps(gauche, gauche, yTexte);
        c.ecrireTemps(droite, droite - 53, yTexte);
    }
    if (noms) {
        c.texteSysteme(12, s.couleur);
        c.g.DrawString(s.nom, px(gauche + 60), px(yTexte));
    }
}

void fonctions(Cadre& c)
{
    const bool dates = c.w.inspecteur.CheckBox13.Value();
    double voie = 52;
    for (std::size_t i = 0; i < dict::fonctionListe.size(); ++i) {
        // Given way before the record is looked up: a yield may take the record away (a delete, a closing).
        fw::loopYield();
        if (i >= dict::fonctionListe.size()) break;
        const int id = dict::fonctionListe[i];
        const dict::Record* R = dict::fProprietes.find(id);
        if (!R) continue;

        // The span: the labelled annotation's, moved to the sound's time for a slide annotation; else its own.
        // An annotation or a slide that is gone (a deleted slide leaves its functions) gives no span.
        double t1 = 0, t2 = 0;
        const int annotation = R->integer(27);
        if (annotation > 0) {
            const dict::Record* A = dict::aProprietes.find(annotation);
            if (!A) continue;
            t1 = A->real(8);
            t2 = A->real(9);
            if (A->integer(26) != -1) {
                const dict::Record* S = dict::dProprietes.find(A->integer(0));
                if (!S) continue;
                t1 += S->real(6);
                t2 += S->real(6);
            }
        } else {
            t1 = R->real(18);
            t2 = R->real(19);
            if (fw::toInt(t1) == -1 || fw::toInt(t2) == -1) continue;
        }
        const double x1 = c.x(t1), x2 = c.x(t2);
        if (!(0 < x2 && x1 < c.geo.W)) continue;

        fw::Color couleur;
        double hauteur = 2;
        if (c.etat.recherche) {
            couleur = c.couleurRecherche(QLatin1Char('f'), id, fw::Color::RGB(255, 0, 0));
            hauteur = 4;
        } else if (annotation > 0) {
            // The kind code read as a colour: black or nearly so.
            couleur = fw::Color::FromInteger(R->integer(3));
        } else if (R->boolean(30)) {
            couleur = c.couleurs.de((*R)[28]);
        } else {
            couleur = dict::fFonctionGlobale[R->integer(31)][2].ColorValue();
        }
        couleur = sansBlanc(couleur);

        if (c.etat.fonctionSelect == id) {
            c.sel = {true, couleur, x2 - x1, x1 + (x2 - x1) / 2, QString()};
        } else {
            barre(c, x1, x2, hauteur, voie, couleur);
            if (dates) {
                c.texteSysteme(12, couleur);
                c.ecrireTemps(x1, x1, voie - 5);
                c.ecrireTemps(x2, x2 - 53, voie - 5);
            }
        }
        voie = voieSuivante(voie, 52);
    }
    if (c.sel.drapeau) surimpression(c, 62, 48, dates, false);
    c.sel.drapeau = false;
}

}  // namespace scenario
