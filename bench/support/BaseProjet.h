#pragma once
// The project database the benchmarks start from: the file and its tables, and for a project as the program
// makes it also the info rows, the default rows and the sonogram row. Header-only like BaseGrossie.h: it needs
// the program's model, which only the benchmark programs link.

#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include <QString>

namespace bench {

// The file with its tables, and nothing in them.
inline bool creerBaseVide(fw::Database& db)
{
    return db.CreateDatabaseFile() && projet::creerTables(db);
}

// A new project's database as creation leaves it (user "bench"), with no slide annotation table yet.
inline bool creerBaseProjet(fw::Database& db)
{
    projet::InfoContexte ctx;
    ctx.utilisateur = QStringLiteral("bench");
    return creerBaseVide(db) && projet::insererInfo(db, ctx) && projet::insererLignesParDefaut(db) &&
           projet::addDbSonagramme(db);
}

}  // namespace bench
