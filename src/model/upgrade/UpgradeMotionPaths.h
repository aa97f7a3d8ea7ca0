#pragma once
// Motion paths (`espace`) for a project that predates them: the table, and the default path of one key at the
// centre of the motion field for every annotation it already holds.

#include <QString>

#include <functional>

namespace fw {
class Database;
}

namespace projet {

// The path every new annotation starts with.
QString cheminEspaceParDefaut();  // "175;175;0;true"

// When `espace` is missing: creates it and writes one default row per annotation id of the slide tables d<N>
// and of sonagramme (a slide without a table is passed over; an id met twice gets one row). An existing table,
// even empty, is left alone. avancer is called once at the end in every case. No commit.
bool creerEspace(fw::Database& db, const std::function<void()>& avancer = {});

}  // namespace projet
