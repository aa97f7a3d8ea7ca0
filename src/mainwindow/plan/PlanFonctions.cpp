// The musical functions of the current slide (step 8): each function's cached symbol, at its own place or
// hanging below the top edge of the annotation it is attached to, and, for a function standing on its own, the
// label tab by which it is selected and moved. Search hits are lifted over the veil instead.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "functions/EtiquetteFonction.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>

namespace plan {

const fw::Group2D& etiquette(Cadre& c, bool selectionnee)
{
    Memoire& m = c.memoire;
    if (!m.etiquettes[0] || m.couleurEtiquettes != c.selection) {
        m.etiquettes[0] = fonctions::etiquetteFonctions(false);
        m.etiquettes[1] = fonctions::etiquetteFonctions(true);
        m.couleurEtiquettes = c.selection;
    }
    return *m.etiquettes[selectionnee ? 1 : 0];
}

void fonctions(Cadre& c)
{
    const EtatFenetre& e = c.etat;
    const double z = c.zoomPlan;
    const bool onglets = !e.lecture && etat().eyeFct == 0 && !e.PE;
    for (std::size_t i = 0; i < dict::fAffich.size(); ++i) {
        // A picture drawn by an export thread gives way once per function; records and symbols are looked up
        // afresh after it.
        if (i > 0 && c.horsEcran) fw::loopYield();
        const int id = dict::fAffich[i];
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f) continue;
        const dict::Record* genre = dict::fFctVisible.find(f->integer(3));
        if (!genre || !genre->boolean(2)) continue;

        const int a = f->integer(27);
        const bool propre = a < 1;
        int X = 0, Y = 0;
        if (propre) {
            X = c.px(f->real(20));
            Y = c.py(f->real(21));
        } else {
            // Attached: drawn only while its annotation is shown and visible, at the middle of its top edge.
            if (std::find(dict::aAffich.begin(), dict::aAffich.end(), a) == dict::aAffich.end()) continue;
            const dict::Record* anno = dict::aProprietes.find(a);
            if (!anno || !anno->boolean(23)) continue;
            X = fw::toInt((anno->real(4) + c.origineX + anno->real(6) / 2.0) * z);
            Y = c.py(anno->real(5));
        }
        const int H = fw::toInt(f->real(23) * z);

        if (trouve(c, QLatin1Char('f'), id)) leverFonction(c, id, X, Y + 2 * H);
        else if (const dict::ShapeDict::Entry* s = dict::fShape.entry(id); s && s->groupe)
            c.g.DrawObject(*s->groupe, X, Y + 2 * H);
        if (propre && onglets) c.g.DrawObject(etiquette(c, id == e.fonctionSelect), X, Y);
    }
}

}  // namespace plan
