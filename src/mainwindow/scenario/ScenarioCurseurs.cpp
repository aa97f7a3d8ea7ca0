// The cursor track: each cursor as a segment from its start to the next later cursor's start, with a mark at its
// start that tells aligned (square), interpolated (circle) or plain (bar), and on request its start time. It
// leaves the pen 2 high for the border.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

namespace scenario {

void curseurs(Cadre& c)
{
    if (dict::curseurListe.empty()) return;
    fw::Graphics& g = c.g;
    const bool dates = c.w.inspecteur.CheckBox51.Value();
    Suivants& suivants = c.m.suivantsCurseurs;
    suivants.remplir(dict::curseurListe, dict::cProprietes, 2);

    for (std::size_t i = 0; i < dict::curseurListe.size(); ++i) {
        // Given way before the record is looked up: a yield may take the record away (a delete, a closing).
        fw::loopYield();
        if (i >= dict::curseurListe.size()) break;
        const int id = dict::curseurListe[i];
        const dict::Record* r = dict::cProprietes.find(id);
        if (!r) continue;
        const double date = r->real(2);
        const double xDebut = c.x(date), xFin = c.x(suivants.apres(date, c.geo.dureeMax));
        if (!(xFin >= 0 && xDebut < c.geo.W)) continue;

        fw::Color couleur;
        if (c.etat.recherche) couleur = c.couleurRecherche(QLatin1Char('c'), id, fw::Color::RGB(255, 0, 0));
        else if (id == c.etat.curseurSelect) couleur = c.selection;
        else if (r->boolean(10)) couleur = c.couleurs.de((*r)[9]);
        else couleur = fw::Color::RGB(150, 150, 150);

        g.ForeColor = couleur;
        g.PenHeight = 2;
        g.DrawLine(px(xDebut), 111, px(xFin), 111);
        const int L = px(xDebut - 6);
        if (r->boolean(13)) g.FillRect(L, 108, 8, 8);
        else if (r->boolean(11)) g.FillOval(L, 106, 12, 12);
        else g.FillRect(L, 106, 6, 12);
        if (dates) {
            c.texteSysteme(12, couleur);
            c.ecrireTemps(xDebut, xDebut - 25, 100);
        }
    }
}

}  // namespace scenario
