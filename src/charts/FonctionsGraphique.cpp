#include "charts/FonctionsGraphique.h"

#include "model/dict.h"

namespace GraphiquesPict {

Etendue etendueFonction(const dict::Record& f)
{
    const int a = f.integer(27);
    if (a >= 1) {
        if (const dict::Record* anno = dict::aProprietes.find(a)) {
            const int diapo = anno->integer(0);
            const dict::Record* d = diapo >= 1 ? dict::dProprietes.find(diapo) : nullptr;
            if (diapo < 1 || d) {
                const double debut = anno->real(8) + (d ? d->real(6) : 0.0);
                return {debut, anno->real(9) - anno->real(8)};
            }
        }
    }
    return {f.real(18), f.real(19) - f.real(18)};
}

namespace {

fw::Color couleurFonction(const dict::Record& f, int clePropre, int cleStyle)
{
    if (f.boolean(30)) return f[clePropre].ColorValue();
    return dict::fFonctionGlobale[f.integer(31)][cleStyle].ColorValue();
}

}  // namespace

fw::Color couleurTexteFonction(const dict::Record& f) { return couleurFonction(f, 28, 2); }
fw::Color couleurFondFonction(const dict::Record& f) { return couleurFonction(f, 29, 4); }

}  // namespace GraphiquesPict
