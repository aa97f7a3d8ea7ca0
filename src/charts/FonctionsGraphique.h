#pragma once
// What the function charts (structure, formal diagram) read of a musical function: where it lies on the sound's
// time line and its colours.

#include "framework/core/Color.h"

namespace dict {
class Record;
}

namespace GraphiquesPict {

// A function's span on the sound's time line, seconds. Labelling an annotation, it takes the annotation's span,
// moved by the start of its slide (a sonogram annotation counts from the sound's start already); a link whose
// annotation or slide is gone falls back on the function's own times, so the chart still shows it.
struct Etendue {
    double debut = 0;
    double duree = 0;
};
Etendue etendueFonction(const dict::Record& f);

// The function's own text (`couleurT`) or fill (`couleurF`) colour when it has colours of its own (`couleurAc`),
// otherwise that of its display style (`idfonction` in fFonctionGlobale).
fw::Color couleurTexteFonction(const dict::Record& f);
fw::Color couleurFondFonction(const dict::Record& f);

}  // namespace GraphiquesPict
