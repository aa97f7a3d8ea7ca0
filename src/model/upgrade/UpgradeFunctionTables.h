#pragma once
// Function display and chart tables of an older project: shown function kinds (from its old info flags),
// slide contrast, chart settings (with a notice to the user), advanced function display, post-its, and the
// access rights of the package's media folders.

#include "framework/io/FolderItem.h"

#include <QString>

#include <functional>

namespace fw {
class Database;
}

namespace projet {

// The notice shown once, before an older project gets its chart settings: the same text in every language.
QString texteAvisGraphiques();

struct OptionsTablesFonctions {
    fw::FolderItem dossierProjet;               // package folder; no path: the rights step does nothing
    std::function<void()> avancer;              // one progress step, six calls in all
    std::function<void(const QString&)> avis;   // shows the notice; unset: a note message box with OK
};

// Runs the six steps in order, each changing only what is missing. fctVisible ends with a row for every kind
// 1..50: a table made here takes kinds 1..8 from info rows 77..84 (a missing row counts as shown), every
// other missing kind is shown. No commit.
bool mettreAJourTablesFonctions(fw::Database& db, const OptionsTablesFonctions& options);

}  // namespace projet
