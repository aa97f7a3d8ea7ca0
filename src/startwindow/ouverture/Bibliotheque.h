#pragma once
// Closing step of the opening: the project's annotation library (table `library`, column 47 the category
// name or "0") copied into the global library etat().dbLibrary, once per project number etat().numFichier.
// Categories travel by name: found by name (bound parameter) or created with an id from biblio pref row 1.

#include <QString>

#include <functional>
#include <vector>

namespace projet {

// Runs only when preference row 6 (etat().preferences[5]) is "true" in any case, and the project number is not
// yet in biblio's `fichiers`. Every entry is copied (ajouterEntreeGlobale) inside one transaction of biblio;
// the project number is recorded and committed only when every entry was copied. A failed entry rolls the
// whole merge back (categories, counter, rows), so the next opening tries again and never copies twice.
// True when the library is merged (now or earlier); false when skipped (preference off, no library) or failed.
bool fusionnerBibliotheque();

// App.addLibraryGlobale: the row `idSource` of the project table `table` (the project library, a slide's
// d<N> or sonagramme) as a new entry of the global `library`: a new id from biblio pref row 1, every
// annotation column copied but fonction (0) and note (copied only when pref row 17 is "true"), with
// `categorie` and numFichier; a picture entry's IMAGES/<image>.pct copied to
// img-biblio/<numFichier>-<image>.pct once and loaded into etat().imageLib once the entry is committed (a
// missing file is reported and the entry still kept; a refused entry copies none). Without `images` the project
// number goes into `fichiers` when absent and biblio is committed (a lone copy); the merge passes `images`,
// which takes the entry's picture for the merge to copy after its own commit, and records once at its end.
// False when the entry or the counter cannot be read or the row cannot be written (nothing committed then).
// `avantCommit`, for a lone copy that goes with a write of the caller's (its entry `entreeProjet` of the
// project library): the two are one change, noted in biblio with the entry (LibraryStore::Attente); once biblio
// is committed and the picture copied it is called to commit the caller's own, and when it returns false the
// global entry and its file are taken back and the call returns false. The note goes once both are done.
bool ajouterEntreeGlobale(const QString& table, int idSource, int categorie, std::vector<int>* images = nullptr,
                          const std::function<bool()>& avantCommit = {}, int entreeProjet = 0);

}  // namespace projet
