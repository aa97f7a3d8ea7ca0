#include "export/flash/CurseurFlash.h"

#include "model/dict.h"

#include "framework/core/Numbers.h"

namespace flash {

QString ConvertXYWHCurseurXML(int valeur, int echelle, int curseur, bool horizontal)
{
    int decalage = 0;
    if (curseur >= 0) {
        if (const dict::Record* c = dict::cProprietes.find(curseur)) {
            const double t = c->real(2);
            bool trouve = false;
            double debut = 0;
            for (const int id : dict::diapoListe) {
                const dict::Record* d = dict::dProprietes.find(id);
                if (!d || d->real(6) > t) continue;
                // The latest start at or before t; of two equal starts the first listed stays.
                if (!trouve || d->real(6) > debut) {
                    trouve = true;
                    debut = d->real(6);
                    decalage = d->integer(horizontal ? 7 : 8);
                }
            }
        }
    }
    // The product in 32-bit integers, as the index always had it; the division in double precision.
    const std::int32_t produit = std::int32_t(valeur + decalage) * std::int32_t(echelle);
    return fw::Str(double(produit) / (horizontal ? 1024.0 : 768.0));
}

}  // namespace flash
