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

// One column of a display style, then what every function of it shows: the symbols of the style rebuilt, the
// undo step (or the slider gesture's single one) and the views repainted. Nothing while the project is locked;
// false when nothing was written.
bool ecrireStyle(WinGen& w, int style, const char* colonne, int cle, const fw::Variant& v, bool geste);

// One column of a function's own row (its colours), then its undo step and its symbol rebuilt in the colours
// now in force; the caller repaints what shows it. False when nothing was written.
bool ecrireFonction(WinGen& w, int fonction, const char* colonne, int cle, const fw::Variant& v);

// The views that show functions repainted: the annotation's function tab preview, the plan, the sonogram
// and the time line.
void peindreFonctions(WinGen& w);

}  // namespace ecritureFonction
