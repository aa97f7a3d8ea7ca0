#pragma once
// The picture libraries that ship with the program (in its resources, under :/libraries/<name>/, each with
// its pictures, VIGNETTES/ and bibliotheque.tsv, the rows of its table). Installing one puts it in the data
// folder as every picture library lies there: a folder with "lib.orvalune", the pictures and "VIGNETTES".

#include "framework/io/FolderItem.h"

#include <QString>
#include <QStringList>

namespace ShippedLibraries {

// Names of the libraries in the resources.
QStringList noms();

// Installs into `dossier` every shipped library it lacks (a folder without "lib.orvalune" counts as lacking:
// an install cut short is done again). An installed library is left as it is. Returns how many were installed.
int installer(const fw::FolderItem& dossier);

// Writes lib.orvalune in `folder` from the rows of a bibliotheque.tsv text: "id<TAB>title" then
// "id<TAB>name<TAB>file<TAB>width<TAB>height" per picture. False when the text has no title row or the file
// cannot be written.
bool ecrireLibOrvalune(const fw::FolderItem& folder, const QString& tsv);

}  // namespace ShippedLibraries
