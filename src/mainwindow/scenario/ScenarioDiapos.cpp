// The lowest band: the slides as rounded boxes from their start to the next slide's, with a thumbnail or a square
// of their colour, their name cut to the box and their start time; or the sonogram pages as grey boxes of the
// page length with their labels and start times. In the chart view with a sonogram both show, half high each.

#include "mainwindow/scenario/PeintreScenario.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"
#include "texts/tradWinGen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

namespace scenario {

namespace {

bool demiHauteur(const Cadre& c) { return c.etat.pagePanel4 == 1 && etat().SonnaDisponible; }

fw::RoundRectShape& boite(Cadre& c)
{
    auto& b = c.m.boite;
    if (!b) b = std::make_shared<fw::RoundRectShape>();
    b->CornerWidth = b->CornerHeight = 7;
    b->Fill = 70;
    b->Border = 100;
    b->BorderWidth = 1;
    b->Height = demiHauteur(c) ? 12 : 24;
    return *b;
}

// Every pixel a slide may draw: its box, its thumbnail, and its name and start time, which may run past the
// box's end (a name is cut to a count of characters, not to a width), down to the canvas's foot.
QRect etendueDiapo(const Cadre& c, const dict::Record& d, double x1, double x2)
{
    const AppState& a = etat();
    const int image = d.integer(5);
    const fw::Picture* vignette = d.boolean(4) && image > 0 ? a.imageTumb[image].get() : nullptr;
    const int gauche = px(x1) - 3;
    int droite = std::max(px(x2) + 3, px(x1) + 100) + px(std::max(0.0, x2 - x1));
    int bas = c.geo.H;
    if (vignette) {
        droite = std::max(droite, px(x1) + 6 + vignette->Width());
        bas = std::max(bas, 129 + vignette->Height());
    }
    return QRect(gauche, 100, droite - gauche, bas - 100);
}

}  // namespace

void diapositives(Cadre& c)
{
    const AppState& a = etat();
    fw::RoundRectShape& b = boite(c);
    const bool demi = demiHauteur(c);
    const auto& boites = c.w.inspecteur;
    const bool noms = boites.CheckBox43.Value(), dates = boites.CheckBox49.Value();
    const fw::Color couleurDiapo = dict::couleurPreference(3, fw::Color::RGB(153, 102, 255));
    Suivants& suivants = c.m.suivantsDiapos;
    suivants.remplir(dict::diapoListe, dict::dProprietes, 6);

    for (std::size_t i = 0; i < dict::diapoListe.size(); ++i) {
        // Given way before the record is looked up: a yield may take the record away (a delete, a closing).
        fw::loopYield();
        if (i >= dict::diapoListe.size()) break;
        const int id = dict::diapoListe[i];
        const dict::Record* d = dict::dProprietes.find(id);
        if (!d) continue;
        const double x1 = c.x(d->real(6)), x2 = c.x(suivants.apres(d->real(6), a.dureeMax));
        if (!(x2 > 0 && x1 < c.geo.W)) continue;
        if (c.zone && !c.atteint(etendueDiapo(c, *d, x1, x2))) continue;

        fw::Color fond, bord, texte = fw::Color::RGB(101, 0, 255);
        if (c.etat.recherche) {
            const bool t = c.trouve(QLatin1Char('d'), id);
            fond = t ? fw::Color::RGB(255, 100, 100) : fw::Color::RGB(200, 200, 200);
            bord = texte = t ? fw::Color::RGB(255, 0, 0) : fw::Color::RGB(200, 200, 200);
        } else {
            fond = bord = d->integer(1) == c.etat.diapoClic ? c.selection : couleurDiapo;
        }
        b.FillColor = fond;
        b.BorderColor = bord;
        b.Width = x2 - x1;
        c.g.DrawObject(b, px(x1 + (x2 - x1) / 2), demi ? 144 : 138);

        // A slide whose picture has no thumbnail shows its colour instead.
        const int image = d->integer(5);
        const fw::Picture* vignette = d->boolean(4) && image > 0 ? a.imageTumb[image].get() : nullptr;
        if (vignette) {
            c.g.DrawPicture(*vignette, px(x1 + 4), 128);
        } else {
            c.g.ForeColor = (*d)[3].ColorValue();
            c.g.FillRect(px(x1 + 4), 128, 20, 20);
        }
        if (noms) {
            const double taille = demi ? 10 : 12;
            c.texteSysteme(taille, texte);
            const int n = px((x2 - x1 - 27) / taille);
            if (n > 0) c.g.DrawString(d->text(2).left(n), px(x1 + 27), demi ? 148 : 142);
        }
        if (dates) {
            c.texteSysteme(12, texte);
            c.ecrireTemps(x1, x1, 125);
        }
    }
}

void pagesSonagramme(Cadre& c)
{
    const AppState& a = etat();
    const int P = a.SonnaTaillePage;
    if (P <= 0) return;
    fw::RoundRectShape& b = boite(c);
    b.FillColor = fw::Color::RGB(200, 200, 200);
    b.BorderColor = fw::Color::RGB(100, 100, 100);
    const bool graphe = c.etat.pagePanel4 == 1;
    const auto& boites = c.w.inspecteur;
    const bool labels = boites.CheckBox61.Value(), dates = boites.CheckBox50.Value();
    const fw::Color gris = fw::Color::RGB(100, 100, 100);
    for (int p = 1; p <= std::ceil(a.dureeMax / P); ++p) {
        const double x1 = c.x(double((p - 1) * P)), x2 = c.x(double(p * P));
        b.Width = x2 - x1;
        c.g.DrawObject(b, px(x1 + (x2 - x1) / 2), graphe ? 132 : 138);
        if (labels) {
            c.texteSysteme(graphe ? 10 : 12, gris);
            c.g.DrawString(tradWinGen::Tpage() + QLatin1Char(' ') + QString::number(p), px(x1 + 5), graphe ? 136 : 142);
        }
        // The start times in the labels' grey.
        if (dates) {
            c.texteSysteme(12, gris);
            c.ecrireTemps(x1, x1, 125);
        }
        fw::loopYield();
    }
}

}  // namespace scenario
