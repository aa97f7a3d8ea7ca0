#pragma once
// Brings the database of an older project to the current schema when it is opened. Stages, in order: settings
// rows, tables and columns, slide unlocking, old geometry (once), motion paths, function display and chart
// tables, then whatever the project still lacks against the current schema.
//
// The whole upgrade is one transaction: what was pending is committed first, then every stage runs and one
// commit ends it. When a write fails or the run is unwound (a thread killed, an exception), everything is rolled
// back, so the file is left as it was and the next opening starts the upgrade again. The once-only conversions
// (symbol sizes, slide geometry) are therefore never left half done: each is marked done by a settings row
// (90, 102) that commits with it. Nothing else may commit this connection while the upgrade runs (it gives way
// to the event loop inside its loops, as the opening thread does).

#include "model/ProjectSchema.h"
#include "model/upgrade/UpgradeFunctionTables.h"
#include "model/upgrade/UpgradeGeometry.h"
#include "model/upgrade/UpgradeInfo.h"
#include "model/upgrade/UpgradeMotionPaths.h"
#include "model/upgrade/UpgradeTables.h"

#include "framework/io/FolderItem.h"

#include <QString>

#include <array>
#include <functional>

namespace fw {
class Database;
}

namespace projet {

struct OptionsMiseAJour {
    fw::FolderItem dossierProjet;                // the package: SONS/1, MEDIAS and the folders' rights
    InfoContexte contexte;                       // version of row 90; values of any other missing settings row
    std::function<void()> avancer;               // the opening's progress step: 7 calls on a full run
    std::function<void(const QString&)> avis;    // the chart-settings notice; unset: a note message box
    // App.sonnaAffAnnoFct: elements 0 and 1 are reset to 0 (a later step loads them from rows 104 and 105).
    std::array<int, 3>* sonnaAffAnnoFct = nullptr;
};

struct ResultatMiseAJour {
    bool ok = false;
    bool conversionGeometrie = false;  // the old slide geometry was converted
    bool taillesConverties = false;    // the function symbol sizes were scaled
    QString erreur;                    // the database's message when ok is false
    // What the user is told in place of the upgrade's general failure, when the base holds what no upgrade works
    // with (objetEnTravers); empty otherwise.
    QString raison;
};

// The entry of the opening. A database without `info` or `diapositives` is not a project, and one holding an
// object in the way of the program's tables (objetEnTravers) is not upgraded: nothing is written and ok is
// false. On failure the caller ends the opening in order (message, quit button) and loads nothing.
ResultatMiseAJour mettreAJourBase(fw::Database& db, const OptionsMiseAJour& options = {});

}  // namespace projet
