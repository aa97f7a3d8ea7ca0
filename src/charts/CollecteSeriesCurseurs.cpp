// The cursor series: every cursor, hidden ones included, in ascending date; the layer filter plays no part.

#include "charts/CollecteSeries.h"

#include "model/dict.h"

#include <algorithm>

namespace GraphiquesPict::collecte {

void curseurs()
{
    const Ordre& ordre = ordonner(dict::curseurListe, [](int id, double& t) {
        const dict::Record* c = dict::cProprietes.find(id);
        if (!c) return false;
        t = c->real(2);
        return true;
    });

    for (const auto& [temps, rang, id] : ordre) {
        const dict::Record& c = *dict::cProprietes.find(id);
        const int cf = indexCouleur(c.text(9));
        assurerEntree(numValeur);
        const auto n = std::size_t(numValeur);
        valeurTime[n] = temps;
        valeurX[n] = c.integer(3);
        valeurY[n] = c.integer(4);
        valeurW[n] = c.integer(7);
        valeurH[n] = c.integer(8);
        valeurCFIndex[n] = cf;
        valeurT[n] = c.integer(12);
        valeurIN[n] = c.boolean(11) ? 1 : 0;

        valeurXMax = std::max(valeurXMax, valeurX[n]);
        valeurYMax = std::max(valeurYMax, valeurY[n]);
        valeurWMax = std::max(valeurWMax, valeurW[n]);
        valeurHMax = std::max(valeurHMax, valeurH[n]);
        valeurTMax = std::max(valeurTMax, valeurT[n]);
        ++numValeur;
        ceder();
    }
}

}  // namespace GraphiquesPict::collecte
