#pragma once
// The main window's two library pages of the inspector: the annotation library (page 15: its view Canvas16,
// scroll bar, category buttons, "Fenêtre flottante" and the project-only filter, and the trash Canvas1) and
// the picture library (page 13: the shipped picture libraries as bands of thumbnails on Canvas17, whose
// pictures are dragged onto the slide or the sonogram as "imagePlus"). The main window calls brancher once.

#include "library/VueBiblio.h"

class WinGen;

namespace fw {
class Graphics;
}

namespace biblio {

void brancher(WinGen& w);

// The main window's library view (its hit areas are WinGen's biblioCategorieSelect and biblioAnnoSelect).
Vue& vuePrincipale();

// The picture library page's painter and press (Canvas17).
void peindreImages(fw::Graphics& g);
bool appuiImages(int x, int y);

}  // namespace biblio
