// The drag on the plan, while the button is held after a press the canvas kept: it moves what the press grabbed
// in the model at once (annotation, its corner, tail or points; function; cursor box; post-it; media item; the
// slide's picture; the region selection), writes a read-out and arms the commit timer of that kind, which
// writes the table once the button is up. Every event works from what the press recorded and the pointer now,
// so no error piles up over a long drag.

#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/CommitsPlan.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/ui/Keyboard.h"

namespace {

QString texteLecture(const QString& mot, double a, double b)
{
    return mot + QStringLiteral(" : ") + fw::Str(fw::toInt(a)) + QLatin1Char('x') + fw::Str(fw::toInt(b));
}

// The read-out of a drag: on the slide the object's name in front, on the sonogram the numbers alone.
QString lecture(const planEdition::Appui& a, double x, double y)
{
    const QString xy = fw::Str(fw::toInt(x)) + QLatin1Char('x') + fw::Str(fw::toInt(y));
    return a.sona ? xy : tradWinGen::Tannotation() + QStringLiteral(" : ") + xy;
}

}  // namespace

namespace planEdition {

// Moving, resizing by a corner, or the tail of a bubble.
void deplacerAnno(WinGen& w, const Appui& a, int id, dict::Record& r, int mx, int my)
{
    const double ox = a.ox, oy = a.oy;
    const auto& g = w.annoSelectPositionNew;
    switch (w.annoClicAngle) {
    case 0:
        if (!w.alignement[1]) r.setValue(4, fw::Variant(mx - fw::toInt(g[0])));
        if (!w.alignement[0]) r.setValue(5, fw::Variant(my - fw::toInt(g[1])));
        // A bubble's tail tip stays while its body moves: its outline changes.
        if (fw::textEquals(r.text(10), QStringLiteral("bulle"))) rebatir(a, id);
        w.palette.coordonnees.setText(lecture(a, fw::Round(r.real(4)), fw::Round(r.real(5))));
        return;
    case 1:
        if (mx < g[4] - 10 - ox && my < g[5] - 10 - oy) {
            r.setValue(4, fw::Variant(mx));
            r.setValue(5, fw::Variant(my));
            r.setValue(6, fw::Variant(fw::toInt(g[4] - mx - ox)));
            r.setValue(7, fw::Variant(fw::toInt(g[5] - my - oy)));
            rebatir(a, id);
        }
        break;
    case 2:
        if (g[2] + 10 - ox < mx && my < g[5] - 10 - oy) {
            r.setValue(5, fw::Variant(my));
            r.setValue(6, fw::Variant(fw::toInt(mx - g[2] + ox)));
            r.setValue(7, fw::Variant(fw::toInt(g[5] - my - oy)));
            rebatir(a, id);
        }
        break;
    case 3:
        // A line's end goes anywhere, past its start too: its box is set the right way round when the gesture
        // is written.
        if (fw::textEquals(r.text(10), QStringLiteral("ligne")) || (g[2] + 10 - ox < mx && g[3] + 10 - oy < my)) {
            const int largeur = fw::toInt(mx - g[2] + ox);
            r.setValue(6, fw::Variant(largeur));
            // A video frame or a library picture keeps its proportions, any box does with Shift; a box of no
            // width at the press has none to keep and follows the pointer.
            const bool proportions =
                g[6] > 0 && (fw::Keyboard::AsyncShiftKey() || fw::textEquals(r.text(10), QStringLiteral("imagePlus")));
            if (proportions) r.setValue(7, fw::Variant(largeur * g[7] / g[6]));
            else r.setValue(7, fw::Variant(fw::toInt(my - g[3] + oy)));
            rebatir(a, id);
        }
        break;
    case 4:
        if (mx < g[4] - 10 - ox && g[3] + 10 - oy < my) {
            r.setValue(4, fw::Variant(mx));
            r.setValue(6, fw::Variant(fw::toInt(g[4] - mx - ox)));
            r.setValue(7, fw::Variant(fw::toInt(my - g[3] + oy)));
            rebatir(a, id);
        }
        break;
    case 5:
        r.setValue(31, fw::Variant(mx));
        r.setValue(32, fw::Variant(my));
        rebatir(a, id);
        break;
    default: break;
    }
    w.palette.coordonnees.setText(lecture(a, mx, my));
}

// The points of the polygon, free drawing or Bezier curve the press took: one point, one control point, or the
// whole shape by the pointer's travel since the press.
bool deplacerPoints(WinGen& w, const Appui& a, int id, dict::Record& r, int mx, int my)
{
    const double ox = a.ox, oy = a.oy;
    const bool bezier = fw::textEquals(r.text(10), QStringLiteral("bezier"));
    const bool dessin = fw::textEquals(r.text(10), QStringLiteral("dessin"));
    const bool polygone = dessin || fw::textEquals(r.text(10), QStringLiteral("polygone"));
    // Only the shape whose points the press recorded: the flags may outlive a selection made elsewhere.
    if ((w.polygoneClick ? !polygone : !bezier) || annotationReleve() != id) return false;
    // While Option is held no point moves; released, the points catch up with the pointer.
    if (toucheInsertion()) return false;
    QStringList liste = sommets(r.text(33));
    const QString xy = fw::Str(mx) + QLatin1Char(',') + fw::Str(my);
    if (!bezier) {
        const int n = int(std::min(w.polygoneTableXOrigine.size(), w.polygoneTableYOrigine.size()));
        if (w.polygoneAngle == -1) {
            liste.clear();
            int x0 = 0, y0 = 0;
            for (int i = 0; i < n && i <= w.polygoneNbrPoints; ++i) {
                const double xi = w.polygoneTableXOrigine[std::size_t(i)] + (mx - w.polygoneXY[0]) + ox;
                const double yi = w.polygoneTableYOrigine[std::size_t(i)] + (my - w.polygoneXY[1]) + oy;
                liste << fw::Str(xi) + QLatin1Char(',') + fw::Str(yi);
                x0 = i == 0 ? fw::toInt(xi) : std::min(x0, fw::toInt(xi));
                y0 = i == 0 ? fw::toInt(yi) : std::min(y0, fw::toInt(yi));
            }
            // A free drawing moved as a whole keeps its box beside its points.
            if (dessin && !liste.isEmpty()) {
                r.setValue(4, fw::Variant(x0));
                r.setValue(5, fw::Variant(y0));
                r.setValue(41, fw::Variant(x0 + r.integer(6)));
                r.setValue(43, fw::Variant(y0 + r.integer(7)));
            }
        } else if (w.polygoneAngle < liste.size()) {
            liste[w.polygoneAngle] = xy;
            // A free drawing's frame is its box: a vertex moved out of it, or in, takes the box with it.
            if (dessin) {
                const commitsPlan::Boite b = commitsPlan::boitePoints(liste.join(QLatin1Char(';')));
                r.setValue(4, fw::Variant(b.x));
                r.setValue(5, fw::Variant(b.y));
                r.setValue(6, fw::Variant(b.w()));
                r.setValue(7, fw::Variant(b.h()));
                r.setValue(41, fw::Variant(b.x2));
                r.setValue(43, fw::Variant(b.y2));
            }
        }
    } else if (w.bezierAngle == -1) {
        liste.clear();
        const int n = int(std::min({w.bezierTableXOrigine.size(), w.bezierTableYOrigine.size(),
                                    w.bezierTableXControl.size(), w.bezierTableYControl.size(),
                                    w.bezierTableX2Control.size(), w.bezierTableY2Control.size()}));
        for (int i = 0; i < n && i <= w.bezierNbrPoints; ++i) {
            const std::size_t k = std::size_t(i);
            liste << fw::Str(w.bezierTableXOrigine[k] + (mx - w.bezierXY[0]) + ox) + QLatin1Char(',') +
                         fw::Str(w.bezierTableYOrigine[k] + (my - w.bezierXY[1]) + oy) + QLatin1Char('@') +
                         fw::Str(w.bezierTableXControl[k]) + QLatin1Char(',') + fw::Str(w.bezierTableYControl[k]) +
                         QLatin1Char('@') + fw::Str(w.bezierTableX2Control[k]) + QLatin1Char(',') +
                         fw::Str(w.bezierTableY2Control[k]);
        }
    } else if (w.bezierAngle < liste.size()) {
        QStringList parties = liste[w.bezierAngle].split(QLatin1Char('@'));
        while (parties.size() < 3) parties << QStringLiteral("0,0");
        const Sommet s = lireSommet(parties[0]);
        const QString decalage = fw::Str(mx - s.x) + QLatin1Char(',') + fw::Str(my - s.y);
        if (w.bezierControl == 0) parties[0] = xy;
        else parties[w.bezierControl == 1 ? 1 : 2] = decalage;
        liste[w.bezierAngle] = parties.join(QLatin1Char('@'));
    }
    // A Bezier curve's read-out names it on the sonogram too.
    const QString texte = fw::Str(mx) + QLatin1Char('x') + fw::Str(my);
    w.palette.coordonnees.setText(a.sona && !bezier ? texte : texteLecture(tradWinGen::Tannotation(), mx, my));
    r.setValue(33, fw::Variant(liste.join(QLatin1Char(';'))));
    rebatir(a, id);
    return true;
}

void traitMainLibre(WinGen& w, const Appui& a, int mx, int my)
{
    auto& xs = w.DessinMainLibreEnCoursX;
    auto& ys = w.DessinMainLibreEnCoursY;
    if (!xs.empty() && !ys.empty() && mx == xs.back() && my == ys.back()) return;
    xs.push_back(mx);
    ys.push_back(my);
    toile(w, a).Refresh();
}

void deplacerCurseur(WinGen& w, const Appui& a, int mx, int my)
{
    dict::Record* c = dict::cProprietes.find(w.curseurSelect);
    if (!c) return;
    WinGenPalette& p = w.palette;
    if (w.curseurClicCarre > -1) {
        const int l = mx - fw::toInt(c->real(3)), h = my - fw::toInt(c->real(4));
        if (l > 2 && h > 10) {
            c->setValue(7, fw::Variant(l));
            c->setValue(8, fw::Variant(h));
        }
        commitsPlan::armerCurseur(w, true);
        p.coordonnees.setText(texteLecture(tradWinGen::Tcurseur(), c->real(7), c->real(8)));
    } else {
        if (!w.alignement[1]) c->setValue(3, fw::Variant(double(mx) - w.curseurClicPlan[0]));
        if (!w.alignement[0]) c->setValue(4, fw::Variant(double(my) - w.curseurClicPlan[1]));
        commitsPlan::armerCurseur(w, false);
        p.coordonnees.setText(texteLecture(tradWinGen::Tcurseur(), fw::Round(c->real(3)), fw::Round(c->real(4))));
    }
    if (w.curseurRapide == 1) w.curseurRapideDebutLigne = fw::toInt(c->real(4));
    toile(w, a).Refresh();
}

}  // namespace planEdition

