#pragma once
// The import of an ML Annotation plan into the project the creation chain has just made (etat().dbProjet,
// etat().CheminProjet, the model): its markers become cursors, its overlays layers, its pages slides with their
// pictures, their marker items cursor positions and their drawn items annotations of the page's own slide; an
// annotation that lasts to the end gets the end of its slide. Run on a cooperative thread (the start window's
// importMLA); it gives way after each element.
//
// All or nothing: every write is checked, the whole import is one transaction committed at its end, and a
// failure leaves the Echec saying what, for the caller to remove the package. The page pictures are decoded,
// fitted and encoded on the worker pool ahead of the writes that take them.

#include "import/MLADocument.h"
#include "import/MLAEcriture.h"

#include <QString>

#include <functional>
#include <vector>

namespace mla {

// `chemins` holds the absolute path of each linked file of the plan (its rows); `avance` is called once per
// element handled (the start window's progress bar).
bool importer(const Plan& plan, const std::vector<QString>& chemins, const std::function<void()>& avance,
              Echec& echec);

// What the linked-files check needs to know of the pictures before the project is made: the first linked
// picture that is no readable picture (its header read only), or -1.
int premiereImageIllisible(const Plan& plan, const std::vector<QString>& chemins);

}  // namespace mla
