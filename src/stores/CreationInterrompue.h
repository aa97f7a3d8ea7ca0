#pragma once
// A project creation that the program did not survive before its first commit (killed, the machine stopped)
// leaves a half-made package folder that nothing lists. Creation records the package's path in the data folder
// before it makes the folder and removes the record once the project is committed (from then on the opening
// finishes an unfinished project); the next start removes a recorded folder that still holds no project. A
// movie's creation keeps the record until its last step: its movie is no step the opening can finish.
//
// An ML Annotation import keeps the record until the import is committed, for a project made half-way by an
// import is no project the opening can finish; and an import that replaces an item beside its document records
// where it moved that item before it moves it, so that the next start puts it back under its name.

#include "framework/io/FolderItem.h"

#include <QString>

#include <functional>
#include <vector>

namespace fw {
class Database;
}

namespace CreationInterrompue {

// Each creation has its record, so that two runs of the program creating at once (or one replacing a project
// while the other makes another) keep theirs: <data folder>/creation-en-cours-<id of the run>-<n>, the id of the
// run that makes the package, a line end, the package's absolute path, for an import the line "importation" and,
// when it replaces an item, the line "remplace:" followed by the hidden path the item was moved to, and for a
// project whose steps go on after its first commit (a movie's copy, a sound put in after its tables) the line
// "film", and for a creation that its run's end undid (noterArret) the line "arrete"; UTF-8 text. An older
// version's single record, <data folder>/creation-en-cours, is read the same way.
// This run's record while it has one (invalid otherwise).
fw::FolderItem fichier();
// Every record in the data folder, this run's and other runs', of this version and of older ones.
std::vector<fw::FolderItem> enregistrements();
// Beside each record, "<record>.verrou", locked (fw::FileLock) by the run that made the record for as long as it
// lives: the system lets go of it however the run ends, so a record whose id another process took since (after
// a restart of the computer) is known for a run that is gone. A record without it (of an older version) is
// judged by its id.
fw::FolderItem verrouDe(const fw::FolderItem& record);

// Records `package` as being made; `importation` when an ML Annotation import follows the creation, `misDeCote`
// the item it replaces once moved aside (invalid when none), `film` when the creation's steps go on after the
// project's first commit (the movie's copy), so that the record stays until the project is marked whole. A
// second call in the same creation rewrites the same record. The run holds the lock verrouDe(misDeCote), beside
// that item, until the record goes: no start of another account takes the item for one a stopped import left.
void marquer(const fw::FolderItem& package, bool importation = false, const fw::FolderItem& misDeCote = {},
             bool film = false);
// The creation was committed, or what it made was undone: this run's record goes (no other run's).
void effacer();
// What the creation of `package` had made was undone because the run is ending under it (a termination signal,
// a quit, the start window's close): a record of its own says so, held until the run ends, for the next start
// to tell of it as of a creation the program did not survive. This run's record, if any, goes first; a later
// creation of this run takes another.
// With `remis`, an import that was to replace the item under that name, which is back there: said as the item put
// back.
void noterArret(const fw::FolderItem& package, bool remis = false);

// What the start tells the user of what stops left (its notice), kept in the data folder from the moment it is
// known until the user has seen it, "avis-en-attente-<id of the run>" (locked by the run while it lives): a
// start killed before its notice showed leaves it to the next start, which says it then (nettoyer takes it).
// A text added once is not added again.
void ajouterAvis(const QString& texte);
// This run's notice, its texts one paragraph each (empty when nothing).
QString avisEnAttente();
// The notice seen: its file goes.
void avisVu();

// The item a whole import replaced, moved aside under a hidden name, that can not go (another account's files):
// never left hidden, it takes a name beside `paquet` that the file chooser shows, "<name>.ancien-<n>". That item,
// or the hidden one where it could not move (which is then named all the same).
fw::FolderItem garderEnVue(const fw::FolderItem& cache, const fw::FolderItem& paquet);
// The item a whole import replaced taken away: only when this account may remove it whole (fw::firstUnremovable),
// never half; otherwise (or when the removal fails) kept in sight by garderEnVue. Invalid when it went, else where
// it is kept.
fw::FolderItem retirerRemplace(const fw::FolderItem& cache, const fw::FolderItem& paquet);

// Hidden items ".<name>.remplace-<n>" an import moved aside beside the packages `prefs` lists (tables
// `fichiers` and `ouverts`: the projects this account made or opened) that no record of this account names: an
// import of another account, stopped before its end, left them. Each is put back under its name when nothing
// holds the name, or when what holds it is what that import began (a half import: it moves beside it,
// "<name>.inacheve-<n>", and goes when this account may take it away whole), otherwise kept in sight beside it
// (garderEnVue); one beside a package that `tenu` says a program holds (an import at work there) is left alone.
// What was done, for the start's notice (empty when nothing).
QString cachesLaisses(fw::Database* prefs, const std::function<bool(const fw::FolderItem&)>& tenu);

// What the start did with the records.
struct Reprise {
    fw::FolderItem retire;   // a half-made package removed (invalid when none)
    fw::FolderItem remis;    // the item an import was to replace, back under its name
    fw::FolderItem inacheve; // a half-imported package (or what held the name) kept beside it, in sight
    QString avis;            // what the user is told, once; empty when nothing is worth a word
};

// At start, for each record, unless the run that made it is still alive (another run of the program creating
// its project now, which holds the record's lock), after which the record goes:
// - the recorded package, when it is a real folder holding only what creation makes (Contents, SONS, IMAGES,
//   TEMP, VIDEO, MEDIAS, Quicklook, base and its journal) and no committed project, is removed, and said; so is
//   one committed but not marked whole (info row 3 not "true") of a creation recorded with `film`; one that
//   its run's end took away already (noterArret) is said as removed;
// - of an import, a package committed but not marked whole (info row 3 not "true") is never opened: once the
//   item it was to replace is back under its name it is removed, otherwise kept beside it under
//   "<name>.inacheve-<n>"; a whole one stays, and the item it replaced goes (retirerRemplace: kept in sight,
//   and said, when it can not);
// - the item an import was to replace is put back under its name once nothing else holds the name, and kept in
//   sight beside it (garderEnVue), and said, when it can not; when another account's start put it back already
//   (cachesLaisses), the half import that start kept in sight beside it, this account's, is taken away, and said;
// - any other committed project is left for the opening to finish.
// What several records gave is said in one notice, one paragraph each; the first item of each kind is returned.
Reprise nettoyer();

}  // namespace CreationInterrompue
