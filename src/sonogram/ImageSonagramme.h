#pragma once
// The window-free parts of a sonogram page drawn at any size, shared by the canvas and by the page picture that
// printing, the Quick Look preview and the exports ask for: the page's tile stretched over the whole area, and
// the x of the play head.

#include <memory>
#include <optional>

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

namespace sonagramme {

// The tile of page `page` (App.imageSonagramme) stretched from its 1024 x 768 onto (0, 0, largeur, hauteur),
// whatever their ratio. A page without a tile draws nothing; false then.
bool dessinerTuile(fw::Graphics& g, int page, int largeur, int hauteur);

// A new picture of largeur x hauteur (at least 1 x 1), 32 bits per pixel, white, with the page's tile over it
// when the page has one.
std::shared_ptr<fw::Picture> imagePage(int page, int largeur, int hauteur);

// The play head's x at time t on page `page` of length P seconds, for a page `largeur` pixels wide:
// ((t - (page - 1) P) largeur) / P, the whole part. Nothing for a page length of 0 or less. Not held to the
// page: a time of another page puts it outside 0 .. largeur.
std::optional<int> xTeteLecture(double t, int page, int taillePage, int largeur);

}  // namespace sonagramme
