#pragma once
// What the user is told when a file lets the program down: a headline for what could not be done, the file's
// path, and the reason, all in the interface language. The numbered code and the libraries' own texts go to
// the log (stderr), where a bug report can quote them; the message never shows them.

#include "framework/io/FolderItem.h"

#include <QString>

namespace fw {
class AiffReader;
class Database;
struct MediaResult;
class XmlDocument;
}  // namespace fw

namespace erreurs {

// The headline, a blank line, the file's path and the reason under it.
QString message(const QString& titre, const QString& chemin, const QString& raison);
QString message(const QString& titre, const fw::FolderItem& fichier, const QString& raison);
// The path of `relatif` in `package` as the user knows it, even when it leads out of the package.
QString cheminDans(const fw::FolderItem& package, const QString& relatif);
// The file a failure to open `package`'s base is told of: its base, or the package itself when nothing is there
// (a package given by its name that does not exist is named as the package, not as its base).
QString cheminBase(const fw::FolderItem& package);

// Why `f` cannot be read as a file: not found, not a regular file, refused; an invalid item is a path that left
// its package. Empty when it is a readable regular file.
QString raisonFichier(const fw::FolderItem& f);
// Why the picture file `f` shows nothing: raisonFichier's reasons, its size when it is over what the decoder
// reads (tropGrande then set), else that it is no readable picture. Empty when it opens.
QString raisonImage(const fw::FolderItem& f, bool* tropGrande = nullptr);
// Why an AIFF did not open (after raisonFichier's reasons: damaged, rate out of range, shorter than its header).
QString raisonAiff(const fw::AiffReader& r);
// Why a conversion or a movie copy failed (no sound, not a sound or movie, disk full...).
QString raisonMedia(const fw::MediaResult& r);
// Why a project database cannot be opened as one: missing, not a file, damaged, or lacking table `info` or
// `diapositives`. Empty when it holds both.
QString raisonBase(const fw::FolderItem& base, fw::Database& db, bool connectee);

// Why an XML text did not load into `doc`, with the line and the byte where the reader stopped.
QString raisonXml(const fw::XmlDocument& doc);

// Why a file could not be created or written, from the system's error number: disk full, refused, not a file,
// else that it cannot be written.
QString raisonEcriture(int errnum);
// Why a select on `table` gave no result: the table is missing from the project, or the database is damaged.
QString raisonSelection(fw::Database& db, const QString& table);

// One line in the log: where ("WinOpen.ouverture"), the numbered code, and the details behind the message.
void journal(const QString& lieu, int code, const QString& details);

}  // namespace erreurs
