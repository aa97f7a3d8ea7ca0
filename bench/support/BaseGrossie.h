#pragma once
// What the benchmarks on a large project database share: table d1 grown with text annotation rows until the
// file reaches a size. Header-only: it needs the program's database layer, which only the benchmark programs
// link (the support library links Qt alone).

#include "framework/db/Database.h"

#include <QString>

#include <cstdint>
#include <filesystem>

namespace bench {

// Rows from id `premier` on, committed every 5000, until `base` holds at least `taille` bytes.
inline bool grossirBase(fw::Database& db, const std::filesystem::path& base, int premier, std::int64_t taille)
{
    auto st = db.Prepare("insert into d1 (id,nom,texte) values (?,?,?)");
    const QString texte(400, QChar('x'));
    for (int id = premier;; ++id) {
        if (!st->SQLExecute(id, QStringLiteral("annotation %1").arg(id), texte)) return false;
        if (id % 5000 == 0) {
            db.Commit();
            if (std::int64_t(std::filesystem::file_size(base)) >= taille) break;
        }
    }
    return db.Commit();
}

}  // namespace bench
