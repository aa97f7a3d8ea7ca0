#pragma once
// One row of the project's settings table `info`, read or written by its id, and the three readings of a
// settings value. Used by the opening, the licence rules and the windows alike.

#include <QString>

#include <optional>

namespace fw {
class Database;
}

namespace projet {

// valeur of info row `id` as text; nullopt when the table or the row is missing.
std::optional<QString> lireInfo(fw::Database& db, int id);

// Writes valeur of info row `id` (the row is selected, edited and updated; inserted when missing) and commits.
// `valeur` is bound, never composed into the statement. False when the database refused it.
bool ecrireInfo(fw::Database& db, int id, const QString& valeur);

// Why the rows that know the project's sound cannot be a project's (empty when they can): a sound kept outside
// the package (row 23 not empty) is recognised by its size in bytes (row 61), and no file matches a row that
// holds no size, so the opening would ask for the sound again and again.
QString raisonLignesSon(fw::Database& db);

// The three readings of a settings value: leading decimal number (0 when none), flag ("true" in any case),
// whole number (the number truncated toward zero).
double lectureNombre(const QString& valeur);
bool lectureDrapeau(const QString& valeur);
int lectureEntier(const QString& valeur);

}  // namespace projet
