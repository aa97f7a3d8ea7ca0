#pragma once
// One program per project: while a project is open (from its creation or its opening to its close), its
// package holds a lock file naming the holder (process id, computer, user). Another program that opens the
// package is refused with a message that says by whom it is held, and opens nothing; a lock left by a program
// that is gone (killed, crashed) is taken again. Two programs on one package would lose each other's edits:
// an undo replaces base under the other's connection, and a close empties the other's undo history.

#include "framework/io/FolderItem.h"

#include <QString>

namespace projet {

// The lock file's name inside a package (copies of the package leave it out).
inline constexpr const char* kFichierVerrou = ".verrou";

// Takes the lock of `paquet` for this run, which keeps it when it holds it already and lets go of the one of
// another package it held. Empty when taken; otherwise the message for the user, naming the package and its
// holder, or why the package cannot be written where it lies (a project there would keep none of its changes).
QString prendreVerrou(const fw::FolderItem& paquet);
// Why `paquet` may not be replaced or deleted: another program holds its lock (the reason names it, as an
// opening's refusal does). Empty when nobody else holds it; the package is left as it was (no lock file made).
QString ouvertAilleurs(const fw::FolderItem& paquet);
// The open project's lock let go (its close, an abandoned opening or creation, the end of the run).
void libererVerrou();

}  // namespace projet
