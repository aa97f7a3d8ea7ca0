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

std::optional<Pave> pave(double x1, double x2, double hauteur, double y)
{
    const double largeur = std::abs(x2 - x1);
    if (!(largeur > 0)) return std::nullopt;
    const int cx = px(x1 + (x2 - x1) / 2), cy = px(y);
    Pave p;
    p.haut = int(std::ceil(cy - hauteur / 2));
    p.bas = int(std::floor(cy + hauteur / 2));
    p.gauche = int(std::floor(cx - largeur / 2 + 0.5));
    p.droite = std::max(p.gauche + 1, int(std::floor(cx + largeur / 2 + 0.5)));
    return p;
}

void barre(Cadre& c, double x1, double x2, double hauteur, double y, const fw::Color& couleur)
{
    // The rectangle shape of that width and height centred on the whole point, as one plain fill (thousands of
    // bars a pass).
    const std::optional<Pave> p = pave(x1, x2, hauteur, y);
    if (!p) return;
    c.g.ForeColor = couleur;
    c.g.FillRect(p->gauche, p->haut, p->droite - p->gauche, p->bas - p->haut);
}

LotBarres::LotBarres(Cadre& c, bool direct) : c_(c), direct_(direct || c.g.Transparency != 0) {}

void LotBarres::poser(Attente& a)
{
    c_.g.ForeColor = a.couleur;
    c_.g.FillRect(a.p.gauche, a.p.haut, a.p.droite - a.p.gauche, a.p.bas - a.p.haut);
    a.plein = false;
}

void LotBarres::ajouter(std::size_t voie, const Pave& p, const fw::Color& couleur)
{
    derniere_ = couleur;
    aucune_ = false;
    if (direct_) {
        Attente a{p, couleur, true};
        poser(a);
        return;
    }
    // Within what its lane holds back in its colour on its rows: it changes nothing. (A bar held back in
    // another lane that this one crossed in another colour would have made that one go down when it came.)
    if (const Attente& l = voies_[voie]; l.plein && l.couleur == couleur && l.p.haut == p.haut && l.p.bas == p.bas &&
                                         l.p.gauche <= p.gauche && p.droite <= l.p.droite)
        return;
    // What is held back came before this bar: wholly under it, it would not show; partly under it in another
    // colour, it goes down first.
    for (Attente& a : voies_) {
        if (!a.plein) continue;
        if (p.couvre(a.p)) a.plein = false;
        else if (&a != &voies_[voie] && a.p.croise(p) && !(a.couleur == couleur)) poser(a);
    }
    Attente& a = voies_[voie];
    if (a.plein && a.couleur == couleur && a.p.haut == p.haut && a.p.bas == p.bas && p.gauche <= a.p.droite &&
        a.p.gauche <= p.droite) {
        a.p.gauche = std::min(a.p.gauche, p.gauche);
        a.p.droite = std::max(a.p.droite, p.droite);
        return;
    }
    if (a.plein) poser(a);
    a = {p, couleur, true};
}

void LotBarres::vider()
{
    for (Attente& a : voies_)
        if (a.plein) poser(a);
    if (!aucune_) c_.g.ForeColor = derniere_;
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
