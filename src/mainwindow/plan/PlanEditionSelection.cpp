// The hit testing of a press, in its fixed order: the current cursor's box, the post-its and the media items of
// the slide, its free-standing functions, then its annotations from the top one down, with the tool palette's
// style, alignment and stacking modes and the grabbing of points; then the follow-up that shows the selection
// in the inspector, or the slide with what a drag of its picture or a region selection starts from.

#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/objects/EditionAnno.h"
#include "mainwindow/sonogram/SonaEdition.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Clock.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/ui/Keyboard.h"

#include <functional>

namespace planEdition {

namespace {

// A post-it or a media item taken by the press: its id and grab offset; a second click within the double-click
// time of the last single click on an item of that kind (element 3 keeps that click's tick count, 0: none yet)
// opens it, a single click arms its commit timer for a drag that may follow.
template <std::size_t N>
void saisirObjet(std::array<int, N>& selection, int id, int dx, int dy, fw::WindowTimer& minuteur,
                 const std::function<void()>& ouvrir)
{
    selection[0] = id;
    selection[1] = dx;
    selection[2] = dy;
    if (selection[3] != 0 && fw::Ticks() - selection[3] < fw::System::DoubleClickTime()) {
        ouvrir();
    } else {
        selection[3] = int(fw::Ticks());
        WinGen::instance().armerCommit(minuteur, id);
    }
}

bool curseurTouche(WinGen& w, const Appui& a, int xs, int ys)
{
    // The sonogram draws no cursor: nothing there to grab.
    if (a.sona || dict::curseurListe.empty() || dict::curseurActuel < 0) return false;
    const dict::Record* c = dict::cProprietes.find(dict::curseurActuel);
    if (!c) return false;
    const double z = zoom();
    const int cx = fw::toInt(c->real(3) + a.ox), cy = fw::toInt(c->real(4) + a.oy);
    const int cw = fw::toInt(c->real(7)), ch = fw::toInt(c->real(8));
    if (!(cx < xs + 4 && xs - 4 < cx + cw && cy < ys + 4 && ys - 4 < cy + ch)) return false;
    if ((cx + cw) - 3 / z < xs && (cy + ch) - 3 / z < ys) w.curseurClicCarre = dict::curseurActuel;
    w.curseurSelect = dict::curseurActuel;
    w.curseurClicPlan[0] = xs - cx;
    w.curseurClicPlan[1] = ys - cy;
    w.cPlan.Refresh();
    return true;
}

// What the painter of the press's canvas draws: a slide's own items, or the sonogram's on the page shown.
bool surLaPage(const WinGen& w, double date) { return w.datesSonaEnCours[0] <= date && date < w.datesSonaEnCours[1]; }

bool postitMontre(const WinGen& w, const Appui& a, const dict::Record& p)
{
    return a.sona ? p.boolean(6) && surLaPage(w, p.real(7)) : !p.boolean(6) && p.integer(2) == w.diapo;
}

bool multiMontre(const WinGen& w, const Appui& a, const dict::Record& m)
{
    if (m.integer(10) != (a.sona ? 0 : w.diapo)) return false;
    const dict::Record* calque = dict::calquePropr.find(m.integer(12));
    return calque && calque->boolean(3) && (!a.sona || surLaPage(w, m.real(4)));
}

bool postitTouche(WinGen& w, const Appui& a, int xs, int ys)
{
    WinGen& e = w;
    const double z = zoom();
    for (int id : dict::noteListe) {
        const dict::Record* p = dict::nProprietes.find(id);
        if (!p || !postitMontre(w, a, *p)) continue;
        const int px = fw::toInt(p->real(3) + a.ox), py = fw::toInt(p->real(4) + a.oy);
        if (!(px < xs && xs < px + 30 / z && py < ys && ys < py + 30 / z)) continue;
        saisirObjet(e.postitSelect, id, xs - px, ys - py, w.palette.tPostitDepla, [] { WinPostIt::afficher(); });
        return true;
    }
    return false;
}

bool multiTouche(WinGen& w, const Appui& a, int xs, int ys)
{
    const double z = zoom();
    for (int id : dict::multiListe) {
        const dict::Record* m = dict::multiProprietes.find(id);
        if (!m || !multiMontre(w, a, *m)) continue;
        const int mx = fw::toInt(m->real(2) + a.ox), my = fw::toInt(m->real(3) + a.oy);
        const double demi = fw::toInt((m->integer(14) + 10) / 2.0) / z;
        if (!(mx - demi < xs && xs < mx + demi && my - demi < ys && ys < my + demi)) continue;
        saisirObjet(w.multiSelect, id, xs - mx, ys - my, w.palette.tMultiDepla, [] {
            // A new media window for this item, the one open closed first.
            if (etatExiste() && etat().AffWinMedia && WinMulti::isOpen()) WinMulti::instance().Close();
            WinMulti::instance().Show();
        });
        return true;
    }
    return false;
}

// On the sonogram, the end handle of the function selected before the press: a band 10 pixels wide at the time
// of its end, from its label down 10 pixels.
bool finFonctionTouchee(WinGen& w, const Appui& a, int xs, int ys)
{
    const dict::Record* f = a.fonctionAvant > 0 ? dict::fProprietes.find(a.fonctionAvant) : nullptr;
    const int P = etatExiste() ? etat().SonnaTaillePage : 0;
    if (!f || !(f->real(19) > f->real(18)) || P < 1) return false;
    const double z = zoom();
    const int ex = fw::toInt(gen::reglePageSona().unites(f->real(19)));
    const int ey = fw::toInt(f->real(34));
    if (!(ex - 5 / z < xs && xs < ex + 5 / z && ey < ys && ys < ey + 10 / z)) return false;
    w.fonctionSelect = a.fonctionAvant;
    w.fonctionSelectNew[2] = 1;
    return true;
}

bool fonctionTouchee(WinGen& w, const Appui& a, int xs, int ys)
{
    const double z = zoom();
    if (a.sona && !dict::fAffich.empty() && finFonctionTouchee(w, a, xs, ys)) return true;
    // A label stands at its slide place, or at its sonogram place.
    const int kx = a.sona ? 33 : 20;
    for (int id : dict::fAffich) {
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f || f->integer(27) >= 1) continue;
        const dict::Record* genre = dict::fFctVisible.find(f->integer(3));
        if (!genre || !genre->boolean(2)) continue;
        const int fx = fw::toInt(f->real(kx) + a.ox), fy = fw::toInt(f->real(kx + 1) + a.oy);
        if (!(fx - 15 / z < xs && xs < fx + 15 / z && fy - 7 / z < ys && ys < fy + 7 / z)) continue;
        w.fonctionSelect = id;
        w.fonctionSelectNew[0] = xs - fx;
        w.fonctionSelectNew[1] = ys - fy;
        toile(w, a).Refresh();
        return true;
    }
    return false;
}

// What the scan does after the tool-mode step: select this annotation, try the one beneath, or stop there.
enum class Suite { Selection, Suivante, Arret };

bool stylable(const QString& genre)
{
    return !fw::textEquals(genre, QStringLiteral("imagePlus")) && !fw::textEquals(genre, QStringLiteral("note"));
}

// The tool palette's mode acting on the annotation hit: style pick, style paste, alignment copy, or the
// stacking buttons of a plain selection.
Suite modeOutil(WinGen& w, int id, const dict::Record& r)
{
    AppState& a = etat();
    const QString genre = r.text(10);
    if (a.outil > 0 && a.outil < 5 && stylable(genre)) {
        a.copieStyle[0] = a.outil;
        a.copieStyle[1] = id;
        w.palette.BevelButton85.setEnabled(true);
        return Suite::Selection;
    }
    if (a.outil == 5 && stylable(genre)) {
        editionAnno::colleStyle(id);
        // One paste per press of the paint bucket.
        a.outil = -1;
        w.palette.BevelButton85.setValue(false);
        return Suite::Suivante;
    }
    if (a.outil > 5) {
        // One action per click: the first annotation clicked becomes the reference, each later click aligns
        // the annotation on top under the pointer, and nothing beneath it.
        editionAnno::copieAlignement(id);
        w.annoSelect = -1;
        return Suite::Arret;
    }
    const int niveau = r.integer(25);
    if (niveau > 1) w.palette.BevelButton76.setEnabled(true);
    if (niveau < 5) w.palette.BevelButton77.setEnabled(true);
    return Suite::Selection;
}

// The corner handle of a box annotation under the press: 1 to 4, as far as its kind has them, wherever its drawn
// handle lies at this zoom (the handles keep their pixel size, over the box and past it); where handles overlap,
// the first in that order.
int poignee(const QString& genre, const dict::Record& r, const Appui& a)
{
    const dict::CadrePixels p = dict::cadrePixels(r.real(4), r.real(5), r.real(6), r.real(7), a.ox, a.oy, zoom());
    const std::array<dict::CoinPoignee, 4> coins = dict::coinsPoignees(genre, p.w, p.h);
    for (int k = 1; k <= 4; ++k) {
        const dict::CoinPoignee& c = coins[std::size_t(k - 1)];
        if (c.montre && dict::surPoignee(p.cx + c.x, p.cy + c.y, a.x, a.y)) return k;
    }
    return 0;
}

// The points of a polygon, free drawing or Bezier curve at the press, and the one grabbed if any.
void saisirPoints(WinGen& w, const Appui& a, int id, const dict::Record& r, int mx, int my)
{
    if (fw::textEquals(r.text(10), QStringLiteral("bezier"))) {
        const Prise p = releveBezier(w, id, r.text(33), a.ox, a.oy, mx, my);
        if (p.indice >= 0) {
            w.bezierAngle = p.indice;
            w.bezierControl = p.controle;
        }
        w.bezierClick = true;
        w.bezierXY = {mx, my, 0};
    } else {
        const Prise p = relevePolygone(w, id, r.text(33), a.ox, a.oy, mx, my);
        if (p.indice >= 0) w.polygoneAngle = p.indice;
        w.polygoneClick = true;
        w.polygoneXY = {mx, my, 0};
    }
    toile(w, a).Refresh();
}

void annotationTouchee(WinGen& w, const Appui& a, int mx, int my)
{
    WinGen& e = w;
    const std::vector<int>& montrees = a.sona ? dict::aAffichSona : dict::aAffich;
    for (int i = int(montrees.size()) - 1; i >= 0; --i) {
        const int id = montrees[std::size_t(i)];
        const dict::Record* r = dict::aProprietes.find(id);
        if (!r) continue;
        const dict::Record* calque = dict::calquePropr.find(r->integer(24));
        if (!calque || !calque->boolean(3)) continue;
        const int ax = fw::toInt(r->real(4) + a.ox), ay = fw::toInt(r->real(5) + a.oy);
        const int aw = r->integer(6), ah = r->integer(7);
        const QString genre = r->text(10);
        const bool boite = ax < mx + 4 && mx - 4 < ax + aw && ay < my + 4 && my - 4 < ay + ah;
        // The selected annotation's handles are drawn past its box: a press on them takes it too.
        const int coin = boite || id == a.annoAvant ? poignee(genre, *r, a) : 0;
        if (!boite && coin == 0) continue;
        e.annoSelect = id;
        if (stylable(genre)) {
            w.palette.tbWinGen1.changerImage(tbWinGen::kPositionBibliotheque, QStringLiteral("library2"));
            w.libraryOK = true;
        }
        const Suite suite = modeOutil(w, id, *r);
        if (suite == Suite::Suivante) continue;
        if (suite == Suite::Arret) return;
        if (fw::textEquals(genre, QStringLiteral("polygone")) || fw::textEquals(genre, QStringLiteral("dessin")) ||
            fw::textEquals(genre, QStringLiteral("bezier"))) {
            saisirPoints(w, a, id, *r, mx, my);
            return;
        }
        w.annoClicAngle = coin;
        w.annoSelectPositionNew[0] = mx - ax;
        w.annoSelectPositionNew[1] = my - ay;
        w.annoSelectPositionNew[2] = ax;
        w.annoSelectPositionNew[3] = ay;
        w.annoSelectPositionNew[4] = ax + aw;
        w.annoSelectPositionNew[5] = ay + ah;
        w.annoSelectPositionNew[6] = aw;
        w.annoSelectPositionNew[7] = ah;
        toile(w, a).Refresh();
        return;
    }
}

}  // namespace

