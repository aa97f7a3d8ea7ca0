#pragma once
// Settings rows of an older project: every missing row of `info` gets its default, row 90 the running version,
// and the function symbol sizes of a project older than row 90 are scaled once to the later natural size.

#include "model/ProjectSchema.h"

namespace fw {
class Database;
}

namespace projet {

struct EtatInfo {
    bool ok = true;                     // false: a write failed (the caller drops the whole upgrade)
    bool conversionGeometrie = false;   // row 102 was missing: the project keeps slide-relative positions
    bool taillesConverties = false;     // row 90 was missing: fonctionGlobale.taille scaled by 2.2
};

// Rows are looked up by id, never counted: a table with a gap or fewer than 88 rows gets exactly its missing
// ids 1..kInfoDerniere, each with valeurInfoParDefaut(id, ctx) (ctx supplies the version, dates and number). Writes no
// commit: the caller commits the whole upgrade at once, so the scaled sizes and row 90 stay together.
EtatInfo mettreAJourInfo(fw::Database& db, const InfoContexte& ctx);

// Scales every fonctionGlobale.taille by 2.2, the fraction dropped; NULL sizes stay NULL.
bool convertirTaillesFonctions(fw::Database& db);

}  // namespace projet
