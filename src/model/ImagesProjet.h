#pragma once
// The project's pictures, IMAGES/<id>.pct of the package, named by the rows of `images`: how a file is read
// with its thumbnail, how the run's pictures (etat().image, etat().imageTumb) follow the rows when the base is
// put back, and which files of IMAGES a stopped run left that no row names.

#include "stores/AppState.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace fw {
class Database;
class FolderItem;
}  // namespace fw

namespace projet {

// IMAGES/<id>.pct of `paquet`, or an empty path when it would leave the package.
std::filesystem::path fichierImageProjet(const fw::FolderItem& paquet, int id);

// A picture file read by its content, with its 20 by 20 stretched thumbnail; both null when the file is no
// picture. Any thread.
struct ImageLue {
    PictureRef image, vignette;
};
ImageLue lireImageProjet(const std::filesystem::path& fichier);

// The ids of the `images` rows; nullopt when the table cannot be read.
std::optional<std::vector<int>> idsImages(fw::Database& db);

// After etat().dbProjet was put back from a copy (undo, redo): the run holds the pictures its rows name and
// no other. Those no row names go (an import taken back lets its pages go); those named and not in the table
// are read from their files, on workers, for their thumbnails (a redo brings its pages back); as at the opening,
// only the first of them within a quarter of the pictures' bound stay decoded. A file that cannot be read leaves
// its entries empty, as at the opening. Returns how many pictures were let go.
int accorderImagesAuxLignes();

// The page pictures that a run stopped in the middle of an import or a creation wrote into the package's
// IMAGES folder and that no row names once its transaction was rolled back: files named <n>.pct as the imports
// name them, regular files of this user (no link, no folder), whose number is above the committed picture
// counter (info row 9: a number no committed change handed out) and named by no row of any table (an `image`
// column, `images`, `supprImage`). Nothing is removed when the counter or a table cannot be read, nor when
// IMAGES leaves the package. Returns the count removed.
int supprimerImagesLaissees(fw::Database& db, const fw::FolderItem& paquet);

}  // namespace projet
