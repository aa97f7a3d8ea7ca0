#pragma once
// The fonts here are wider than those the inspector's pages were designed in. Once every page has its controls,
// each one-line label of the pages takes the room on its right, up to the next control of its row or the
// panel's edge, then draws smaller (fw::StaticText::setFitWithin); a section title pushes its rule along
// instead, and the rule goes when no room is left for it.

#include "framework/ui/PagePanel.h"

namespace libelles {

void garderLibellesEntiers(fw::PagePanel& panneau);

}  // namespace libelles
