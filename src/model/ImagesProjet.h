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
// Its thumbnail alone, the same pixels, made without the whole picture in memory where the framework's reader
// reads it row after row (a score page's 6 MB never held for its 1.6 KB thumbnail); null when the file is no
// picture. Any thread.
PictureRef vignetteImageProjet(const std::filesystem::path& fichier);

// What a score page's pixels take decoded (some 8 MB): the most the thumbnails made after an opening or a redo
// decode at once.
constexpr std::size_t kPageDeScore = TableImages::kOctets / 32;

// A picture whose thumbnail is made later, with what its row says it takes decoded.
struct VignetteAttendue {
    int id = 0;
    std::filesystem::path fichier;
    std::size_t octets = 0;
};
// The thumbnails of `liste` made after an opening or a redo, on two workers at most (a long score's pages would
// otherwise take every core, and a worker's heap each, while its first slide is drawn), as many pictures decoded
// at once as a score page's pixels hold, each let go once its thumbnail is made, the time line repainted as they
// come; they wait while the page of the slide the user goes to is being read, or a moment while the user is about
// to go to one (etat().image.lectureDemandee()).
// Those asked while others are still being made come after them. One whose body turns out damaged empties its
// entry, and those are told of at their end (signalerImagesManquantes).
void vignettesApres(std::vector<VignetteAttendue> liste);
// Those not made yet are forgotten (the project closes, or another opens).
void arreterVignettes();
// Whether thumbnails are still being made.
bool vignettesEnAttente();
// Tells the user of the pictures of `manquantes` that could not be read, each by the name the project's picture
// list shows (its file, IMAGES/<id>.pct, when it has none) with its reason, in one message.
void signalerImagesManquantes(const std::vector<int>& manquantes);

// The ids of the `images` rows; nullopt when the table cannot be read.
std::optional<std::vector<int>> idsImages(fw::Database& db);

// After etat().dbProjet was put back from a copy (undo, redo): the run holds the pictures its rows name and
// no other. Those no row names go (an import taken back lets its pages go); those named and not in the table
// are checked by their headers and read from their files when asked, as a long score's pages after its opening
// (a redo of an import of hundreds of pages decodes the page shown and those read ahead, not every page at once),
// their thumbnails made after it (vignettesApres). A file that is no picture leaves its entries empty. Returns
// how many pictures were let go.
int accorderImagesAuxLignes();

// The page pictures that a run stopped in the middle of an import or a creation wrote into the package's
// IMAGES folder and that no row names once its transaction was rolled back: files named <n>.pct as the imports
// name them, regular files of this user (no link, no folder), whose number is above the committed picture
// counter (info row 9: a number no committed change handed out) and named by no row of any table (an `image`
// column, `images`, `supprImage`). Nothing is removed when the counter or a table cannot be read, nor when
// IMAGES leaves the package. Returns the count removed.
int supprimerImagesLaissees(fw::Database& db, const fw::FolderItem& paquet);

}  // namespace projet
