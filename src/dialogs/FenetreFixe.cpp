#include "dialogs/FenetreFixe.h"

#include "framework/core/Color.h"
#include "framework/ui/Window.h"

void fenetreFixe(fw::Window& w, int largeur, int hauteur)
{
    w.setSize(largeur, hauteur);
    w.setResizeable(false);
    w.setCloseButton(true);
    w.setMinimizeButton(true);
    w.setMaximizeButton(false);
    w.setHasBackColor(true);
    w.setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
}
