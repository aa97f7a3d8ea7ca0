// The musical functions of the sonogram page (step 7). A free function stands in its sonogram box, which
// starts at its start time on the page; the selected one shows how long it lasts, a bar from its box to the
// pixel of its end with a handle there (a full disc while the handle is dragged). A function attached to an
// annotation hangs from the middle of the annotation's top edge and has neither tab nor bar. Search hits are
// lifted over the veil, centred on their box.

#include "mainwindow/sonogram/PeintreSonagramme.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>

namespace sona {

namespace {

// The symbol in the box at (x, y, w, h): in place, or lifted when the search found it.
void symbole(plan::Cadre& c, int id, int x, int y, int w, int h)
{
    if (plan::trouve(c, QLatin1Char('f'), id)) plan::leverFonction(c, id, x + w / 2.0, y + h / 2.0);
    else if (const dict::ShapeDict::Entry* s = dict::fShape.entry(id); s && s->groupe)
        c.g.DrawObject(*s->groupe, x, y + 2 * h);
}

// The selected function's duration: the bar and the handle at the pixel of its end.
void duree(plan::Cadre& c, const dict::Record& f, int x, int y)
{
    const int P = etat().SonnaTaillePage;
    if (P < 1 || !(f.real(19) > f.real(18))) return;
    fw::Graphics& g = c.g;
    const int xe = fw::toInt(((f.real(19) - c.debutPage) * c.largeurPlan) / P);
    g.ForeColor = c.selection;
    g.FillRect(x, y + 4, xe - x, 4);
    if (c.w.fonctionSelectNew[2] == 0) {
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillOval(xe - 7, y + 1, 10, 10);
        g.ForeColor = c.selection;
        g.PenWidth = g.PenHeight = 2;
        g.DrawOval(xe - 7, y + 1, 10, 10);
    } else {
        g.FillOval(xe - 7, y + 1, 10, 10);
    }
}

}  // namespace

void fonctions(plan::Cadre& c)
{
    const plan::EtatFenetre& e = c.etat;
    const double z = c.zoomPlan;
    const bool onglets = !e.lecture && etat().eyeFct == 0 && !e.PE;
    for (std::size_t i = 0; i < dict::fAffich.size(); ++i) {
        const int id = dict::fAffich[i];
        const dict::Record* f = dict::fProprietes.find(id);
        const dict::Record* genre = f ? dict::fFctVisible.find(f->integer(3)) : nullptr;
        if (genre && genre->boolean(2)) {
            const int a = f->integer(27);
            if (a < 1) {
                const int x = fw::toInt(f->real(33) * z), y = fw::toInt(f->real(34) * z);
                const int w = fw::toInt(f->real(35) * z), h = fw::toInt(f->real(36) * z);
                if (id == e.fonctionSelect) duree(c, *f, x, y);
                symbole(c, id, x, y, w, h);
                if (onglets) c.g.DrawObject(plan::etiquette(c, id == e.fonctionSelect), x, y);
            } else if (std::find(dict::aAffichSona.begin(), dict::aAffichSona.end(), a) != dict::aAffichSona.end()) {
                const dict::Record* anno = dict::aProprietes.find(a);
                if (anno && anno->boolean(23)) {
                    const int x = fw::toInt((anno->real(4) + anno->real(6) / 2.0) * z);
                    const int y = fw::toInt(anno->real(5) * z);
                    symbole(c, id, x, y, fw::toInt(f->real(22) * z), fw::toInt(f->real(23) * z));
                }
            }
        }
        fw::loopYield();
    }
}

}  // namespace sona
