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
// While one lives, tableExiste answers for `db` from the list of its tables, read again whenever its schema
// changed: an upgrade asks about a hundred times, and each asking reads the whole schema table (a table for
// each slide). One at a time, on the thread that made it, and no rollback while it lives: a rollback and a new
// change may give the schema the version the list was read at.
class ListeTables {
public:
    explicit ListeTables(fw::Database& db);
    ~ListeTables();
    ListeTables(const ListeTables&) = delete;
    ListeTables& operator=(const ListeTables&) = delete;
};
// Whether the table exists and has that column (without case).
bool colonneExiste(fw::Database& db, const QString& table, const QString& colonne);
// "Alter table <table> add column <definition>" when the column is missing; false only when the alteration fails.
bool ajouterColonne(fw::Database& db, const QString& table, const QString& colonne, const QString& type);

// One step of the opening's progress bar; nothing when the caller gave none.
inline void avancer(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace projet::maj
