#pragma once
// The stencils of the picture symbols and the pictures made from them. A stencil is read once, on first use,
// and kept for the run; a stencil drawn into a picture's mask shows the picture's colour where it is black.
// Pictures for one stencil, size and colour are made once and shared by every symbol that shows them (nobody
// draws into a symbol's picture).

#include "framework/core/Color.h"
#include "framework/graphics/Picture.h"

#include <QString>

#include <memory>

namespace fonctions {

// The stencil of that name (C1-01, montage03, setTheory ...) at its own size, black on white; null when the
// program ships none.
std::shared_ptr<const fw::Picture> pochoir(const QString& nom);

// A largeur x hauteur picture filled with `couleur` whose mask holds the stencil from its top-left corner (a
// larger stencil is cut), or, with a source size, the stencil's source area scaled into the whole mask. An
// empty name or a stencil not shipped gives the colour everywhere.
std::shared_ptr<fw::Picture> pochoirColore(const QString& nom, int largeur, int hauteur, const fw::Color& couleur,
                                           int sourceLargeur = 0, int sourceHauteur = 0);

}  // namespace fonctions
