#pragma once
// The package's preview pictures, kept for other programs that show a package without opening it:
// Quicklook/Preview.jpg (800 x 600, the project's earliest slide at its start, or the sonogram at time 0) and
// Quicklook/Thumbnail.jpg (the same scaled to 128 x 96).

#include "framework/io/FolderItem.h"

namespace projet {

inline constexpr int kApercuLargeur = 800;
inline constexpr int kApercuHauteur = 600;
inline constexpr int kVignetteLargeur = 128;
inline constexpr int kVignetteHauteur = 96;

// App.MAJQuicklook: `dossier` is the package's Quicklook folder, made when missing (a link or a file of that
// name is replaced by a real folder, so nothing is written through it). The earlier pictures are deleted
// first; when there is nothing to render (no slide row) none is written. Leaves etat().eyeFct at 1, the shown
// sets as computed for the preview, and the shapes rebuilt for the screen. True when both files were written.
bool MAJQuicklook(const fw::FolderItem& dossier);

}  // namespace projet
