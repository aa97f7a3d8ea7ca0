// The annotation track: every annotation of the slides and of the sonogram as a thin bar from its start to its
// end, dealt out over eight lanes in turn, coloured by kind, by the search, or grey for the view not shown; the
// selected one drawn last over the whole band.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

namespace scenario {

namespace {

// 0 not drawn, 1 a grey bar, 2 drawn normally: the view shown decides for the annotations of the other view.
int modePiste(const Cadre& c, bool sonagramme)
{
    const AppState& a = etat();
    if (c.etat.pagePanel4 == 1) return 2;
    if (!a.sonnaAffichage) return sonagramme ? a.sonnaAffAnnoFct[1] : 2;
    return sonagramme ? 2 : a.sonnaAffAnnoFct[0];
}

}  // namespace

void annotations(Cadre& c)
{
    const auto& boites = c.w.inspecteur;
    const bool dates = boites.CheckBox48.Value(), noms = boites.CheckBox42.Value();
    const int modeSonagramme = modePiste(c, true), modeDiapos = modePiste(c, false);
    // The annotations come slide after slide: the owning slide's start is looked up once per run of them (its
    // value kept, never the record, which a yield may take away).
    int diapo = 0;
    bool diapoLue = false, diapoTrouvee = false;
    double debutDiapo = 0;
    double voie = 77;
    for (std::size_t i = 0; i < dict::annoListe.size(); ++i) {
        // Given way before the record is looked up: a yield may take the record away (a delete, a closing).
        fw::loopYield();
        if (i >= dict::annoListe.size()) break;
        const int id = dict::annoListe[i];
        const dict::Record* r = dict::aProprietes.find(id);
        if (!r) continue;
        const bool sonagramme = r->integer(26) == -1;
        const int mode = sonagramme ? modeSonagramme : modeDiapos;
        if (mode <= 0) continue;
        double debut = r->real(8), fin = r->real(9);
        if (!sonagramme) {
            // A slide annotation counts from its slide's start; without its slide it has no place in time.
            const int d = r->integer(0);
            if (d != diapo || !diapoLue) {
                diapo = d;
                diapoLue = true;
                const dict::Record* fiche = dict::dProprietes.find(d);
                diapoTrouvee = fiche != nullptr;
                debutDiapo = fiche ? fiche->real(6) : 0.0;
            }
            if (!diapoTrouvee) continue;
            debut += debutDiapo;
            fin += debutDiapo;
        }
        const double x1 = c.x(debut), x2 = c.x(fin);
        if (!(x2 > 0 && x1 < c.geo.W)) continue;

        fw::Color couleur;
        double hauteur = 2;
        if (c.etat.recherche) {
            couleur = c.couleurRecherche(QLatin1Char('a'), id, fw::Color::RGB(255, 0, 0));
            hauteur = 4;
        } else {
            const QString type = r->text(10);
            if (fw::textEquals(type, QStringLiteral("image"))) couleur = fw::Color::RGB(0, 0, 0);
            else if (r->boolean(22) || fw::textEquals(type, QStringLiteral("dessin"))) couleur = c.couleurs.de((*r)[12]);
            else couleur = c.couleurs.de((*r)[11]);
        }
        couleur = sansBlanc(couleur);

        if (id == c.etat.annoSelect) {
            c.sel = {true, couleur, x2 - x1, x1 + (x2 - x1) / 2, r->text(2)};
        } else {
            barre(c, x1, x2, hauteur, voie, mode == 1 ? fw::Color::RGB(100, 100, 100) : couleur);
            if (dates) {
                c.texteSysteme(12, couleur);
                c.ecrireTemps(x1, x1, voie - 5);
                c.ecrireTemps(x2, x2 - 53, voie - 5);
            }
            if (noms) {
                c.texteSysteme(12, couleur);
                c.g.DrawString(r->text(2), px(x1 + 60), px(voie - 5));
            }
        }
        voie = voieSuivante(voie, 77);
    }
    if (c.sel.drapeau) surimpression(c, 87, 73, dates, noms);
}

}  // namespace scenario
