#pragma once
// What the export window's threads write: the movies of the plan and of the sonogram (QuickTime and iPod), the
// sound check before a movie with AAC sound, the picture sequences of the slides and of the sonogram pages, and
// the delimited text. Each one is a thread body taking the window it belongs to; the window's thread controls
// run them (TachesExport.cpp).

#include "export/TachesExport.h"

#include <QString>

namespace exportation {

// The body of a thread of these kinds (the XML page's is WinExporter::exportXML_Run); none for the other
// exports.
Ecrivain ecrivainDuProgramme(Tache t);

// The remaining-time line's estimate: elapsed seconds so far for (t - s) of d seconds of the recording, giving
// the whole seconds left rounded up; 0 or less when nothing is left.
double secondesRestantes(double ecoulees, double fait, double total);

}  // namespace exportation
