// The function series: the functions of an admitted kind, visited in ascending order of their own start. A
// function attached to an annotation takes its chart time and duration from that annotation, so the stored
// times need not ascend.

#include "charts/CollecteSeries.h"

#include "model/dict.h"

#include <algorithm>

namespace GraphiquesPict::collecte {

namespace {

// The attached annotation's time in the recording and its duration; false when the model lacks the
// annotation or its slide (a slide deleted under it), and the function then keeps its own times.
bool tempsAnnotation(int id, double& temps, double& duree)
{
    const dict::Record* a = dict::aProprietes.find(id);
    if (!a) return false;
    double base = 0;
    const int diapo = a->integer(0);
    if (diapo >= 1) {
        const dict::Record* d = dict::dProprietes.find(diapo);
        if (!d) return false;
        base = d->real(6);
    }
    temps = a->real(8) + base;
    duree = a->real(9) - a->real(8);
    return true;
}

}  // namespace

void fonctions()
{
    const Ordre& ordre = ordonner(dict::fonctionListe, [](int id, double& t) {
        const dict::Record* f = dict::fProprietes.find(id);
        if (!f) return false;
        t = f->real(18);
        return true;
    });

    const Admis admis;
    for (const auto& [debut, rang, id] : ordre) {
        if (numValeur >= kTailleSerie) break;
        const dict::Record& f = *dict::fProprietes.find(id);
        const int type = f.integer(3);
        if (!admis.inclut(type)) {
            ceder();
            continue;
        }

        double temps = debut;
        double duree = f.real(19) - debut;
        const int annotation = f.integer(27);
        if (annotation >= 1) tempsAnnotation(annotation, temps, duree);

        // Own colours, or the style row's; a style row the model lacks leaves the function its own.
        const dict::Record* style = f.boolean(30) ? nullptr : dict::fFonctionGlobale.find(f.integer(31));
        const int cf = indexCouleur(style ? style->text(2) : f.text(28));
        const int cb = cf < 0 ? -1 : indexCouleur(style ? style->text(4) : f.text(29));
        if (cb < 0) break;  // colour list full

        const auto n = std::size_t(numValeur);
        valeurTime[n] = temps;
        valeurX[n] = f.integer(20);
        valeurY[n] = f.integer(21);
        valeurT[n] = type;
        valeurCFIndex[n] = cf;
        valeurCBIndex[n] = cb;
        valeurD[n] = duree;

        valeurXMax = std::max(valeurXMax, valeurX[n]);
        valeurYMax = std::max(valeurYMax, valeurY[n]);
        valeurTMax = std::max(valeurTMax, valeurT[n]);
        valeurDMax = std::max(valeurDMax, valeurD[n]);
        ++numValeur;
        ceder();
    }
}

}  // namespace GraphiquesPict::collecte
