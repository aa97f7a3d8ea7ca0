// The function series: the functions of an admitted kind in ascending chart time. A function attached to an
// annotation takes its chart time and duration from that annotation, and is ordered by that time too, so that
// the series' line runs forward in time.

#include "charts/CollecteSeries.h"
#include "charts/FonctionsGraphique.h"

#include "model/dict.h"

#include <algorithm>

namespace GraphiquesPict::collecte {

void fonctions()
{
    const Ordre& ordre = ordonner(dict::fonctionListe, [](int id, double& t) {
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f) return false;
        t = etendueFonction(*f).debut;
        return true;
    });

    const Admis admis;
    for (const auto& [debut, rang, id] : ordre) {
        const dict::Record& f = *dict::fProprietes.find(id);
        const int type = f.integer(3);
        if (!admis.inclut(type)) {
            ceder();
            continue;
        }

        // An attached annotation lends its span; one the model lacks (or whose slide is gone) leaves the
        // function its own times.
        const Etendue e = etendueFonction(f);

        // Own colours, or the style row's; a style row the model lacks leaves the function its own.
        const dict::Record* style = f.boolean(30) ? nullptr : dict::fFonctionGlobale.find(f.integer(31));
        const int cf = indexCouleur(style ? style->text(2) : f.text(28));
        const int cb = indexCouleur(style ? style->text(4) : f.text(29));

        assurerEntree(numValeur);
        const auto n = std::size_t(numValeur);
        valeurTime[n] = e.debut;
        valeurX[n] = f.integer(20);
        valeurY[n] = f.integer(21);
        valeurT[n] = type;
        valeurCFIndex[n] = cf;
        valeurCBIndex[n] = cb;
        valeurD[n] = e.duree;

        valeurXMax = std::max(valeurXMax, valeurX[n]);
        valeurYMax = std::max(valeurYMax, valeurY[n]);
        valeurTMax = std::max(valeurTMax, valeurT[n]);
        valeurDMax = std::max(valeurDMax, valeurD[n]);
        ++numValeur;
        ceder();
    }
}

}  // namespace GraphiquesPict::collecte
