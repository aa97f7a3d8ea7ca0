#pragma once
// Small helpers shared by the upgrade stages of an older project database.

#include <QString>

#include <functional>

namespace fw {
class Database;
}

namespace projet::maj {

// Whether the table exists (name compared the database's way, without case).
bool tableExiste(fw::Database& db, const QString& table);
// Whether the table exists and has that column (without case).
bool colonneExiste(fw::Database& db, const QString& table, const QString& colonne);
// "Alter table <table> add column <definition>" when the column is missing; false only when the alteration fails.
bool ajouterColonne(fw::Database& db, const QString& table, const QString& colonne, const QString& type);

// One step of the opening's progress bar; nothing when the caller gave none.
inline void avancer(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace projet::maj
