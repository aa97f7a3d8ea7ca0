#pragma once
// The design the small dialogs share: a fixed size, a close and a minimise box and no zoom box, the light grey
// background E8E8E8.

namespace fw {
class Window;
}

void fenetreFixe(fw::Window& w, int largeur, int hauteur);
