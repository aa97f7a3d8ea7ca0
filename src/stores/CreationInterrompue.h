#pragma once
// A project creation that the program did not survive before its first commit (killed, the machine stopped)
// leaves a half-made package folder that nothing lists. Creation records the package's path in the data folder
// before it makes the folder and removes the record once the project is committed (from then on the opening
// finishes an unfinished project); the next start removes a recorded folder that still holds no project.

#include "framework/io/FolderItem.h"

namespace CreationInterrompue {

// The record: <data folder>/creation-en-cours, the id of the run that makes the package, a line end, and the
// package's absolute path, as UTF-8 text.
fw::FolderItem fichier();

// Records `package` as being made.
void marquer(const fw::FolderItem& package);
// The creation was committed, or what it made was undone: the record goes.
void effacer();

// At start: the recorded package, when it is a real folder holding only what creation makes (Contents, SONS,
// IMAGES, TEMP, VIDEO, MEDIAS, Quicklook, base and its journal) and no committed project, is removed; a
// committed one is left for the opening to finish. The record goes in every case, unless the run that made it
// is still alive (another run of the program creating the project now). Returns the removed folder (invalid
// when none).
fw::FolderItem nettoyer();

}  // namespace CreationInterrompue
