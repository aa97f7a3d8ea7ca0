#pragma once
// The sonogram page the main window shows, for the one rule between its units and times
// (sonagramme::ReglePage): every road that places or reads an annotation there goes through it.

#include "sonogram/PageSonagramme.h"

namespace gen {
// The main window's sonogram canvas at its size and scale, whatever view is shown; without main window a canvas
// of 1024 pixels at scale 1.
sonagramme::ReglePage reglePageSona();
}  // namespace gen
