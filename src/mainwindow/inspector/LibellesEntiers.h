#pragma once
// The fonts here are wider than those the inspector's pages were designed in. Once every page has its controls,
// each one-line label of the pages takes the room on its right, up to the next control of its row or the
// panel's edge, then draws smaller (fw::StaticText::setFitWithin); a section title pushes its rule along
// instead, and the rule goes when no room is left for it. A page's labels are fitted once, before the page is
// first shown: the hidden pages cost nothing at the window's build.

#include "framework/ui/PagePanel.h"

namespace libelles {

// The labels of one page of the panel, and with `sansPage` those on none.
void garderLibellesEntiers(fw::PagePanel& panneau, int page, bool sansPage);

}  // namespace libelles
