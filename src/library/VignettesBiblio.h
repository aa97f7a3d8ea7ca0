#pragma once
// The thumbnails of the global library's entries, drawn into the 47 by 47 box of a cell of a library view
// (the main window's library page and the floating library window draw them with this one code): the
// annotation's shape in its own colours and border, fitted into the box, unrotated and opaque.

#include "framework/core/Variant.h"
#include "framework/shapes/Group2D.h"

#include <QString>

#include <vector>

namespace fw {
class Graphics;
class RecordSet;
}  // namespace fw

namespace biblio {

// One row of the global `library` (columns 1 to 48, read by number, as the painter's record set holds it).
struct Entree {
    std::vector<fw::Variant> colonnes;  // element k - 1 holds column k

    static Entree lire(fw::RecordSet& rs);
    const fw::Variant& operator()(int colonne) const;
    int entier(int colonne) const { return (*this)(colonne).IntegerValue(); }
    double reel(int colonne) const { return (*this)(colonne).DoubleValue(); }
    QString texte(int colonne) const { return (*this)(colonne).StringValue(); }
    bool booleen(int colonne) const { return (*this)(colonne).BooleanValue(); }
};

// The fit of an entry's w by h box into a square of `cote` pixels at the cell origin: s the larger of w / cote
// and h / cote, dw by dh the box at that scale, (x0, y0) where it lands centred in the 47-pixel box. An entry
// with no size (w and h not positive) has no fit: valide false.
struct Ajustement {
    bool valide = false;
    double s = 0;
    int dw = 0, dh = 0, x0 = 0, y0 = 0;
};
Ajustement ajuster(double w, double h, double cote, int cellX, int cellY);

// The entry's thumbnail by its kind, with the drawing colour and the font as the painter leaves them (the
// header's "arial" 12 bold); a kind without a thumbnail, an entry without size or a picture not loaded leave
// the white cell plain.
void dessinerVignette(fw::Graphics& g, const Entree& e, int cellX, int cellY);

// The line of a "ligne" entry built for a box of A by B (WinGen.dessinLigneSimple): its pattern, heads and
// orientation, every part filled in `couleur` at opacity C; the group's origin is the middle of the line.
fw::Group2DPtr dessinLigneSimple(const Entree& e, int A, int B, int C, const fw::Variant& couleur);

}  // namespace biblio
