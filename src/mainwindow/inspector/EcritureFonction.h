#pragma once
// One column of a musical function's row, or of a function display style's row, written from an inspector
// page: selected alone by its fixed text, changed through the record set, committed, then put into the
// model's record. A refused write is rolled back and told; the model then stays as the table is. The callers
// decide about the undo step, the symbol rebuild and the repaint.

namespace fw {
class Variant;
}
class WinGen;

namespace ecritureFonction {

// Column `colonne` of row `fonction` of table fonctions, then key `cle` of its record in dict::fProprietes
// (a colour goes into the table as its text, into the record as itself). False when nothing was written.
bool colonneFonction(int fonction, const char* colonne, int cle, const fw::Variant& v);
// The same for style row `style` of table fonctionGlobale and dict::fFonctionGlobale.
bool colonneStyle(int style, const char* colonne, int cle, const fw::Variant& v);

// The views that show functions repainted: the annotation's function tab preview, the plan, the sonogram
// and the time line.
void peindreFonctions(WinGen& w);

}  // namespace ecritureFonction
