#pragma once
// The global annotation library "biblio" (annotations kept for any project, with their pictures in
// "img-biblio") and the shipped picture libraries of the data folder (each a folder with "lib.orvalune",
// its pictures and their thumbnails in "VIGNETTES").

#include "stores/AppState.h"

#include "framework/io/FolderItem.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace fw {
class Database;
}

namespace LibraryStore {

inline constexpr int kVignette = 49;  // thumbnail tile, pixels

// Start-up step: opens "biblio" in `dossier`, or creates it; either way a table it lacks is made with its
// first rows (one transaction, committed). The changes of both libraries that a stop left half made are then
// put in step (remettreEnAccord), what was done added to `avis` for the start's notice. Then names the pictures of
// its picture entries in state.imageLib / imageLibId / libImageEtat by their files, each checked by its header
// (nothing decoded: they are read when drawn, within the picture table's bound, as the project's pictures), and
// makes the picture folder "img-biblio" when missing. No message on failure: state.dbLibrary is then unconnected
// and no picture is named.
void ouvrir(AppState& state, const fw::FolderItem& dossier, QString* avis = nullptr);

// A change of the project's library and the global one together (an entry added, the project's library merged,
// a category renamed or deleted), noted in biblio's table `attente` in the transaction of the global writes,
// so that the note is durable exactly when they are, and taken away once the project's commit and the picture
// files are done. The writes go: the global ones with the note (committed), the picture files, the project's
// commit, the note's removal.
struct Attente {
    QString genre;          // kEntree, kFusion or kCategorie
    QString paquet;         // the project package, absolute
    QString numFichier;     // the project's number in the global library
    int entree = 0;         // kEntree: the project's entry
    int globale = 0;        // kEntree: the global entry
    int image = 0;          // kEntree: the project picture of a picture entry
    QString ancien;         // kCategorie: the category's name in the project library
    QString nouveau;        // kCategorie: its new name ("0": no category)
    bool efface = false;    // kCategorie: the entries go with it
    QStringList cles;       // kCategorie: the keys of the picture files to remove once no entry shows them
};
inline const QString kEntree = QStringLiteral("entree");
inline const QString kFusion = QStringLiteral("fusion");
inline const QString kCategorie = QStringLiteral("categorie");
// The note written, not committed (the caller's commit makes it durable with its writes). Its id; 0 when the
// base refused it.
int noterAttente(fw::Database& biblio, const Attente& attente);
// The change done: its note removed and committed. False when the base refused (the next start finds it).
bool finirAttente(fw::Database& biblio, int id);
// At start, each note whose project no program holds open: the entry added is kept whole (its picture file
// copied from the project) when the project has it and taken out of the global library otherwise; the merge's
// missing picture files copied; the category's change made in the project's library too and the files of the
// deleted entries removed. The note goes. What was done, for the start's notice (empty when nothing).
QString remettreEnAccord(AppState& state, const fw::FolderItem& dossier);

// The file of a library picture, inside the picture folder (empty when the key leads out of it).
std::filesystem::path fichierImage(const fw::FolderItem& dossier, const QString& numFichier, int image);
// Whether a picture entry of the global library shows that picture.
bool imageUtilisee(fw::Database& biblio, const QString& numFichier, int image);
// `source` copied to `cible` whole or not at all: written beside it under a name of this run, then renamed.
bool copierImage(const std::filesystem::path& source, const std::filesystem::path& cible);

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