void WinGen::cPlan_MouseDrag(int x, int y)
{
    using namespace planEdition;
    if (recherche_.recherche || etat().editionVerrouillee()) return;
    double ox = 0, oy = 0;
    if (!decalageImage(ox, oy)) return;
    const double z = zoom();
    const int mx = fw::toInt(x / z - ox), my = fw::toInt(y / z - oy);
    WinGen& e = *this;
    AppState& a = etat();

    if (dessinMainLibre) return traitMainLibre(*this, Appui{x, y, ox, oy}, mx, my);
    if (!a.lockScenario[2] && e.annoSelect > 0 && polygoneEnCours < 1 && bezierEnCours < 1 && curseurRapide == 0) {
        dict::Record* r = dict::aProprietes.find(e.annoSelect);
        if (!r) return;
        const Appui p{x, y, ox, oy};
        if (!polygoneClick && !bezierClick) deplacerAnno(*this, p, e.annoSelect, *r, mx, my);
        else deplacerPoints(*this, p, e.annoSelect, *r, mx, my);
        cPlan.Refresh();
        commitsPlan::armerAnno(*this);
        return;
    }
    if (!a.lockScenario[1] && e.fonctionSelect > 0 && curseurRapide == 0) {
        dict::Record* f = dict::fProprietes.find(e.fonctionSelect);
        if (!f) return;
        const int nx = mx - fonctionSelectNew[0], ny = my - fonctionSelectNew[1];
        if (!alignement[1]) f->setValue(20, fw::Variant(nx));
        if (!alignement[0]) f->setValue(21, fw::Variant(ny));
        palette.coordonnees.setText(texteLecture(tradWinGen::Tfonction(), nx, ny));
        armerCommit(palette.tFonctionDeplaPlan, e.fonctionSelect);
        cPlan.Refresh();
        return;
    }
    if (!a.lockScenario[3] && e.curseurSelect > 0 && curseurRapide < 3) {
        deplacerCurseur(*this, Appui{x, y, ox, oy}, mx, my);
        return;
    }
    // A post-it or a media item keeps its grab offset; their commit timers were armed by the press.
    const auto suivre = [&](const auto& sel, dict::IdStore<dict::Record>& store, int kx) {
        if (dict::Record* r = store.find(sel[0])) {
            r->setValue(kx, fw::Variant(mx - sel[1]));
            r->setValue(kx + 1, fw::Variant(my - sel[2]));
            cPlan.Refresh();
        }
    };
    if (e.postitSelect[0] > 0) return suivre(e.postitSelect, dict::nProprietes, 3);
    if (multiSelect[0] > 0) return suivre(multiSelect, dict::multiProprietes, 2);
    if (e.inspecteur.PagePanel1.Value() == 5 && !a.lockScenario[4] && !e.outilsSelectionOk && curseurRapide == 0 &&
        !toucheInsertion()) {
        // Only a picture the plan shows can be moved: a hidden one would shift everything placed on the slide
        // by a drag the user never saw.
        if (!planEdition::imageDiapoMontree(e.diapo)) return;
        // The slide's picture follows the pointer from where it was at the press.
        positionDiapo[2] = x - positionDiapo[0];
        positionDiapo[3] = y - positionDiapo[1];
        decalageDiapo[0] = positionDiapo[6] + fw::toInt(fw::Floor(positionDiapo[2] / z));
        decalageDiapo[1] = positionDiapo[7] + fw::toInt(fw::Floor(positionDiapo[3] / z));
        deplacementDiapo[0] = x;
        deplacementDiapo[1] = y;
        commitsPlan::armerFond(*this);
        palette.coordonnees.setText(texteLecture(tradWinGen::Tplan(), x, y));
        cPlan.Refresh();
        AffProprDiapo(e.diapo);
        return;
    }
    if (e.outilsSelectionOk && curseurRapide == 0 && polygoneEnCours < 1) {
        e.outilsSelection[2] = fw::toInt(x / z);
        e.outilsSelection[3] = fw::toInt(y / z);
        cPlan.Refresh();
        AffProprDiapo(e.diapo);
    }
}