void testsSelection(WinGen& w, const Appui& a)
{
    w.annoSelect = -1;
    const int xs = a.xs(), ys = a.ys();
    w.polygoneClick = false;
    w.bezierClick = false;
    if (!curseurTouche(w, a, xs, ys) && !postitTouche(w, a, xs, ys) && !multiTouche(w, a, xs, ys) &&
        !fonctionTouchee(w, a, xs, ys))
        annotationTouchee(w, a, xs, ys);
    suiviSelection(w, a);
}

void suiviSelection(WinGen& w, const Appui& a)
{
    WinGen& e = w;
    e.diapoClic = 0;
    if (e.annoSelect > 0) {
        w.AffproprAnnotations(e.annoSelect);
    } else if (e.fonctionSelect > 0) {
        w.AffproprFonctions(e.fonctionSelect, true);
    } else if (e.curseurSelect > 0) {
        w.AffProprCurseur(e.curseurSelect);
    } else if (e.postitSelect[0] > 0) {
        toile(w, a).Refresh();
    } else if (w.multiSelect[0] > 0) {
        toile(w, a).Refresh();
        w.AffProprMultimedia(w.multiSelect[0]);
    } else if (a.sona) {
        sonaEdition::appuiVide(w, a);
    } else {
        // Nothing selected: the slide, whose picture a drag moves from here, or with Option a region selection
        // anchored at the press (Ctrl as well, which window managers leave to the program).
        w.AffProprDiapo(e.diapo);
        w.positionDiapo[0] = a.x;
        w.positionDiapo[1] = a.y;
        if (const dict::Record* d = dict::dProprietes.find(e.diapo)) {
            w.positionDiapo[6] = d->integer(7);
            w.positionDiapo[7] = d->integer(8);
        }
        w.deplacementDiapo[0] = a.x;
        w.deplacementDiapo[1] = a.y;
        if (toucheInsertion()) {
            const int xs = a.xs(), ys = a.ys();
            e.outilsSelectionOk = true;
            e.outilsSelection = {xs, ys, xs, ys};
        } else {
            e.outilsSelectionOk = false;
        }
        w.cPlan.Refresh();
    }
    // The time line draws the selection too: the parts whose selection changed are repainted once the canvas's
    // frame is on screen, not every bar of every track (a long project's slides) at each press.
    fw::Canvas& vue = toile(w, a);
    for (const QRect& r : scenario::zoneSelection(w, a.ligneAvant, scenario::selection(w)))
        w.cScenario.RefreshRectAfter(vue, r.x(), r.y(), r.width(), r.height());
}

}  // namespace planEdition
