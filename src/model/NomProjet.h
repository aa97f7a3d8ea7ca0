#pragma once
// The name check of a new project package, for every road into creation (sound project, video project, a
// name typed for an ML Annotation import). The package is a folder named exactly as chosen, so the name must
// be one a folder can carry here, and it must hold none of the characters the program's own paths and
// queries were never meant to see.

#include <QString>

namespace NomProjet {

// Why a name is refused.
enum class Refus {
    Aucun,        // the name is good
    Vide,         // empty
    Caractere,    // holds an apostrophe, a slash, a backslash or a NUL character
    Reserve,      // "." or "..": not a name of its own
};

Refus verifier(const QString& nom);
inline bool valide(const QString& nom) { return verifier(nom) == Refus::Aucun; }

// The package's name up to its first "." (how the recent-projects list names a project).
QString nomCourt(const QString& nomPackage);

}  // namespace NomProjet
