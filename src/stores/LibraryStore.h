#pragma once
// The global annotation library "biblio" (annotations kept for any project, with their pictures in
// "img-biblio") and the shipped picture libraries of the data folder (each a folder with "lib.orvalune",
// its pictures and their thumbnails in "VIGNETTES").

#include "stores/AppState.h"

#include "framework/io/FolderItem.h"

#include <QSize>
#include <QString>

#include <filesystem>

namespace LibraryStore {

inline constexpr int kVignette = 49;  // thumbnail tile, pixels

// Start-up step: opens "biblio" in `dossier`, or creates it; either way a table it lacks is made with its
// first rows (one transaction, committed). Then names the pictures of its picture entries in state.imageLib /
// imageLibId / libImageEtat by their files, each checked by its header (nothing decoded: they are read when drawn,
// within the picture table's bound, as the project's pictures), and makes the picture folder "img-biblio" when
// missing. No message on failure: state.dbLibrary is then unconnected and no picture is named.
void ouvrir(AppState& state, const fw::FolderItem& dossier);

// Start-up step: reads every shipped picture library of `dossier` (in the folder's name order) into the
// biblioImages* properties, drawing each thumbnail. A folder without a readable "lib.orvalune" takes no index.
void chargerBibliothequesImages(AppState& state, const fw::FolderItem& dossier);

// The picture folder of the global library.
fw::FolderItem dossierImages(const fw::FolderItem& dossier);
// Key of a library picture: numFichier, "-", the picture number ("12-3"); its file is the key + ".pct".
QString cleImage(const QString& numFichier, int image);
// The index of a key in state.imageLib, or 0.
int indexImage(const AppState& state, const QString& cle);
// The picture of a key, read from its file when not held; null for none or a file that is no picture.
PictureRef imageParCle(const AppState& state, const QString& cle);
// The same decoded within `taille` (a thumbnail at its size, not the whole page).
PictureRef imageParCle(const AppState& state, const QString& cle, QSize taille);
// Names a picture file stored during the run: at index libImageEtat + 1, which becomes libImageEtat; `lue`, its
// picture read already, is held as the most recent. Returns the index.
int ajouterImage(AppState& state, const QString& cle, const std::filesystem::path& fichier, PictureRef lue = nullptr);

// The 49 by 49 thumbnail tile: a white rounded rectangle (corner arcs 10 by 10) with the picture at its own
// size, centred (offsets truncated), cut at the tile's edges; the corners outside the rectangle are
// transparent through the mask. A missing or unreadable picture gives the empty tile.
PictureRef vignette(const fw::FolderItem& thumbnailFile);

}  // namespace LibraryStore
