#pragma once
// Where the program keeps its files: the data folder (the three global databases, the library pictures and the
// shipped picture libraries), the preferences folder (the crash marker) and the temporary folder (files of
// one run). Every route to one of them goes through here, so they always agree.

#include "framework/io/FolderItem.h"

#include <QString>

namespace DataFolders {

// $XDG_DATA_HOME/Orvalune (default ~/.local/share/Orvalune). May not exist yet.
fw::FolderItem dossierDonnees();
// Makes the data folder (and its parents) when missing; true when it exists afterwards.
bool creerDossierDonnees();
// $XDG_CONFIG_HOME/Orvalune (default ~/.config/Orvalune): the crash marker and the web addresses. The
// preferences database is not here: like the other global stores it lives in the data folder. May not exist yet.
fw::FolderItem dossierPreferences();
// adresses.ini of the preferences folder: the web addresses of a deployment ([adresses], one key per page).
QString fichierAdresses();
// clavier.ini of the preferences folder: the key that stands for Option ([clavier] option=...).
QString fichierClavier();
// The folder of the run's temporary files: private to the user ($XDG_CACHE_HOME/Orvalune/tmp, made when
// missing, owner-only), never a fixed name in the shared system temporary folder, where another account could
// plant a link under that name. Falls back to the system's temporary folder when there is no cache folder.
fw::FolderItem dossierTemporaire();

// Temporary files of a run, removed at start-up (leftovers of a run that did not end) and at quit.
inline const QString kTexteMiseAJour = QStringLiteral("orvalune.txt");   // page fetched by the update check
inline const QString kSonProjet = QStringLiteral("projetSon.aif");       // sound converted for a project
// Deletes one temporary file of the run when it exists.
void supprimerTemporaire(const QString& name);

}  // namespace DataFolders
