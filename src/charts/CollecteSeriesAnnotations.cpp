// The annotation series: every annotation of an admitted layer, in ascending start time in the recording, with
// all fifteen annotation values, -1 where the annotation's kind has no such property.

#include "charts/CollecteSeries.h"

#include "model/dict.h"

#include <algorithm>

namespace GraphiquesPict::collecte {

void annotations()
{
    // A slide annotation counts from its slide's start; one whose slide the model lacks is left out.
    const Ordre& ordre = ordonner(dict::annoListe, [](int id, double& t) {
        const dict::Record* a = dict::aProprietes.find(id);
        if (!a) return false;
        t = a->real(8);
        const int diapo = a->integer(0);
        if (diapo > 0) {
            const dict::Record* d = dict::dProprietes.find(diapo);
            if (!d) return false;
            t += d->real(6);
        }
        return true;
    });

    const Admis admis;
    for (const auto& [temps, rang, id] : ordre) {
        const dict::Record* pa = dict::aProprietes.find(id);
        if (!pa) continue;
        const dict::Record& a = *pa;
        if (!admis.inclut(a.integer(24))) {
            ceder();
            continue;
        }
        const QString type = a.text(10);
        const bool image = type == u"image";
        const bool texte = type == u"texte";
        const bool ligne = type == u"ligne";
        const bool bord = !(image || texte || ligne || type == u"liaison");

        // Fill before border, so that two new colours give the fill the lower index.
        const int cf = image ? -1 : indexCouleur(a.text(11));
        const int cb = bord ? indexCouleur(a.text(12)) : -1;

        assurerEntree(numValeur);
        const auto n = std::size_t(numValeur);
        valeurTime[n] = temps;
        valeurX[n] = a.integer(4);
        valeurY[n] = a.integer(5);
        valeurW[n] = a.integer(6);
        valeurH[n] = a.integer(7);
        valeurCFIndex[n] = cf;
        valeurCBIndex[n] = cb;
        valeurT[n] = a.integer(16);
        valeurD[n] = a.real(9) - a.real(8);
        valeurTY[n] = type;
        valeurTB[n] = texte || image ? -1 : a.integer(13);
        valeurTT[n] = texte ? a.integer(18) : -1;
        valeurFD[n] = ligne ? a.integer(29) : -1;
        valeurFF[n] = ligne ? a.integer(30) : -1;
        valeurST[n] = ligne ? a.integer(44) : -1;
        valeurA[n] = type == u"rectangle" ? a.integer(14) : -1;

        // -1 never raises a maximum, since every maximum is at least 0.
        valeurXMax = std::max(valeurXMax, valeurX[n]);
        valeurYMax = std::max(valeurYMax, valeurY[n]);
        valeurWMax = std::max(valeurWMax, valeurW[n]);
        valeurHMax = std::max(valeurHMax, valeurH[n]);
        valeurTMax = std::max(valeurTMax, valeurT[n]);
        valeurDMax = std::max(valeurDMax, valeurD[n]);
        valeurTBMax = std::max(valeurTBMax, valeurTB[n]);
        valeurTTMax = std::max(valeurTTMax, valeurTT[n]);
        valeurFDMax = std::max(valeurFDMax, valeurFD[n]);
        valeurFFMax = std::max(valeurFFMax, valeurFF[n]);
        valeurSTMax = std::max(valeurSTMax, valeurST[n]);
        valeurAMax = std::max(valeurAMax, valeurA[n]);
        ++numValeur;
        ceder();
    }
}

}  // namespace GraphiquesPict::collecte
