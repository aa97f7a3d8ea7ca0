/*
 * Turns cursor rectangles kept in the 1024 x 768 plan into index numbers at the caller's scale.
 * Both converters find the slide in force through diapoDuCurseur, take its picture offset from
 * field 7 or 8 and scale through enImage; only rectangleCurseur also multiplies by the slide's
 * zoom factor.
 */
#include "export/flash/CurseurFlash.h"

#include "model/dict.h"

#include "framework/core/Numbers.h"

namespace flash {

namespace {

// The product in 32-bit integers, as the index always had it; the division in double precision.
double enImage(int valeur, int decalage, int echelle, bool horizontal)
{
    const std::int32_t produit = std::int32_t(valeur + decalage) * std::int32_t(echelle);
    return double(produit) / (horizontal ? 1024.0 : 768.0);
}

}  // namespace

const dict::Record* diapoDuCurseur(int curseur)
{
    const dict::Record* c = curseur >= 0 ? dict::cProprietes.find(curseur) : nullptr;
    if (!c) return nullptr;
    const double t = c->real(2);
    const dict::Record* trouvee = nullptr;
    for (const int id : dict::diapoListe) {
        const dict::Record* d = dict::dProprietes.find(id);
        if (!d || d->real(6) > t) continue;
        if (!trouvee || d->real(6) > trouvee->real(6)) trouvee = d;
    }
    return trouvee;
}

QString ConvertXYWHCurseurXML(int valeur, int echelle, int curseur, bool horizontal)
{
    const dict::Record* d = diapoDuCurseur(curseur);
    return fw::Str(enImage(valeur, d ? d->integer(horizontal ? 7 : 8) : 0, echelle, horizontal));
}

QString rectangleCurseur(int valeur, int echelle, int curseur, bool horizontal, bool position)
{
    const dict::Record* d = diapoDuCurseur(curseur);
    // A size takes no offset, yet its caller must still pass the real cursor id, because the
    // slide's zoom multiplies sizes too.
    const int decalage = d && position ? d->integer(horizontal ? 7 : 8) : 0;
    const double z = d ? dict::facteurZoom(d->integer(13)) : 1.0;
    return fw::Str(enImage(valeur, decalage, echelle, horizontal) * z);
}

}  // namespace flash
